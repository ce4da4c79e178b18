/*
 * Runs the common work of a notification editor page: it wires the page's named widgets, builds
 * the preview on a stage and turns the user's choices into values on the skin's nodes.
 * takeSharedOutlets() must run before awakeSharedPieces(), which uses the widgets it finds. Step
 * buttons, arrow keys and typed values all meet in setMarginTextField(). A chosen animation style
 * is written to the animated node and played on the stage. A changed picture goes through
 * handleDrag(), which picks the one to draw and passes it to picturesChanged(). The kind given at
 * construction supplies the tabs, the styles and the default picture.
 */
#include "ZVNotiEditorPage.h"

#include "KeyValueCoding.h"
#include "ZVAppDelegate.h"
#include "ZVAttrStrKitView.h"
#include "ZVCustomTabButton.h"
#include "ZVDragDropView.h"
#include "ZVNotiPageSupport.h"
#include "ZVNotiPictures.h"
#include "ZVNotificationTexts.h"
#include "ZVPictureButton.h"
#include "ZVStageScrollView.h"
#include "ZVTabImages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <iterator>

namespace {

// Two buttons for each position field, plus before minus, in the order of the fields.
// textPosChangeBtnClick() works out both field and direction from the index alone, so this order
// must be kept.
const char *const kStepButtonNames[] = {"upPlusButton",         "upMinusButton",         "leftPlusButton",
                                        "leftMinusButton",      "cursorUpPlusButton",    "cursorUpMinusButton",
                                        "cursorLeftPlusButton", "cursorLeftMinusButton"};

} // namespace

ZVNotiEditorPage::ZVNotiEditorPage(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
{
    m_arrowKeys = new notipage::ArrowKeyFilter([this](QLineEdit *field, int value) { setMarginTextField(field, value); },
                                               this);
}

ZVNotiEditorPage::~ZVNotiEditorPage()
{
    // The stage's tree goes with its scroll view; its delegates must not outlive the page.
    if (ZVMovableView *stage = movableShowView())
        stage->setDelgate(nullptr);
    if (m_notiView)
        m_notiView->setDelgate(nullptr);
}

void ZVNotiEditorPage::takeSharedOutlets(const QStringList &fields)
{
    m_settingTabBar = findChild<ZVCustomTabBar *>(QStringLiteral("settingTabBar"));
    m_animTabBar = findChild<ZVCustomTabBar *>(QStringLiteral("animTabBar"));
    m_animLeftButton = findChild<QAbstractButton *>(QStringLiteral("animLeftButton"));
    m_animRightButton = findChild<QAbstractButton *>(QStringLiteral("animRightButton"));
    m_settingView = findChild<QWidget *>(QStringLiteral("settingView"));
    m_fontSettingView = findChild<QWidget *>(QStringLiteral("fontSettingView"));
    m_positionSettingView = findChild<QWidget *>(QStringLiteral("positionSettingView"));
    m_animSettingView = findChild<QWidget *>(QStringLiteral("animSettingView"));
    m_importView = findChild<ZVDragDropView *>(QStringLiteral("importView"));
    for (const QString &name : fields)
        m_positionFields.append(findChild<QLineEdit *>(name));
    // Two field names take the first four buttons, up to leftMinusButton; four names take all
    // eight. The table's size is the upper limit.
    for (qsizetype i = 0; i < 2 * fields.size() && i < qsizetype(std::size(kStepButtonNames)); ++i)
        m_stepButtons.append(findChild<ZVPictureButton *>(QString::fromLatin1(kStepButtonNames[i])));
    m_fontResetButton = findChild<QPushButton *>(QStringLiteral("fontResetButton"));
    m_positionResetButton = findChild<QPushButton *>(QStringLiteral("positionResetButton"));
    m_stageScrollView = findChild<ZVStageScrollView *>(QStringLiteral("movableShowScrollView"));
}

void ZVNotiEditorPage::awakeSharedPieces()
{
    notipage::stylePage(this);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("label")))
            notipage::styleLabel(label);
    }
    for (QLineEdit *field : std::as_const(m_positionFields)) {
        notipage::styleField(field);
        m_arrowKeys->watch(field);
        // Qt sends this signal on Return or Enter and when the field loses focus, so a typed value
        // is taken over in both cases.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
    }
    for (int i = 0; i < m_stepButtons.size(); ++i) {
        ZVPictureButton *button = m_stepButtons.at(i);
        // Even positions are the plus buttons, as in the name table.
        notipage::setStepButton(button, i % 2 == 0, true);
        connect(button, &QAbstractButton::clicked, this, [this, button] { textPosChangeBtnClick(button); });
    }
    for (QPushButton *button : {m_fontResetButton, m_positionResetButton}) {
        notipage::styleTextButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] { reset(button); });
    }
    for (QAbstractButton *button : {m_animLeftButton, m_animRightButton}) {
        if (auto *picture = qobject_cast<ZVPictureButton *>(button))
            picture->setImage(notipictures::imageNamed(button == m_animLeftButton ? QStringLiteral("noti_anim_left")
                                                                                  : QStringLiteral("noti_anim_right")));
        connect(button, &QAbstractButton::clicked, this, [this, button] { animationBarBtnClick(button); });
    }
    m_settingTabBar->setDataSource(this);
    m_settingTabBar->setDelegate(this);
    m_animTabBar->setDataSource(this);
    m_animTabBar->setDelegate(this);
    m_importView->setOwner(this);
    m_importView->startBind();
}

