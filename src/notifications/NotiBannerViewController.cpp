/*
 * Edits the skin's banner node and keeps a preview of it in step. The observed node arrives in
 * setBannerNode, which drops the cached pictures and reloads the page; tabChangeAtIndex fills and
 * shows the controls of one tab at a time. Edits from the fields, the pickers and the font panel
 * are written to m_bannerNode first, and the preview is rebuilt from it afterwards. m_fontTarget
 * links the font buttons to the panel's later answer and must be set before setFontChanged.
 */
#include "NotiBannerViewController.h"

#include "NibLoading.h"
#include "TextAttributes.h"
#include "ZVAppDelegate.h"
#include "ZVAttrStrKitView.h"
#include "ZVColorPickerView.h"
#include "ZVDragDropView.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiPageSupport.h"
#include "ZVNotiPictures.h"
#include "ZVNotiUtil.h"
#include "ZVPictureButton.h"
#include "ZVStageScrollView.h"
#include "ZVUndoManager.h"

#include "ui_NotiBannerViewController.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// The four tab pictures stand in the order of the tab indexes 0 to 3 that tabChangeAtIndex
// switches on.
const ZVNotiEditorPage::Kind kBannerKind{
    2,
    QStringLiteral("banner_def.png"),
    {QStringLiteral("noti_import2_normal"), QStringLiteral("noti_font2_normal"), QStringLiteral("noti_position2_normal"),
     QStringLiteral("noti_animation2_normal")},
    notipictures::kBannerSettingTabWidths};

} // namespace

NotiBannerViewController::NotiBannerViewController(QWidget *parent) : ZVNotiEditorPage(kBannerKind, parent)
{
    // Only a set of pointers: setupUi makes the widgets children of this page, so they outlive
    // `ui` and the pointers copied below stay valid.
    Ui::NotiBannerViewController ui;
    ui.setupUi(this);
    takeSharedOutlets({QStringLiteral("upTextField"), QStringLiteral("leftTextField")});
    m_titleFontButton = ui.titleFontButton;
    m_contentFontButton = ui.contentFontButton;
    m_titleColorPicker = ui.titleColorPicker;
    m_contentColorPicker = ui.contentColorPicker;
    // Comes last because awakeFromNib uses the buttons and pickers stored above.
    nib::awake(this);
}

NotiBannerViewController::~NotiBannerViewController()
{
    // The observer's lambda holds a bare `this`, so the observation ends before any member is
    // destroyed.
    m_bannerObservation.reset();
}

void NotiBannerViewController::awakeFromNib()
{
    awakeSharedPieces();
    for (QPushButton *button : {m_titleFontButton, m_contentFontButton}) {
        notipage::styleTextButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { fontChangeBtnClick(button); });
    }
    for (ZVColorPickerView *picker : {m_titleColorPicker, m_contentColorPicker}) {
        picker->setOwner(this);
        picker->startBind();
    }
    // KVOInitial asks for the current node at once, so the callback can run during this call and
    // needs the buttons and pickers set up above.
    m_bannerObservation = kvo::observe(ZVAppDelegate::sharedDelegate(), QStringLiteral("skinObject.skinData.bannerNode"),
                                       KVONew | KVOInitial, [this](const KVChange &change) {
                                           setBannerNode(ZVModelObject::sharedObject<ZVBannerNode>(change.newValue));
                                       });
    settingTabBar()->selectButtonAtIndex(m_currentTab);
}

// ---- The banner

void NotiBannerViewController::setBannerNode(const QSharedPointer<ZVBannerNode> &node)
{
    // Stored before the reload, which reads it; the cache is emptied before the preview is built,
    // so no picture of the former banner is carried over.
    m_bannerNode = node;
    ZVNotiImageCache::sharedCache().clearBannerCache();
    // A skin without a banner has nothing to edit here.
    setEnabled(bool(node));
    if (!node)
        movableShowView()->stopAnimation();
    reloadCurrentView();
}

void NotiBannerViewController::reloadCurrentView()
{
    importView()->resetCurrentView();
    forgetPictures();
    settingTabBar()->selectButtonAtIndex(m_currentTab);
    buildShowView();
    // The preview is restarted only for the animation tab, and after buildShowView, so that it
    // plays what was just built.
    if (m_currentTab == 3 && m_bannerNode)
        movableShowView()->restartAnimation();
}

