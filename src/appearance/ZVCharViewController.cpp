/*
 * Keeps the decorative picture page pointed at one layer of the open skin. A kSkinCharChange
 * notification leads to setCharSelect, which resolves the entry to a layer, hands the layer's
 * first picture to m_pair and the layer itself to the position tab, and then observes that
 * picture's two file names. Changes to those names come back through modelChanged, which refreshes
 * the well concerned. Observations are dropped before the nodes are swapped and added again at the
 * end, so the order inside setCharSelect matters.
 */
#include "ZVCharViewController.h"

#include "NibLoading.h"
#include "NotificationCenter.h"
#include "ZVAppearanceNotifications.h"
#include "ZVAppearancePictures.h"
#include "ZVAppearanceTexts.h"
#include "ZVCandViewNode.h"
#include "ZVRelativePositionView.h"
#include "ZVSKinEditorSkinObject.h"

#include "ui_ZVCharViewController.h"

const QString ZVCharViewController::kDefaultNormalName = QStringLiteral("chars_def.png");
const QString ZVCharViewController::kDefaultRetinaName = QStringLiteral("chars_def@2x.png");

namespace {

// Both paths start at this page's own picNode property, so they are observed on the page and not
// on the picture node.
const QString kNormalNamePath = QStringLiteral("picNode.seNormalImageName");
const QString kRetinaNamePath = QStringLiteral("picNode.seRetinaImageName");

} // namespace

ZVCharViewController::ZVCharViewController(QWidget *parent)
    : ZVSettingsPage(parent), m_ui(std::make_unique<Ui::ZVCharViewController>()),
      m_pair(this, {kDefaultNormalName, kDefaultRetinaName})
{
    m_ui->setupUi(this);
    m_pair.setWells(m_ui->bgImagesettingview);
    m_ui->bgImagesettingview->setOwner(this);
    nib::awake(this);
    NotificationCenter::defaultCenter().addObserver(this, appearancenotification::kSkinCharChange, nullptr,
                                                    [this](const Notification &n) { setCharSelect(n); });
    setUpTabs(m_ui->settingTabBar,
              {{appearancepictures::tabPicture(401, appearancetexts::kImportPictures, false),
                appearancepictures::tabPicture(401, appearancetexts::kImportPictures, true), m_ui->bgImagesettingview},
               {appearancepictures::tabPicture(401, appearancetexts::kRelativePosition, false),
                appearancepictures::tabPicture(401, appearancetexts::kRelativePosition, true),
                m_ui->relativePosSettingView}});
    m_ui->bgImagesettingview->startBind();
}

ZVCharViewController::~ZVCharViewController()
{
    // Both kinds of callback capture this page, so they are withdrawn while the members they use
    // still exist.
    removeObservers();
    NotificationCenter::defaultCenter().removeObserver(this);
}

ZVRelativePositionView *ZVCharViewController::positionSettings() const
{
    return m_ui->relativePosSettingView;
}

void ZVCharViewController::setCharSelect(const Notification &notification)
{
    auto *entry = qobject_cast<ZVFacadeViewLevelObj *>(notification.object);
    const auto skinObject = appDelegate()->skinObject();
    const QSharedPointer<ZVCandViewNode> candView = skinObject && skinObject->skinData()
                                                        ? skinObject->skinData()->candViewNode()
                                                        : nullptr;
    if (!entry || !candView)
        return;
    const auto layers = candView->charNodesArr();
    if (entry->charIndex() < 0 || entry->charIndex() >= layers.size() || !layers.at(entry->charIndex()))
        return;
    // The old observations go before the nodes change, so that the swap and the filling of the
    // wells below do not reach modelChanged.
    removeObservers();
    m_selectObj = entry;
    kvo::assign(this, "imageNode", m_imageNode, layers.at(entry->charIndex()));
    const auto pictures = m_imageNode->imageNodes();
    // A layer without pictures gives a null picNode, and the pair is handed that null as well.
    kvo::assign(this, "picNode", m_picNode, pictures.isEmpty() ? QSharedPointer<ZVImageNode>() : pictures.first());
    m_pair.setNode(m_picNode);
    m_ui->relativePosSettingView->setImageNode(m_imageNode);
    m_pair.buildImportImgView();
    addObservers();
}

void ZVCharViewController::addObservers()
{
    m_bindDict.observe(this, {kNormalNamePath, kRetinaNamePath},
                       [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVCharViewController::removeObservers()
{
    m_bindDict.clear();
}

void ZVCharViewController::modelChanged(const QString &path, const KVChange &change)
{
    const bool retina = path == kRetinaNamePath;
    const QVariant v = pagevalue::normalized(change.newValue);
    // A value equal to the name already held stops here, so nothing is reloaded for it.
    if (!pagevalue::differs(retina ? biggerPicName() : normalPicName(), v))
        return;
    m_pair.setPicName(retina, v.toString());
    m_pair.setPic(retina, m_pair.shownPicture(retina));
}
