/*
 * Edits the text, pictures and positions of a skin's growl states or, with m_humming set, of its
 * humming states, whose cursor offset it handles as well. The observed list arrives in
 * setGrowlNodes, which fills the table and picks the row; the table's selection decides
 * m_currentState, the node that the tabs, the edit handlers and the preview work on. An edit is
 * written to that node before buildShowView redraws the stage and reloadList the table.
 * m_needRefill carries a change of selection over to the import tab, which fills its picture wells
 * only when opened.
 */
#include "NotiGrowlViewController.h"

#include "NibLoading.h"
#include "SENotiTableView.h"
#include "TextAttributes.h"
#include "Value.h"
#include "ZVAppDelegate.h"
#include "ZVAttrStrKitView.h"
#include "ZVColorPickerView.h"
#include "ZVDragDropView.h"
#include "ZVHummingStateNode.h"
#include "ZVNotiImageCache.h"
#include "ZVNotiPageSupport.h"
#include "ZVNotiPictures.h"
#include "ZVNotiUtil.h"
#include "ZVPictureButton.h"
#include "ZVStageScrollView.h"
#include "ZVStateArrayController.h"
#include "ZVUndoManager.h"
#include "ZVYUp.h"

#include "ui_NotiGrowlViewController.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

ZVNotiEditorPage::Kind kindOf(bool humming)
{
    return {humming ? 3 : 1,
            humming ? QStringLiteral("humming_def.png") : QStringLiteral("growl_def.png"),
            {QStringLiteral("noti_import_normal"), QStringLiteral("noti_font_normal"),
             QStringLiteral("noti_position_normal"), QStringLiteral("noti_animation_normal")},
            notipictures::kStateSettingTabWidths};
}

} // namespace

// The interface is loaded here and not in the constructor delegated to, so a page built through
// the two-argument one has to load its own and then call takeOutlets.
NotiGrowlViewController::NotiGrowlViewController(QWidget *parent) : NotiGrowlViewController(false, parent)
{
    Ui::NotiGrowlViewController ui;
    ui.setupUi(this);
    takeOutlets();
}

NotiGrowlViewController::NotiGrowlViewController(bool humming, QWidget *parent)
    : ZVNotiEditorPage(kindOf(humming), parent)
    , m_humming(humming)
{
    // Made before the outlets are taken, because awakeFromNib hands it to the table; as a child of
    // the page it is deleted with it.
    m_modeArrayController = new ZVStateArrayController(this);
}

NotiGrowlViewController::~NotiGrowlViewController()
{
    m_statesObservation.reset();
    m_hiddenObservation.reset();
}

void NotiGrowlViewController::takeOutlets()
{
    // The order sets the field indexes: 0 and 1 are the text position, 2 and 3 the cursor offset,
    // as cursorUpTextField and cursorLeftTextField rely on.
    QStringList fields{QStringLiteral("upTextField"), QStringLiteral("leftTextField")};
    if (m_humming)
        fields << QStringLiteral("cursorUpTextField") << QStringLiteral("cursorLeftTextField");
    takeSharedOutlets(fields);
    // findChild goes by object name and gives null when there is no such widget. awakeFromNib uses
    // these pointers without a test, so the interface must contain every one of them.
    m_tableView = findChild<SENotiTableView *>(m_humming ? QStringLiteral("hummingTableView")
                                                         : QStringLiteral("growlTableView"));
    m_fontButton = findChild<QPushButton *>(QStringLiteral("fontButton"));
    m_colorPicker = findChild<ZVColorPickerView *>(QStringLiteral("colorPicker"));
    m_shareBGButton = findChild<QPushButton *>(QStringLiteral("shareBGButton"));
    m_showTextView = findChild<ZVShowTextView *>(QStringLiteral("showTextCheckBox"));
    nib::awake(this);
}

// Only the humming editor names the cursor fields, after the text position's two.
QLineEdit *NotiGrowlViewController::cursorUpTextField() const
{
    return positionField(2);
}

QLineEdit *NotiGrowlViewController::cursorLeftTextField() const
{
    return positionField(3);
}

bool NotiGrowlViewController::textHidden() const
{
    const auto skinObject = ZVAppDelegate::sharedDelegate()->skinObject();
    if (!skinObject)
        return false;
    return m_humming ? skinObject->hummingTextHidden() : skinObject->growlTextHidden();
}