void NotiBannerViewController::tabChangeAtIndex(qint64 index)
{
    hideSettingViews();
    switch (index) {
    case 0:
        fillPicturesFromSlot();
        importView()->show();
        break;
    case 1:
        buildFontView();
        fontSettingView()->show();
        break;
    case 2:
        buildPositionView();
        positionSettingView()->show();
        break;
    case 3:
        showStoredStyle();
        animSettingView()->show();
        // Leaves by its own return, so that the stopAnimation below, meant for the other tabs,
        // does not run.
        m_currentTab = 3;
        return;
    default:
        // An unknown index leaves m_currentTab alone, though the setting views are already hidden.
        return;
    }
    m_currentTab = index;
    movableShowView()->stopAnimation();
}

QString NotiBannerViewController::fontStrFromAttrDict(const QVariantMap &attributes)
{
    return ZVFontPanel::fontStrFromFont(TextAttributes::fontOf(attributes));
}

void NotiBannerViewController::buildFontView()
{
    if (!m_bannerNode)
        return;
    const QVariantMap title = m_bannerNode->titleAttrDict();
    const QVariantMap content = m_bannerNode->contentAttrDict();
    m_titleFontButton->setText(fontStrFromAttrDict(title));
    m_contentFontButton->setText(fontStrFromAttrDict(content));
    // Going through the setter reports the stored colour to whatever is bound to it; it also
    // writes the same colour back into the node, which already has it. Without a stored colour the
    // last one stays.
    if (const std::optional<Color> color = notipage::storedColor(title))
        setColorTitle(*color);
    if (const std::optional<Color> color = notipage::storedColor(content))
        setColorContent(*color);
}

void NotiBannerViewController::buildPositionView()
{
    if (!m_bannerNode)
        return;
    const Point position = m_bannerNode->titlePos();
    // The cast drops the fraction towards zero: 12.7 is shown as 12 and -3.5 as -3. The node
    // itself is not changed.
    notipage::showFieldValue(upTextField(), int(position.y));
    notipage::showFieldValue(leftTextField(), int(position.x));
}

// ---- Pictures

QSharedPointer<ZVImageNode> NotiBannerViewController::pictureSlot() const
{
    return m_bannerNode ? m_bannerNode->bgImg() : nullptr;
}

void NotiBannerViewController::picturesChanged(const Image &shown)
{
    ZVNotiImageCache::sharedCache().setBannerImage(shown);
    buildShowView();
}

// ---- Text styles

void NotiBannerViewController::fontChangeBtnClick(QObject *sender)
{
    if (!m_bannerNode)
        return;
    Font font;
    // The target is remembered because the panel answers later, through changeFont, without saying
    // which text it was opened for.
    if (sender == m_titleFontButton) {
        m_fontTarget = TitleFont;
        font = TextAttributes::fontOf(m_bannerNode->titleAttrDict());
    } else if (sender == m_contentFontButton) {
        m_fontTarget = ContentFont;
        font = TextAttributes::fontOf(m_bannerNode->contentAttrDict());
    } else {
        // With no target set, setFontChanged ignores a later choice.
        m_fontTarget = NoFontTarget;
        return;
    }
    ZVFontPanel *panel = ZVFontPanel::sharedFontPanel();
    panel->setSelectedFont(font);
    panel->orderFrontFontPanel();
    panel->setTarget(this);
}

void NotiBannerViewController::changeFont(ZVFontPanel *panel)
{
    if (!m_bannerNode)
        return;
    setFontChanged(panel->selectedFont());
    buildShowView();
}

void NotiBannerViewController::setTitleAttribute(const QString &key, const QVariant &value)
{
    if (!m_bannerNode)
        return;
    // The map is a copy: one entry is replaced and the whole is set again, so the other attributes
    // survive and the change goes through the node's setter.
    QVariantMap attributes = m_bannerNode->titleAttrDict();
    attributes.insert(key, value);
    m_bannerNode->setTitleAttrDict(attributes);
}

void NotiBannerViewController::setContentAttribute(const QString &key, const QVariant &value)
{
    if (!m_bannerNode)
        return;
    QVariantMap attributes = m_bannerNode->contentAttrDict();
    attributes.insert(key, value);
    m_bannerNode->setContentAttrDict(attributes);
}

void NotiBannerViewController::setFontChanged(const Font &font)
{
    if (font.isNull())
        return;
    if (m_fontTarget == ContentFont) {
        setContentAttribute(TextAttributes::font, QVariant::fromValue(font));
        m_contentFontButton->setText(ZVFontPanel::fontStrFromFont(font));
    } else if (m_fontTarget == TitleFont) {
        setTitleAttribute(TextAttributes::font, QVariant::fromValue(font));
        m_titleFontButton->setText(ZVFontPanel::fontStrFromFont(font));
    }
}

