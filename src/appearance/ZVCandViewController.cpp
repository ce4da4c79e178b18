/*
 * Keeps the candidate page in step with the candidate layer's node: the font and colours of its
 * two style maps, its padding and its shadow. Changes to the node come in through modelChanged,
 * and user input goes out through changeFont, the colour setters and setPading. The setters
 * compare before they store or write, so a change does not circle between page and node. The font
 * setter touches the page only, and changeFont does the writing for both styles. Replacing the
 * node means observers off, node swapped, page reloaded, observers on.
 */
#include "ZVCandViewController.h"

#include "KeyValueCoding.h"
#include "NibLoading.h"
#include "ZVFlatButton.h"
#include "TextAttributes.h"
#include "Value.h"
#include "ZVAppearancePictures.h"
#include "ZVAppearanceTexts.h"
#include "ZVButtonHelper.h"
#include "ZVCandViewNode.h"
#include "ZVPaddingKeys.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVShadowAdjustViewController.h"
#include "ZVUndoManager.h"

#include "ui_ZVCandViewController.h"

#include <algorithm>

namespace {

// modelChanged cuts this prefix off again to get the bare padding key, so the trailing dot belongs
// to it.
const QString kPaddingPrefix = QStringLiteral("candLayerNode.padding.");
const QString kFontPath = QStringLiteral("candLayerNode.style.") + TextAttributes::font;
const QString kFocusColorPath = QStringLiteral("candLayerNode.hotStyle.") + TextAttributes::foregroundColor;
const QString kNonFocusColorPath = QStringLiteral("candLayerNode.style.") + TextAttributes::foregroundColor;
const QString kRootPath = QStringLiteral("_appDelegate.skinObject.skinData.candViewNode.candLayerNode");
} // namespace

ZVCandViewController::ZVCandViewController(QWidget *parent)
    : ZVSettingsPage(parent), m_ui(std::make_unique<Ui::ZVCandViewController>())
{
    m_ui->setupUi(this);
    m_ui->focusFontColorPickView->setOwner(this);
    m_ui->nonFocusFontColorPickView->setOwner(this);
    nib::awake(this);

    const auto skinObject = appDelegate()->skinObject();
    m_candLayerNode = skinObject ? skinObject->skinData()->candViewNode()->candLayerNode() : nullptr;
    setUpTabs(m_ui->settingTabBar,
              {{appearancepictures::imageNamed(QStringLiteral("can_font_normal")),
                appearancepictures::tabPicture(268, appearancetexts::kFontStyle, true), m_ui->fontSetview},
               {appearancepictures::imageNamed(QStringLiteral("cand_shadow_normal")),
                appearancepictures::tabPicture(267, appearancetexts::kShadowSettings, true), m_ui->shadowSetView},
               {appearancepictures::imageNamed(QStringLiteral("cand_position_normal")),
                appearancepictures::tabPicture(267, appearancetexts::kRelativePosition, true), m_ui->positionSetView}});
    m_shadowPage = new ZVShadowAdjustViewController(m_ui->shadowSetView);
    m_shadowPage->setShadowNode(m_candLayerNode ? m_candLayerNode->shadowNode() : nullptr);
    paddingSteppers().setDelegate(this);
    settingTabBar()->selectButtonAtIndex(0);
    setPaddingValue();
    m_ui->focusFontColorPickView->startBind();
    m_ui->nonFocusFontColorPickView->startBind();
    buildFontView();
    flatbutton::apply(m_ui->fontChangeBtn);
    connect(m_ui->fontChangeBtn, &QPushButton::clicked, this, &ZVCandViewController::fontChangeBtnClick);
    // Attached last, so that whatever the loading above writes to the node does not come back
    // through modelChanged.
    addObservers();
}

ZVCandViewController::~ZVCandViewController()
{
    // The callback captures this and must not outlive the members it uses.
    removeObservers();
}

