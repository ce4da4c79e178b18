/*
 * Keeps a settings page's wells, pictures and names in step with the state nodes of one button
 * layer. takeLayer points the page at a layer, loads the wells and only then observes the model;
 * edits arrive through setPictureName and setPicture, model changes through modelChanged. A name
 * has to be stored before its picture, because the picture is cached under the stored name. The
 * names in m_states survive the check box blanking the node names, so a second click can write
 * them back. A null name means unset, while an empty one still counts as set.
 */
#include "ZVPageUpViewController.h"

#include "NibLoading.h"
#include "ZVAppearancePictures.h"
#include "ZVAppearanceTexts.h"
#include "ZVCandViewNode.h"
#include "ZVControlColors.h"
#include "ZVDragDropView.h"
#include "ZVImageCache.h"
#include "ZVPicturePair.h"
#include "ZVRelativePositionView.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVUndoManager.h"

#include "ui_ZVPageUpViewController.h"

#include <QCheckBox>
#include <QLabel>

namespace {

// Indexed by State, so the order must follow that enum. The key builders append to these stems and
// must spell the page's property names: noEnable becomes noEnableNode and noEnableRetinaPicName.
const char *const kStems[] = {"normal", "hover", "active", "noEnable"};
const QString kDefaultImgPath = QStringLiteral("imageNode.isDefaultImg");
const QString kRetinaPlaceholder = QStringLiteral("@2x.");

// A name is set when there is one, the empty name included.
bool isSet(const QString &name)
{
    return !name.isNull();
}

// An empty 1x name is the empty text; an empty "@2x" name also "@2x.".
bool isEmptyName(const QString &name, bool retina)
{
    return name.isEmpty() || (retina && name == kRetinaPlaceholder);
}

QString nodeName(const ZVImageNode &node, bool retina)
{
    return retina ? node.seRetinaImageName() : node.seNormalImageName();
}

void setNodeName(ZVImageNode &node, bool retina, const QString &name)
{
    if (retina)
        node.setSeRetinaImageName(name);
    else
        node.setSeNormalImageName(name);
}

QByteArray pictureKey(int state, bool retina)
{
    return QByteArray(kStems[state]) + (retina ? "RetinaPic" : "Pic");
}

QByteArray nameKey(int state, bool retina)
{
    return pictureKey(state, retina) + "Name";
}

// The path starts at the page's own node property: state 3 with retina gives
// noEnableNode.seRetinaImageName.
QString namePath(int state, bool retina)
{
    return QLatin1String(kStems[state]) + QStringLiteral("Node.")
           + (retina ? QStringLiteral("seRetinaImageName") : QStringLiteral("seNormalImageName"));
}

void setTextColor(QWidget *widget, const Color &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color.toQColor());
    // The disabled group gets the same colour, so a disabled widget does not fall back to greyed
    // text.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color.toQColor());
    widget->setPalette(palette);
}

} // namespace

ZVPageUpViewController::ZVPageUpViewController(QWidget *parent)
    : ZVPageUpViewController(QStringLiteral("pageUpNode"), true, parent)
{
}

ZVPageUpViewController::ZVPageUpViewController(const QString &layerKey, bool keepsDrawnTwin, QWidget *parent)
    : ZVSettingsPage(parent), m_ui(std::make_unique<Ui::ZVPageUpViewController>()), m_layerKey(layerKey),
      m_keepsDrawnTwin(keepsDrawnTwin)
{
    m_ui->setupUi(this);
    m_states[Normal].wells = m_ui->normalImgSettingView;
    m_states[Hover].wells = m_ui->hoverImgSettingView;
    m_states[Active].wells = m_ui->activeImgSettingView;
    m_states[Disabled].wells = m_ui->noEnableImgSettingView;
    m_states[Normal].caption = m_ui->pageNormalLable;
    m_states[Hover].caption = m_ui->pageHoverLable;
    m_states[Active].caption = m_ui->pageActiveLable;
    m_states[Disabled].caption = m_ui->pageNoableLable;
    // The owners are set before setup(), which starts the binding of the wells.
    for (StateView &s : m_states)
        s.wells->setOwner(this);
    nib::awake(this);
    setup();
}