void NotiBannerViewController::setColorTitle(const Color &color)
{
    // m_hasColorTitle tells a colour never set from one that equals the default value, so the
    // first call goes through in either case. Later an equal colour stops here, which also ends a
    // loop if a bound picker hands the reported colour back.
    if (m_hasColorTitle && color == m_colorTitle)
        return;
    const QVariant old = m_hasColorTitle ? QVariant::fromValue(m_colorTitle) : QVariant();
    m_colorTitle = color;
    m_hasColorTitle = true;
    setTitleAttribute(TextAttributes::foregroundColor, QVariant::fromValue(color));
    kvo::didChangeValueForKey(this, "colorTitle", old, QVariant::fromValue(color));
    buildShowView();
}

void NotiBannerViewController::setColorContent(const Color &color)
{
    if (m_hasColorContent && color == m_colorContent)
        return;
    const QVariant old = m_hasColorContent ? QVariant::fromValue(m_colorContent) : QVariant();
    m_colorContent = color;
    m_hasColorContent = true;
    setContentAttribute(TextAttributes::foregroundColor, QVariant::fromValue(color));
    kvo::didChangeValueForKey(this, "colorContent", old, QVariant::fromValue(color));
    buildShowView();
}

// ---- Text position

void NotiBannerViewController::setTitlePos(const Point &position)
{
    if (m_bannerNode)
        m_bannerNode->setTitlePos(position);
}

void NotiBannerViewController::setMarginTextField(QLineEdit *field, int value)
{
    notipage::showFieldValue(field, value);
    if (m_bannerNode) {
        // The other coordinate is kept: from (30, 12), 20 in the up field gives (30, 20), and 20
        // in the left field gives (20, 12).
        const Point position = m_bannerNode->titlePos();
        if (field == upTextField())
            setTitlePos(Point{position.x, double(value)});
        else if (field == leftTextField())
            setTitlePos(Point{double(value), position.y});
    }
    buildShowView();
}

void NotiBannerViewController::movableView(ZVMovableView *view, Point origin)
{
    if (view != notificationView() || !m_bannerNode)
        return;
    setTitlePos(topLeftPosition(notificationView(), textView(), origin));
    // The fields are refilled from the node, since the drag changed the position without going
    // through them.
    buildPositionView();
}

// ---- Animation style

QObject *NotiBannerViewController::animatedNode() const
{
    return m_bannerNode.data();
}

// ---- Reset

void NotiBannerViewController::reset(QObject *sender)
{
    if (!m_bannerNode)
        return;
    ZVUndoManager *undoManager = ZVUndoManager::sharedUndoManager();
    if (sender == fontResetButton()) {
        const QVariantList values = undoManager->revertWithNode(m_bannerNode.data(), 0);
        // Two maps are expected, title before content; any other count is taken as nothing to
        // restore.
        if (values.size() != 2)
            return;
        const QVariantMap title = values.at(0).toMap();
        const QVariantMap content = values.at(1).toMap();
        // setFontChanged writes to whichever text the target names, so the target is switched
        // before each call.
        m_fontTarget = TitleFont;
        setFontChanged(TextAttributes::fontOf(title));
        if (const std::optional<Color> color = notipage::storedColor(title))
            setColorTitle(*color);
        m_fontTarget = ContentFont;
        setFontChanged(TextAttributes::fontOf(content));
        if (const std::optional<Color> color = notipage::storedColor(content))
            setColorContent(*color);
        // Cleared so that a panel still open does not change the content font after the reset.
        m_fontTarget = NoFontTarget;
    } else if (sender == positionResetButton()) {
        const QVariantList values = undoManager->revertWithNode(m_bannerNode.data(), 1);
        if (values.size() != 1)
            return;
        setTitlePos(values.first().value<Point>());
        buildPositionView();
    } else {
        return;
    }
    buildShowView();
}

// ---- Preview

void NotiBannerViewController::buildShowView()
{
    if (!m_bannerNode) {
        hidePreview();
        return;
    }
    Preview preview;
    // The picture comes first because the frame is worked out from its size.
    preview.picture = ZVNotiUtil::getBannerImage(m_bannerNode);
    preview.frame = frameNearTopRight(preview.picture.size());
    preview.title = AttributedString(ZVNotiUtil::getTitleStringByBannerNode(m_bannerNode), m_bannerNode->titleAttrDict());
    preview.content =
        AttributedString(ZVNotiUtil::getContentStringByBannerNode(m_bannerNode), m_bannerNode->contentAttrDict());
    preview.textPos = m_bannerNode->titlePos();
    preview.stageBackground = QStringLiteral("noti_show_bg");
    showPreview(preview);
}