Image NotiGrowlViewController::cachedImage(qint64 type) const
{
    ZVNotiImageCache &cache = ZVNotiImageCache::sharedCache();
    return m_humming ? cache.hummingImage(type) : cache.growlImage(type);
}

void NotiGrowlViewController::setCachedImage(const Image &image, qint64 type)
{
    ZVNotiImageCache &cache = ZVNotiImageCache::sharedCache();
    if (m_humming)
        cache.setHummingImage(image, type);
    else
        cache.setGrowlImage(image, type);
}

void NotiGrowlViewController::awakeFromNib()
{
    awakeSharedPieces();
    for (QPushButton *button : {m_shareBGButton, m_fontButton})
        notipage::styleTextButton(button);
    connect(m_fontButton, &QAbstractButton::clicked, this, [this] { fontChangeBtnClick(); });
    connect(m_shareBGButton, &QAbstractButton::clicked, this, [this] { shareBGButtonClick(); });

    // The apply-to-all button sits between the two wells, at the right.
    m_shareBGButton->setParent(importView());
    const double w = importView()->width();
    const double h = importView()->height();
    // In a 400 by 200 view this gives x 268 and y 87: 12 points are left at the right edge, and
    // the 26-point height is centred.
    yup::setFrame(m_shareBGButton, Rect(w - 132, h / 2 - 13, 120, 26));
    // setParent hides a widget, even one that was visible, so it has to be shown again.
    m_shareBGButton->show();

    m_showTextView->setDelegate(this);
    m_colorPicker->setOwner(this);
    m_colorPicker->startBind();

    if (m_humming)
        movableShowView()->setTwoLinesPoint(notipictures::kHummingCursor);

    m_tableView->setModel(m_modeArrayController);
    // Connected after setModel, because Qt gives the view a new selection model there and a
    // connection to the former one would miss the table's changes.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });

    ZVAppDelegate *delegate = ZVAppDelegate::sharedDelegate();
    const QString states = m_humming ? QStringLiteral("skinObject.skinData.hummingArr")
                                     : QStringLiteral("skinObject.skinData.growlArr");
    const QString hidden = m_humming ? QStringLiteral("skinObject.hummingTextHidden")
                                     : QStringLiteral("skinObject.growlTextHidden");
    // Registered last, since KVOInitial delivers the present values during the call and both
    // callbacks use the table and the controls set up above. The states come first so that a node
    // is selected when the hidden flag redraws the page.
    m_statesObservation = kvo::observe(delegate, states, KVONew | KVOInitial,
                                       [this](const KVChange &change) { setGrowlNodes(change.newValue.toList()); });
    m_hiddenObservation = kvo::observe(delegate, hidden, KVONew | KVOInitial,
                                       [this](const KVChange &change) { setTextHidden(change.newValue.toBool()); });
}

// ---- The states

void NotiGrowlViewController::setGrowlNodes(const QVariantList &states)
{
    // An equal list changes nothing, so the selection and the cached pictures survive a repeated
    // notification.
    if (value::isEqual(states, m_stateArray))
        return;
    m_stateArray = states;
    QList<QSharedPointer<ZVGrowlStateNode>> list;
    for (const QVariant &slot : states) {
        // Slots without a node are left out, so rows and m_selectIndex count the entries of
        // m_stateList, not those of m_stateArray.
        if (auto node = ZVModelObject::sharedObject<ZVGrowlStateNode>(slot))
            list.append(node);
    }
    m_stateList = list;
    if (m_humming)
        ZVNotiImageCache::sharedCache().clearHummingCache();
    else
        ZVNotiImageCache::sharedCache().clearGrowlCache();
    m_modeArrayController->setContent(list);
    // Has to return before the clamp, whose upper bound would be -1 and so below its lower one.
    // m_selectIndex is left alone, so a later list opens on the same row if it has it.
    if (list.isEmpty()) {
        m_currentState.reset();
        buildShowView();
        return;
    }
    // A shorter list than before keeps the selection on its last entry.
    m_selectIndex = std::clamp<qint64>(m_selectIndex, 0, list.size() - 1);
    // Selecting the row leads to tableViewSelectionDidChange, which loads the state into the page,
    // so the model and m_stateList must hold the new list by now.
    m_tableView->selectionModel()->setCurrentIndex(m_modeArrayController->index(int(m_selectIndex)),
                                                   QItemSelectionModel::ClearAndSelect);
    m_currentState = list.at(m_selectIndex);
}