ZVMovableView *ZVNotiEditorPage::movableShowView() const
{
    return m_stageScrollView ? m_stageScrollView->movableShowView() : nullptr;
}

void ZVNotiEditorPage::hideSettingViews()
{
    // Direct children only: a deeper widget hidden here would stay hidden when its panel is shown
    // again.
    for (QWidget *child : m_settingView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
}

// ---- Preview

Rect ZVNotiEditorPage::frameNearTopRight(Size picture) const
{
    // Leaves 120 points free on the right and at the top, with y pointing up: a stage of 800 by
    // 600 and a picture of 300 by 80 give the origin (380, 400).
    const Size stage = movableShowView()->bounds().size;
    return Rect(stage.width - 120 - picture.width, stage.height - 120 - picture.height, picture.width, picture.height);
}

void ZVNotiEditorPage::showPreview(const Preview &preview)
{
    ZVMovableView *stage = movableShowView();
    // Both views are made for the first preview and used again for later ones, so everything a
    // preview shows has to be set anew below.
    if (!m_notiView) {
        m_notiView = new ZVMovableView;
        m_textView = new ZVAttrStrKitView;
    }
    m_notiView->setHidden(false);
    // The frame comes before the picture and the text, because setBackgroundImage() renders for
    // the bounds of that moment and setShowView() clamps the text into them.
    m_notiView->setFrame(preview.frame);
    // This also resizes the text view, so its size can be read only afterwards.
    m_textView->setAttrString(preview.title, preview.content);
    const Size text = m_textView->frame().size;
    // The text position counts down from the top edge, the view's origin up from the bottom: in a
    // frame 80 high, a text 20 high at position 10 gets y 80 - 20 - 10 = 50. topLeftPosition() is
    // the way back.
    m_textView->setFrame(Rect(std::floor(preview.textPos.x),
                              preview.frame.size.height - text.height - std::floor(preview.textPos.y), text.width,
                              text.height));

    m_notiView->setBackgroundImage(preview.picture);
    m_notiView->setShowView(m_textView);
    m_notiView->setShowViewMovable(true);
    m_notiView->setNeedsDisplay();
    m_notiView->setDelgate(this);

    stage->setShowViewMovable(preview.stageMovable);
    stage->setBackgroundImage(notipictures::imageNamed(preview.stageBackground));
    stage->setShowView(m_notiView);
    // A stage whose notification cannot be moved reports no drags, so its delegate is left as it
    // was.
    if (preview.stageMovable)
        stage->setDelgate(this);
}

void ZVNotiEditorPage::hidePreview()
{
    // Hidden and not destroyed, since showPreview() shows the same view again.
    if (m_notiView)
        m_notiView->setHidden(true);
}

// ---- Tab bars

qint64 ZVNotiEditorPage::numberOfTabButton(ZVCustomTabBar *bar)
{
    if (bar == m_settingTabBar)
        return m_kind.settingTabWidths.size();
    if (bar == m_animTabBar)
        return ZVNotiUtil::animationArray(m_kind.animationKind).size();
    return 0;
}

Image ZVNotiEditorPage::normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index)
{
    // An index outside the kind's list ends at the null image below.
    if (bar == m_settingTabBar && index >= 0 && index < m_kind.settingTabImages.size())
        return notipictures::imageNamed(m_kind.settingTabImages.at(index));
    if (bar == m_animTabBar)
        return ZVNotiUtil::animationBtnImage(false, int(index));
    return Image();
}