ZVPageUpViewController::~ZVPageUpViewController()
{
    // The observation callback captures this, and m_bindDict is declared before m_imageNode and
    // m_states, so on its own it would be destroyed after them. Clearing it here keeps a late
    // change from reaching a half-destroyed page.
    removeObservers();
}

void ZVPageUpViewController::setup()
{
    // Without a skin object, skin data or candidate window node, candView is null and takeLayer
    // gets no layer, which leaves the wells empty and disabled.
    const auto skinObject = appDelegate()->skinObject();
    const QSharedPointer<ZVCandViewNode> candView = skinObject && skinObject->skinData()
                                                        ? skinObject->skinData()->candViewNode()
                                                        : nullptr;
    setUpTabs(m_ui->settingTabBar,
              {{appearancepictures::tabPicture(401, appearancetexts::kImportPictures, false),
                appearancepictures::tabPicture(401, appearancetexts::kImportPictures, true), m_ui->imageSettingview},
               {appearancepictures::tabPicture(401, appearancetexts::kRelativePosition, false),
                appearancepictures::tabPicture(401, appearancetexts::kRelativePosition, true),
                m_ui->relativePosSettingView}});
    for (StateView &s : m_states)
        s.wells->startBind();
    setTextColor(m_ui->checkBoxBtn, controlcolors::rgb255(190, 191, 191));
    connect(m_ui->checkBoxBtn, &QCheckBox::clicked, this, &ZVPageUpViewController::setCheckBox);
    takeLayer(candView ? kvc::valueForKey(candView.data(), m_layerKey).value<QSharedPointer<ZVImageLayerNode>>()
                       : nullptr);
    settingTabBar()->selectButtonAtIndex(0);
}

ZVRelativePositionView *ZVPageUpViewController::positionSettings() const
{
    return m_ui->relativePosSettingView;
}

QString ZVPageUpViewController::rootPath() const
{
    return QStringLiteral("_appDelegate.skinObject.skinData.candViewNode.") + m_layerKey;
}

// Callers must have no observers running: the loading below may write drawn names to the nodes,
// and addObservers comes last so that the page does not react to its own loading.
void ZVPageUpViewController::takeLayer(const QSharedPointer<ZVImageLayerNode> &layer)
{
    kvo::assign(this, "imageNode", m_imageNode, layer);
    const auto pictures = layer ? layer->imageNodes() : QList<QSharedPointer<ZVImageNode>>();
    for (int state = 0; state < kStateCount; ++state) {
        StateView &s = m_states[state];
        // The previous skin's names would name files this skin does not have.
        s.name[0] = s.name[1] = QString();
        // Names and pictures are emptied directly, since the setters would also write to s.node,
        // which still belongs to the previous layer here.
        s.picture[0] = s.picture[1] = Image();
        // value() yields a null pointer past the end of the list: with two pictures, states 2 and
        // 3 get no node.
        kvo::assign(this, (QByteArray(kStems[state]) + "Node").constData(), s.node, pictures.value(state));
    }
    m_ui->relativePosSettingView->setImageNode(layer);
    initCheckBoxState();
    addObservers();
}

Image ZVPageUpViewController::picture(int state, bool retina) const
{
    return m_states[state].picture[retina];
}

QString ZVPageUpViewController::pictureName(int state, bool retina) const
{
    return m_states[state].name[retina];
}

// Stores a name and passes it on to the node, or, for a null name, unsets both and drops the
// picture. Each write is skipped when nothing would change, which ends the round trip when the
// node's change comes back through namesChanged.
void ZVPageUpViewController::setPictureName(int state, bool retina, const QString &name)
{
    StateView &s = m_states[state];
    QString &stored = s.name[retina];
    if (!isSet(name) && !isSet(stored))
        return;
    if (isSet(name)) {
        // Qt compares a null and an empty string as equal, so the isSet test is what lets an empty
        // name replace an unset one.
        if (name == stored && isSet(stored))
            return;
        kvo::assign(this, nameKey(state, retina).constData(), stored, name);
        if (s.node && !(isSet(nodeName(*s.node, retina)) && nodeName(*s.node, retina) == name))
            setNodeName(*s.node, retina, name);
        return;
    }
    stored = QString();
    if (s.node && isSet(nodeName(*s.node, retina)))
        setNodeName(*s.node, retina, QString());
    // The well pair tells of a cleared well by its name alone: the picture goes with it.
    if (!s.picture[retina].isNull())
        setPicture(state, retina, Image());
}