void NotiGrowlViewController::tableViewSelectionDidChange()
{
    if (m_stateList.isEmpty())
        return;
    const QModelIndexList selected = m_tableView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Left for buildImportImgView, so the wells are not refilled until the import tab is built.
    m_needRefill = true;
    m_selectIndex = selected.first().row();
    m_currentState = m_stateList.value(m_selectIndex);
    reloadCurrentView();
}

void NotiGrowlViewController::reloadList()
{
    m_modeArrayController->reload();
}

void NotiGrowlViewController::reloadCurrentView()
{
    if (m_currentTab == 3)
        movableShowView()->stopAnimation();
    buildShowView();
    settingTabBar()->selectButtonAtIndex(m_currentTab);
}

void NotiGrowlViewController::setTextHidden(bool hidden)
{
    m_showTextView->setSelected(!hidden);
    reloadList();
    reloadCurrentView();
}

void NotiGrowlViewController::showTextView(ZVShowTextView *, bool selected)
{
    // Only the skin's flag is set here; the observation of it then calls setTextHidden, which
    // redraws the table and the page.
    if (const auto skinObject = ZVAppDelegate::sharedDelegate()->skinObject()) {
        if (m_humming)
            skinObject->setHummingTextHidden(!selected);
        else
            skinObject->setGrowlTextHidden(!selected);
    }
}

// ---- Settings tabs

void NotiGrowlViewController::tabChangeAtIndex(qint64 index)
{
    // Every tab starts with the stage visible and the wells hidden; the import tab then swaps the
    // two.
    hideSettingViews();
    importView()->hide();
    movableShowScrollView()->show();
    switch (index) {
    case 0:
        buildImportImgView();
        break;
    case 1:
        buildFontView();
        break;
    case 2:
        buildPositionView();
        break;
    case 3:
        showStoredStyle();
        animSettingView()->show();
        m_currentTab = 3;
        return;
    default:
        return;
    }
    m_currentTab = index;
    movableShowView()->stopAnimation();
}

void NotiGrowlViewController::buildImportImgView()
{
    // The wells stand in for the stage.
    movableShowScrollView()->hide();
    // The wells are refilled only after the selection has changed; on a plain return to the tab
    // they keep what they show. Without a state the flag stays set for the next time.
    if (m_needRefill && m_currentState) {
        importView()->resetCurrentView();
        forgetPictures();
        m_needRefill = false;
        fillPicturesFromSlot();
    }
    importView()->show();
}

Font NotiGrowlViewController::getCurrentFont() const
{
    return m_currentState ? TextAttributes::fontOf(m_currentState->textAttrDict()) : TextAttributes::defaultFont();
}

void NotiGrowlViewController::buildFontView()
{
    const bool shown = !textHidden();
    m_fontButton->setEnabled(shown);
    m_colorPicker->setEnabled(shown);
    m_fontButton->setText(ZVFontPanel::fontStrFromFont(getCurrentFont()));
    if (m_currentState) {
        // The setter also writes the colour back into the state, which already has it, and returns
        // at once if the colour is the one last set.
        if (const std::optional<Color> color = notipage::storedColor(m_currentState->textAttrDict()))
            setColor(*color);
    }
    fontSettingView()->show();
}

void NotiGrowlViewController::buildPositionView()
{
    const bool shown = !textHidden();
    upTextField()->setEnabled(shown);
    leftTextField()->setEnabled(shown);
    // Hidden text switches off its two fields and these four buttons; the cursor fields are left
    // as they are.
    for (int i = 0; i < 4; ++i)
        notipage::setStepButton(stepButton(i), i % 2 == 0, shown);
    fillPositionFields();
    positionSettingView()->show();
}

void NotiGrowlViewController::fillPositionFields()
{
    if (!m_currentState)
        return;
    const Point position = m_currentState->textPos();
    notipage::showFieldValue(upTextField(), int(position.y));
    notipage::showFieldValue(leftTextField(), int(position.x));
    if (m_humming) {
        // The cast is unchecked, so a page with m_humming set must be given ZVHummingStateNode
        // objects only.
        const Point offset = static_cast<ZVHummingStateNode *>(m_currentState.data())->cursorOffset();
        notipage::showFieldValue(cursorUpTextField(), int(offset.y));
        notipage::showFieldValue(cursorLeftTextField(), int(offset.x));
    }
}