Image ZVNotiEditorPage::activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index)
{
    if (bar == m_settingTabBar && index >= 0 && index < m_kind.settingTabWidths.size())
        return tabimages::activeImage(Size{m_kind.settingTabWidths.at(index), notipictures::kSettingTabHeight},
                                      notitexts::kSettingTabs[index]);
    if (bar == m_animTabBar)
        return ZVNotiUtil::animationBtnImage(true, int(index));
    return Image();
}

void ZVNotiEditorPage::didSelect(ZVCustomTabBar *bar, qint64 index)
{
    if (bar == m_settingTabBar)
        tabChangeAtIndex(index);
    else if (bar == m_animTabBar)
        chooseStyle(index);
}

void ZVNotiEditorPage::animationBarBtnClick(QObject *sender)
{
    if (sender == m_animLeftButton)
        m_animTabBar->goLeft();
    else if (sender == m_animRightButton)
        m_animTabBar->goRight();
}

// ---- Animation style

std::optional<ZVNotiUtil::AnimationPair> ZVNotiEditorPage::storedAnimation() const
{
    QObject *node = animatedNode();
    if (!node)
        return std::nullopt;
    // The codes are read by property name, so the node's class does not matter as long as it has
    // animIn and animOut.
    return ZVNotiUtil::AnimationPair{kvc::valueForKey(node, QStringLiteral("animIn")).toLongLong(),
                                     kvc::valueForKey(node, QStringLiteral("animOut")).toLongLong()};
}

void ZVNotiEditorPage::showStoredStyle()
{
    const std::optional<ZVNotiUtil::AnimationPair> stored = storedAnimation();
    const qint64 style = stored ? ZVNotiUtil::animationTypeForAnimation(stored->animIn) : -1;
    // Without a node, or with an entry code that belongs to none of this kind's styles, no button
    // may look chosen. The highlighted one goes back to normal and nothing is played.
    if (style < 0 || style >= ZVNotiUtil::animationArray(m_kind.animationKind).size()) {
        if (ZVCustomTabButton *button = m_animTabBar->currentButton())
            button->setNormal();
        return;
    }
    // Selecting a button here leads through didSelect() to chooseStyle(), just as a click does.
    // The flag makes that call play the stored pair without writing anything: the style was found
    // by the entry code alone, so its exit code may differ from the stored one, and merely showing
    // a node must not change it.
    m_showingStoredStyle = true;
    m_animTabBar->selectButtonAtIndex(style);
    m_showingStoredStyle = false;
}

void ZVNotiEditorPage::chooseStyle(qint64 index)
{
    const QList<ZVNotiUtil::AnimationPair> styles = ZVNotiUtil::animationArray(m_kind.animationKind);
    const std::optional<ZVNotiUtil::AnimationPair> stored = storedAnimation();
    // An empty stored pair means there is no animated node, so this test also guards the writes
    // below, which use animatedNode() without checking it.
    if (index < 0 || index >= styles.size() || !stored)
        return;
    if (m_showingStoredStyle) {
        movableShowView()->animate(*stored);
        return;
    }
    const ZVNotiUtil::AnimationPair pair = styles.at(index);
    kvc::setValueForKey(animatedNode(), QStringLiteral("animIn"), pair.animIn);
    kvc::setValueForKey(animatedNode(), QStringLiteral("animOut"), pair.animOut);
    movableShowView()->animate(pair);
}

// ---- Text position

Point ZVNotiEditorPage::topLeftPosition(const View *container, const View *shown, Point origin)
{
    // The reverse of the placement in showPreview(): with a container 80 high and a text 20 high,
    // y 50 gives 10. Rounding comes after the flip, so y 49.5 gives 10.5 and then 10.
    const double height = container->frame().size.height - shown->frame().size.height;
    return Point{std::floor(origin.x), std::floor(height - origin.y)};
}

void ZVNotiEditorPage::textPosChangeBtnClick(QObject *sender)
{
    const qsizetype index = m_stepButtons.indexOf(qobject_cast<ZVPictureButton *>(sender));
    if (index < 0)
        return;
    // Index 5, for example, is the minus button of the third field: 5 / 2 is 2, and the odd index
    // takes 1 off the value.
    QLineEdit *field = m_positionFields.value(index / 2);
    setMarginTextField(field, notipage::fieldValue(field) + (index % 2 == 0 ? 1 : -1));
}