void ZVPageUpViewController::setPicture(int state, bool retina, const Image &picture)
{
    StateView &s = m_states[state];
    Image &stored = s.picture[retina];
    // Clearing what is already clear still resets the well, which may show something the page does
    // not hold. buildImportImgView relies on this to blank the wells.
    if (picture.isNull() && stored.isNull()) {
        s.wells->resetViewByType(retina ? 2 : 1);
        s.wells->setHasAddImg(false);
        return;
    }
    if (picture == stored)
        return;
    kvo::assign(this, pictureKey(state, retina).constData(), stored, picture);
    // Cached under the remembered name, so setPictureName must have run first for a new picture.
    ZVImageCache::addImageToCache(s.name[retina], picture);
    updateImageName(s.node);
}

// With both names set, a drawn name that is one of them stays; otherwise the screen decides. With
// one name set, that one is chosen, and with none the choice is null.
void ZVPageUpViewController::updateImageName(const QSharedPointer<ZVImageNode> &node)
{
    if (!node)
        return;
    const QString n = node->seNormalImageName();
    const QString r = node->seRetinaImageName();
    const QString drawn = node->imgName();
    QString choice;
    if (isSet(n) && isSet(r)) {
        if (isSet(drawn) && (drawn == r || drawn == n))
            choice = drawn;
        else
            choice = ZVImageCache::isRetina() ? r : n;
    } else if (isSet(n)) {
        choice = n;
    } else if (isSet(r)) {
        choice = r;
    }
    // Both must be set: an empty drawn name equals a null choice in Qt, yet it still has to be
    // replaced by null below.
    if (isSet(drawn) && isSet(choice) && drawn == choice)
        return;
    if (m_keepsDrawnTwin && isSet(drawn) && ZVPicturePair::isRetinaTwinOf(choice, drawn))
        return;
    // A null choice is written too, which unsets a drawn name that has no source left. Only when
    // both are unset is there nothing to write.
    if (isSet(drawn) || isSet(choice))
        node->setImgName(choice);
}

bool ZVPageUpViewController::checkBoxState() const
{
    // States without a node do not count, so a page without a layer answers true.
    for (const StateView &s : m_states) {
        if (!s.node)
            continue;
        for (const bool retina : {false, true}) {
            const QString name = nodeName(*s.node, retina);
            if (isSet(name) && !isEmptyName(name, retina))
                return false;
        }
    }
    return true;
}

void ZVPageUpViewController::initCheckBoxState()
{
    m_ui->checkBoxBtn->setChecked(m_imageNode && m_imageNode->isDefaultImg());
    buildImportImgView();
    setImgSettingViewWithCheck();
}

void ZVPageUpViewController::buildImportImgView()
{
    for (int state = 0; state < kStateCount; ++state) {
        StateView &s = m_states[state];
        s.wells->resetCurrentView();
        s.wells->setHasAddImg(false);
        // Right after takeLayer the held pictures are already null, so these calls only reset the
        // wells and write nothing to the node.
        setPicture(state, false, Image());
        setPicture(state, true, Image());
        if (!s.node)
            continue;
        for (const bool retina : {false, true}) {
            const QString name = nodeName(*s.node, retina);
            if (isSet(name) && !name.isEmpty()) {
                // Name first, because setPicture caches the picture under it.
                setPictureName(state, retina, name);
                setPicture(state, retina, ZVImageCache::imageFromName(name));
            }
        }
    }
}

void ZVPageUpViewController::setImgSettingViewWithCheck()
{
    const bool defaults = m_ui->checkBoxBtn->isChecked();
    for (StateView &s : m_states) {
        setTextColor(s.caption, defaults ? controlcolors::rgb255(82, 84, 84) : controlcolors::rgb255(191, 191, 191));
        // A state without a node stays disabled even when the defaults are off, as there is
        // nothing to write its picture to.
        s.wells->setDisable(defaults || !s.node);
    }
}