// ---- Pictures

QSharedPointer<ZVImageNode> NotiGrowlViewController::pictureSlot() const
{
    return m_currentState ? m_currentState->imgNode() : nullptr;
}

void NotiGrowlViewController::picturesChanged(const Image &shown)
{
    if (!m_currentState)
        return;
    setCachedImage(shown, m_currentState->type());
    buildShowView();
    reloadList();
}

void NotiGrowlViewController::shareBGButtonClick()
{
    // Kept in a local pointer so the comparison in the loop stays with one state, even if a
    // setter's notification changes m_currentState.
    const QSharedPointer<ZVGrowlStateNode> selected = m_currentState;
    if (!selected)
        return;
    const Image picture = cachedImage(selected->type());
    const QSharedPointer<ZVImageNode> from = selected->imgNode();
    for (const QSharedPointer<ZVGrowlStateNode> &state : std::as_const(m_stateList)) {
        if (state == selected)
            continue;
        if (const QSharedPointer<ZVImageNode> slot = state->imgNode(); slot && from) {
            // The names are copied into each state's own image node; the node is not shared, so a
            // later import for one state leaves the others alone.
            slot->setSeNormalImageName(from->seNormalImageName());
            slot->setSeRetinaImageName(from->seRetinaImageName());
        }
        setCachedImage(picture, state->type());
    }
    reloadList();
    buildShowView();
}

// ---- Text style

void NotiGrowlViewController::fontChangeBtnClick()
{
    ZVFontPanel *panel = ZVFontPanel::sharedFontPanel();
    panel->setSelectedFont(getCurrentFont());
    panel->orderFrontFontPanel();
    panel->setTarget(this);
}

void NotiGrowlViewController::changeFont(ZVFontPanel *panel)
{
    // A family without an installed face gives no font: the style stays as it is.
    const Font font = panel->selectedFont();
    if (!font.isNull())
        setCurrentFont(font);
}

void NotiGrowlViewController::setCurrentFont(const Font &font)
{
    m_fontButton->setText(ZVFontPanel::fontStrFromFont(font));
    if (m_currentState && !font.isNull()) {
        QVariantMap attributes = m_currentState->textAttrDict();
        attributes.insert(TextAttributes::font, QVariant::fromValue(font));
        m_currentState->setTextAttrDict(attributes);
    }
    buildShowView();
    reloadList();
}

void NotiGrowlViewController::setColor(const Color &color)
{
    // m_hasColor lets the first colour through even when it equals the default value of m_color;
    // after that an equal one stops here, which ends a loop if a bound picker hands the reported
    // colour back.
    if (m_hasColor && color == m_color)
        return;
    const QVariant old = m_hasColor ? QVariant::fromValue(m_color) : QVariant();
    m_color = color;
    m_hasColor = true;
    if (m_currentState) {
        QVariantMap attributes = m_currentState->textAttrDict();
        attributes.insert(TextAttributes::foregroundColor, QVariant::fromValue(color));
        m_currentState->setTextAttrDict(attributes);
    }
    kvo::didChangeValueForKey(this, "color", old, QVariant::fromValue(color));
    buildShowView();
    reloadList();
}

// ---- Text position

void NotiGrowlViewController::setTextPos(const Point &position)
{
    if (m_currentState)
        m_currentState->setTextPos(position);
}

void NotiGrowlViewController::setCursorOffset(const Point &offset)
{
    if (m_humming && m_currentState)
        static_cast<ZVHummingStateNode *>(m_currentState.data())->setCursorOffset(offset);
}