void ZVCandViewController::addObservers()
{
    QStringList paths = paddingkeys::paths(kPaddingPrefix);
    paths << kFontPath << kFocusColorPath << kNonFocusColorPath << kRootPath;
    m_bindDict.observe(this, paths, [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVCandViewController::removeObservers()
{
    m_bindDict.clear();
}

ZVPaddingSteppers ZVCandViewController::paddingSteppers() const
{
    return {m_ui->topPadding, m_ui->leftPadding, m_ui->bottomPadding, m_ui->rightPadding};
}

void ZVCandViewController::modelChanged(const QString &path, const KVChange &change)
{
    const QVariant v = pagevalue::normalized(change.newValue);
    if (path == kRootPath) {
        if (!pagevalue::differs(QVariant::fromValue(m_candLayerNode), v))
            return;
        // The other paths all begin at candLayerNode, so their observers are removed before it
        // changes and are attached to the new node by refreshForNewNode.
        removeObservers();
        setCandLayerNode(v.value<QSharedPointer<ZVCandLayerNode>>());
        refreshForNewNode();
    } else if (path.startsWith(kPaddingPrefix)) {
        ZVDataControl *stepper = paddingSteppers().stepperOf(path.mid(kPaddingPrefix.size()));
        // An absent value leaves the stepper as it is instead of showing 0.
        if (!value::isNone(v) && pagevalue::differs(stepper->intValue(), v))
            stepper->setIntValue(v.toLongLong());
    } else if (path == kFontPath) {
        if (pagevalue::differs(QVariant::fromValue(m_font), v))
            setFont(v.value<Font>());
    } else if (path == kFocusColorPath) {
        if (pagevalue::differs(QVariant::fromValue(m_focusColor), v))
            setFocusColor(v.value<Color>());
    } else if (path == kNonFocusColorPath) {
        if (pagevalue::differs(QVariant::fromValue(m_nonFocusColor), v))
            setNonFocusColor(v.value<Color>());
    }
}

// Expects the observers to be off already, and turns them on only once the page shows the new
// node.
void ZVCandViewController::refreshForNewNode()
{
    m_shadowPage->setShadowNode(m_candLayerNode ? m_candLayerNode->shadowNode() : nullptr);
    setPaddingValue();
    buildFontView();
    addObservers();
}

void ZVCandViewController::setCandLayerNode(const QSharedPointer<ZVCandLayerNode> &node)
{
    kvo::assign(this, "candLayerNode", m_candLayerNode, node);
}

// Loads through the setters, so a value equal to the one shown is skipped. A colour setter writes
// to the node only if the style lacks the colour or holds a different one. Without a node the page
// keeps what it shows.
void ZVCandViewController::buildFontView()
{
    if (!m_candLayerNode)
        return;
    setFont(TextAttributes::fontOf(m_candLayerNode->style()));
    setFocusColor(TextAttributes::colorOf(m_candLayerNode->hotStyle()));
    setNonFocusColor(TextAttributes::colorOf(m_candLayerNode->style()));
}

void ZVCandViewController::setPaddingValue()
{
    // Both the node and its padding may be null; the steppers then keep their numbers.
    const QSharedPointer<ZVSkinPadding> padding = m_candLayerNode ? m_candLayerNode->padding() : nullptr;
    if (padding)
        paddingSteppers().show(*padding);
}

// Changes the page's font and the button's label but not the node, so it serves both for loading
// and for a pick in the panel. A null font, such as one read from an absent value, is ignored.
void ZVCandViewController::setFont(const Font &font)
{
    if (font.isNull() || font == m_font)
        return;
    // The chosen font itself at the nearest allowed size.
    const double size = std::clamp(font.pointSize(), kMinFontSize, kMaxFontSize);
    kvo::assign(this, "font", m_font, size == font.pointSize() ? font : font.withSize(size));
    setCurrentFont(m_font);
}

void ZVCandViewController::setCurrentFont(const Font &font)
{
    m_ui->fontChangeBtn->setText(ZVFontPanel::fontStrFromFont(font));
    buttonhelper::setTextColor(m_ui->fontChangeBtn, Color::white());
}

void ZVCandViewController::fontChangeBtnClick()
{
    // The panel is shared, so each click hands it this page's font and makes this page its target
    // again.
    ZVFontPanel *panel = ZVFontPanel::sharedFontPanel();
    panel->setSelectedFont(m_font);
    panel->orderFrontFontPanel();
    panel->setTarget(this);
}

void ZVCandViewController::changeFont(ZVFontPanel *panel)
{
    const Font picked = panel->selectedFont();
    if (picked.isNull())
        return;
    // setFont may change the size, so from here on m_font is what gets written and not the picked
    // font.
    setFont(picked);
    if (!m_candLayerNode)
        return;
    ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
    // The normal and highlighted styles change between the start and end calls, as one undo
    // segment. A return added in between would leave the segment open.
    undo->startSegTagObj(this);
    // The map is taken out, changed and set back whole, so the style's other attributes survive.
    QVariantMap style = m_candLayerNode->style();
    // The second test matters when the style has no font entry but fontOf still returns an equal
    // font: the entry is then written out.
    if (TextAttributes::fontOf(style) != m_font || !style.contains(TextAttributes::font)) {
        style.insert(TextAttributes::font, QVariant::fromValue(m_font));
        m_candLayerNode->setStyle(style);
    }
    QVariantMap hotStyle = m_candLayerNode->hotStyle();
    if (TextAttributes::fontOf(hotStyle) != m_font || !hotStyle.contains(TextAttributes::font)) {
        hotStyle.insert(TextAttributes::font, QVariant::fromValue(m_font));
        m_candLayerNode->setHotStyle(hotStyle);
    }
    undo->endSegTagObj(this);
}

// Stores the page's copy before writing the highlighted style, so the change that the node reports
// matches m_focusColor and stops in modelChanged.
void ZVCandViewController::setFocusColor(const Color &color)
{
    if (color == m_focusColor)
        return;
    kvo::assign(this, "focusColor", m_focusColor, color);
    if (!m_candLayerNode)
        return;
    QVariantMap hotStyle = m_candLayerNode->hotStyle();
    if (TextAttributes::colorOf(hotStyle) != color || !hotStyle.contains(TextAttributes::foregroundColor)) {
        hotStyle.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
        m_candLayerNode->setHotStyle(hotStyle);
    }
}

// The counterpart of setFocusColor for candidates that are not highlighted: it works in the same
// order on the normal style.
void ZVCandViewController::setNonFocusColor(const Color &color)
{
    if (color == m_nonFocusColor)
        return;
    kvo::assign(this, "nonFocusColor", m_nonFocusColor, color);
    if (!m_candLayerNode)
        return;
    QVariantMap style = m_candLayerNode->style();
    if (TextAttributes::colorOf(style) != color || !style.contains(TextAttributes::foregroundColor)) {
        style.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
        m_candLayerNode->setStyle(style);
    }
}

// The stepper group finds out which side the control stands for and writes it. Without a node or
// padding the entry is dropped.
void ZVCandViewController::setPading(ZVDataControl *control, qint64 value)
{
    if (const QSharedPointer<ZVSkinPadding> padding = m_candLayerNode ? m_candLayerNode->padding() : nullptr)
        paddingSteppers().write(control, value, *padding);
}