// Works on the nodes alone and leaves s.name as it is. setCheckBox marks the rewriting through
// m_pageUpDownObj, so that the resulting changes do not overwrite the remembered names either.
void ZVPageUpViewController::reSetImgSettingView()
{
    if (m_ui->checkBoxBtn->isChecked()) {
        for (StateView &s : m_states) {
            if (!s.node)
                continue;
            for (const bool retina : {false, true}) {
                const QString name = nodeName(*s.node, retina);
                // Blanked names become empty, not null, so they still count as set; names that are
                // unset stay unset.
                if (isSet(name) && !isEmptyName(name, retina))
                    setNodeName(*s.node, retina, QLatin1String(""));
            }
            const QString drawn = s.node->imgName();
            if (isSet(drawn) && !drawn.isEmpty() && drawn != kRetinaPlaceholder)
                s.node->setImgName(QLatin1String(""));
        }
        return;
    }
    for (StateView &s : m_states) {
        if (!s.node)
            continue;
        for (const bool retina : {false, true}) {
            if (isSet(s.name[retina]) && !s.name[retina].isEmpty()) {
                setNodeName(*s.node, retina, s.name[retina]);
                updateImageName(s.node);
            }
        }
    }
}

void ZVPageUpViewController::setCheckBox()
{
    if (!m_imageNode)
        return;
    setImgSettingViewWithCheck();
    ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
    // Set before the first write and reset after the last, so that namesChanged ignores the
    // changes made in between. The segment opened on the same layer groups them for undo.
    m_pageUpDownObj = m_imageNode.data();
    undo->startSegTagObj(m_imageNode.data());
    reSetImgSettingView();
    const bool checked = m_ui->checkBoxBtn->isChecked();
    // By now the check box holds the new value, so the change this sends to modelChanged finds
    // both equal and ends there.
    if (checked != m_imageNode->isDefaultImg())
        m_imageNode->setIsDefaultImg(checked);
    undo->endSegTagObj(m_imageNode.data());
    m_pageUpDownObj = nullptr;
}

void ZVPageUpViewController::addObservers()
{
    // Ten paths: the default switch, the layer itself and two names for each of the four states.
    // The root path starts at the application delegate, so opening another skin is noticed as
    // well.
    QStringList paths{kDefaultImgPath, rootPath()};
    for (int state = 0; state < kStateCount; ++state)
        paths << namePath(state, false) << namePath(state, true);
    m_bindDict.observe(this, paths, [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVPageUpViewController::removeObservers()
{
    m_bindDict.clear();
}

void ZVPageUpViewController::modelChanged(const QString &path, const KVChange &change)
{
    const QVariant v = pagevalue::normalized(change.newValue);
    if (path == kDefaultImgPath) {
        // Equal values mean the change came from the check box itself; only a change made
        // elsewhere goes on.
        if (!m_imageNode || m_ui->checkBoxBtn->isChecked() == m_imageNode->isDefaultImg())
            return;
        // setChecked does not emit clicked, so setCheckBox does not run and no second undo segment
        // is opened.
        m_ui->checkBoxBtn->setChecked(m_imageNode->isDefaultImg());
        reSetImgSettingView();
        setImgSettingViewWithCheck();
        return;
    }
    if (path == rootPath()) {
        if (!pagevalue::differs(QVariant::fromValue(m_imageNode), v))
            return;
        // takeLayer ends by adding the observers again, so the old ones go first.
        removeObservers();
        // Pictures are cached by name, and another skin may use the same names. The cache has to
        // be emptied before takeLayer loads from it.
        ZVImageCache::clearCache();
        takeLayer(v.value<QSharedPointer<ZVImageLayerNode>>());
        return;
    }
    for (int state = 0; state < kStateCount; ++state) {
        for (const bool retina : {false, true}) {
            if (path == namePath(state, retina))
                namesChanged(state, retina, v);
        }
    }
}

void ZVPageUpViewController::namesChanged(int state, bool retina, const QVariant &value)
{
    // The page's own rewriting, and the undo of it, leave the remembered names alone.
    if (m_pageUpDownObj || (m_imageNode && ZVUndoManager::sharedUndoManager()->segTagObj() == m_imageNode.data()))
        return;
    StateView &s = m_states[state];
    if (!pagevalue::differs(s.name[retina], value))
        return;
    // The name goes in before the picture so that the picture is cached under the new name.
    setPictureName(state, retina, value.toString());
    const QString name = s.node ? nodeName(*s.node, retina) : QString();
    // For an unset name setPictureName has already dropped the picture, and this second clearing
    // takes the branch that resets the well.
    setPicture(state, retina, isSet(name) ? ZVImageCache::imageFromName(name) : Image());
}