void ZVNotiEditorPage::controlTextDidEndEditing(QLineEdit *field)
{
    // The value goes back through setMarginTextField() although the field already shows it, so
    // typing has the same effects as a step.
    setMarginTextField(field, notipage::fieldValue(field));
}

// ---- Pictures

void ZVNotiEditorPage::setNormalPic(const Image &picture)
{
    keepPicture(m_normalPic, picture, "normalPic");
}

void ZVNotiEditorPage::setBiggerPic(const Image &picture)
{
    keepPicture(m_biggerPic, picture, "biggerPic");
}

void ZVNotiEditorPage::setNormalPicName(const QString &name)
{
    keepPictureName(m_normalPicName, name, "normalPicName", &ZVImageNode::setSeNormalImageName);
}

void ZVNotiEditorPage::setBiggerPicName(const QString &name)
{
    keepPictureName(m_biggerPicName, name, "biggerPicName", &ZVImageNode::setSeRetinaImageName);
}

void ZVNotiEditorPage::keepPicture(Image &kept, const Image &picture, const char *key)
{
    if (picture == kept)
        return;
    // Copied before it is overwritten, because observers are given both the old and the new
    // picture.
    const Image old = kept;
    kept = picture;
    // Clearing a picture sends no notice, but the preview is still worked out again, since the
    // other density or the default may now have to stand in.
    if (!picture.isNull())
        kvo::didChangeValueForKey(this, key, QVariant::fromValue(old), QVariant::fromValue(picture));
    handleDrag();
}

void ZVNotiEditorPage::keepPictureName(QString &kept, const QString &name, const char *key,
                                       void (ZVImageNode::*writeSlot)(const QString &))
{
    // QString counts null and empty as equal, hence the second test: with a null name kept,
    // another null stops here, while an empty name goes on and is written to the slot as null.
    if (name == kept && name.isNull() == kept.isNull())
        return;
    const QSharedPointer<ZVImageNode> slot = pictureSlot();
    const QString old = kept;
    // An empty name is kept as null, so a removed picture has one form both here and in the slot.
    kept = name.isEmpty() ? QString() : name;
    if (slot)
        (slot.data()->*writeSlot)(kept);
    if (!name.isEmpty())
        kvo::didChangeValueForKey(this, key, old, name);
}

void ZVNotiEditorPage::fillPicturesFromSlot()
{
    const QSharedPointer<ZVImageNode> slot = pictureSlot();
    const QString normal = slot ? slot->seNormalImageName() : QString();
    // The built-in picture is not taken over as the user's own. The page's pictures stay as they
    // are, and handleDrag() supplies the default when both are null.
    if (!slot || normal == m_kind.defaultPicture)
        return;
    const QString retina = slot->seRetinaImageName();
    // The setters are used so that observers hear of the names and pictures and the preview
    // follows. The names are written back to the slot they came from, which leaves it with the
    // same values.
    setNormalPicName(normal);
    setNormalPic(ZVNotiUtil::getImageByName(normal));
    setBiggerPicName(retina);
    setBiggerPic(ZVNotiUtil::getImageByName(retina));
}

void ZVNotiEditorPage::forgetPictures()
{
    // The members are cleared directly: through the setters, the empty names would also be written
    // into the slot and erase the skin's own.
    m_normalPic = Image();
    m_biggerPic = Image();
    m_normalPicName = QString();
    m_biggerPicName = QString();
}

void ZVNotiEditorPage::handleDrag()
{
    // The picture the screen would draw: "@2x" on a Retina screen, else the 1x one; either
    // missing, the other; both missing, the kind's built-in picture.
    const bool retina = ZVNotiUtil::isRetina();
    Image picture = retina ? m_biggerPic : m_normalPic;
    if (picture.isNull())
        picture = retina ? m_normalPic : m_biggerPic;
    if (picture.isNull()) {
        // Without a loader the picture stays null, and picturesChanged() is called with a null
        // image.
        if (const auto loader = ZVAppDelegate::sharedDelegate()->srcLoader())
            picture = loader->imageByName(m_kind.defaultPicture);
    }
    picturesChanged(picture);
}