void NotiGrowlViewController::setMarginTextField(QLineEdit *field, int value)
{
    notipage::showFieldValue(field, value);
    if (!m_currentState) {
        buildShowView();
        return;
    }
    const Point position = m_currentState->textPos();
    if (field == upTextField() || field == leftTextField()) {
        // One coordinate is replaced: from (10, 5), 18 in the left field gives (18, 5), and in the
        // up field (10, 18).
        setTextPos(field == upTextField() ? Point{position.x, double(value)} : Point{double(value), position.y});
        if (m_humming) {
            reloadList();
            buildShowView();
        } else {
            buildShowView();
            reloadList();
        }
        return;
    }
    // A cursor field changes only where the picture lies on the stage, so the preview is rebuilt
    // and the table is not reloaded.
    if (m_humming && (field == cursorUpTextField() || field == cursorLeftTextField())) {
        const Point offset = static_cast<ZVHummingStateNode *>(m_currentState.data())->cursorOffset();
        setCursorOffset(field == cursorUpTextField() ? Point{offset.x, double(value)} : Point{double(value), offset.y});
    }
    buildShowView();
}

void NotiGrowlViewController::movableView(ZVMovableView *view, Point origin)
{
    if (!m_currentState)
        return;
    if (view == notificationView()) {
        setTextPos(topLeftPosition(notificationView(), textView(), origin));
        fillPositionFields();
        reloadList();
    } else if (m_humming && view == movableShowView()) {
        const Point cursor = notipictures::kHummingCursor;
        // Undoes the placement in buildShowView. With the cursor at (100, 50), a stage 300 high
        // and a picture 80 high, `height` is 170, so an origin of (120, 160) gives the offset (20,
        // 10). If one formula changes, the other must follow.
        const double height = view->frame().size.height - cursor.y - notificationView()->frame().size.height;
        setCursorOffset(Point{std::floor(origin.x - cursor.x), std::floor(height - origin.y)});
        fillPositionFields();
    }
}

// ---- Animation style

QObject *NotiGrowlViewController::animatedNode() const
{
    return m_currentState.data();
}

// ---- Reset

void NotiGrowlViewController::reset(QObject *sender)
{
    if (!m_currentState)
        return;
    ZVUndoManager *undoManager = ZVUndoManager::sharedUndoManager();
    if (sender == fontResetButton()) {
        const QVariantList values = undoManager->revertWithNode(m_currentState.data(), 0);
        if (values.size() != 1)
            return;
        const QVariantMap attributes = values.first().toMap();
        const QVariant font = attributes.value(TextAttributes::font);
        // A map without a font leaves the present font in place.
        if (font.canConvert<Font>())
            setCurrentFont(font.value<Font>());
        if (const std::optional<Color> color = notipage::storedColor(attributes))
            setColor(*color);
    } else if (sender == positionResetButton()) {
        const QVariantList values = undoManager->revertWithNode(m_currentState.data(), 1);
        // Humming states are restored by two points, text position and then cursor offset, growl
        // states by the first alone.
        if (values.size() != (m_humming ? 2 : 1))
            return;
        setTextPos(values.at(0).value<Point>());
        if (m_humming)
            setCursorOffset(values.at(1).value<Point>());
        fillPositionFields();
        buildShowView();
        reloadList();
    }
}

// ---- Preview

void NotiGrowlViewController::buildShowView()
{
    if (!m_currentState) {
        hidePreview();
        return;
    }
    Preview preview;
    preview.picture = ZVNotiUtil::getImageByNode(m_currentState);
    // With the text hidden the title stays at its empty default, while the picture and the
    // position are still passed on.
    if (!textHidden())
        preview.title = AttributedString(ZVNotiUtil::getShowStringByNode(m_currentState), m_currentState->textAttrDict());
    preview.textPos = m_currentState->textPos();
    const Size size = preview.picture.size();
    if (m_humming) {
        // Its top-left corner lies the cursor offset right of and below the stage's cursor.
        const Point offset = static_cast<ZVHummingStateNode *>(m_currentState.data())->cursorOffset();
        const Point cursor = notipictures::kHummingCursor;
        const double stageHeight = movableShowView()->bounds().size.height;
        // The stage's y runs upwards, so the picture's own height comes off as well to get its
        // lower edge; movableView turns the result back into the offset.
        preview.frame = Rect(std::floor(std::floor(offset.x) + cursor.x),
                             std::floor(stageHeight - cursor.y - size.height - std::floor(offset.y)), size.width,
                             size.height);
        preview.stageBackground = QStringLiteral("noti_humming_bg");
        // Goes with the movableShowView branch of movableView, which turns such a drag into a
        // cursor offset.
        preview.stageMovable = true;
    } else {
        preview.frame = frameNearTopRight(size);
        preview.stageBackground = QStringLiteral("noti_show_bg");
    }
    showPreview(preview);
}
