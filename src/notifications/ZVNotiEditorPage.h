#pragma once

#include "AttributedString.h"
#include "Image.h"
#include "ZVCustomTabBar.h"
#include "ZVFontPanel.h"
#include "ZVImageNode.h"
#include "ZVMovableView.h"
#include "ZVNotiUtil.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class ZVDragDropView;
class ZVPictureButton;
class ZVAttrStrKitView;
class ZVStageScrollView;

namespace notipage {
class ArrowKeyFilter;
}

// What the growl, humming and banner editors share: the settings tab bar (import picture, text
// style, text position, animation style), the animation-style bar with its arrows, the picture
// wells' four bound properties, the position fields with their plus and minus buttons and
// arrow keys, the reset buttons and the preview stage. A subclass says which node it edits and
// builds its tabs and its preview.
class ZVNotiEditorPage : public QWidget,
                         public ZVMovableViewDelegate,
                         public ZVCustomTabBarDataSource,
                         public ZVCustomTabBarDelegate,
                         public ZVFontPanelTarget
{
    Q_OBJECT
    Q_PROPERTY(Image normalPic READ normalPic WRITE setNormalPic)
    Q_PROPERTY(Image biggerPic READ biggerPic WRITE setBiggerPic)
    Q_PROPERTY(QString normalPicName READ normalPicName WRITE setNormalPicName)
    Q_PROPERTY(QString biggerPicName READ biggerPicName WRITE setBiggerPicName)

public:
    // What tells the editors apart.
    struct Kind
    {
        int animationKind;           // of ZVNotiUtil::animationArray: 1 growl, 2 banner, 3 humming
        QString defaultPicture;      // the built-in picture of the kind, "growl_def.png" ...
        QStringList settingTabImages; // the four resting settings tabs
        QList<double> settingTabWidths;
    };

    // Bound to the picture wells. A picture: the same one changes nothing; none drops the kept
    // one without a notice; then the shown picture is worked out again. A name: none drops it
    // and clears the slot's name; another is written into the slot with a notice.
    Image normalPic() const { return m_normalPic; }
    void setNormalPic(const Image &picture);
    Image biggerPic() const { return m_biggerPic; }
    void setBiggerPic(const Image &picture);
    QString normalPicName() const { return m_normalPicName; }
    void setNormalPicName(const QString &name);
    QString biggerPicName() const { return m_biggerPicName; }
    void setBiggerPicName(const QString &name);

    qint64 currentTab() const { return m_currentTab; }

    qint64 numberOfTabButton(ZVCustomTabBar *bar) override;
    Image normalImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    Image activeImageOfTabButton(ZVCustomTabBar *bar, qint64 index) override;
    void didSelect(ZVCustomTabBar *bar, qint64 index) override;

    // The arrows of the animation-style bar: one stop left or right.
    void animationBarBtnClick(QObject *sender);
    // A plus or minus button: its field's value plus or minus one.
    void textPosChangeBtnClick(QObject *sender);
    // End of editing in a position field: its value is taken (letters give 0).
    void controlTextDidEndEditing(QLineEdit *field);
    // The font or the position reset button: the values of the skin as first loaded.
    virtual void reset(QObject *sender) = 0;

    ZVCustomTabBar *settingTabBar() const { return m_settingTabBar; }
    ZVCustomTabBar *animTabBar() const { return m_animTabBar; }
    QWidget *settingView() const { return m_settingView; }
    QWidget *fontSettingView() const { return m_fontSettingView; }
    QWidget *positionSettingView() const { return m_positionSettingView; }
    QWidget *animSettingView() const { return m_animSettingView; }
    ZVDragDropView *importView() const { return m_importView; }
    QLineEdit *upTextField() const { return m_positionFields.value(0); }
    QLineEdit *leftTextField() const { return m_positionFields.value(1); }
    // The plus and minus buttons: 0 up plus, 1 up minus, 2 left plus, 3 left minus; the
    // humming editor's cursor fields' in the same order at 4 to 7.
    ZVPictureButton *stepButton(int index) const { return m_stepButtons.value(index); }
    QPushButton *fontResetButton() const { return m_fontResetButton; }
    QPushButton *positionResetButton() const { return m_positionResetButton; }
    ZVStageScrollView *movableShowScrollView() const { return m_stageScrollView; }
    ZVMovableView *movableShowView() const;
    // The preview's notification and its text, made on the first preview.
    ZVMovableView *notificationView() const { return m_notiView; }
    ZVAttrStrKitView *textView() const { return m_textView; }

protected:
    ZVNotiEditorPage(Kind kind, QWidget *parent);
    ~ZVNotiEditorPage() override;

    // Finds the shared pieces by their names in the interface file once setupUi() has made
    // them, with `fields` the names of the position fields in step-button order.
    void takeSharedOutlets(const QStringList &fields);
    // The position field at `index` of those names; null past the last.
    QLineEdit *positionField(int index) const { return m_positionFields.value(index); }
    // The shared part of awakeFromNib(): looks, actions, tab bars and the wells' binding.
    void awakeSharedPieces();

    // The picture slot the wells write: the current state's or the banner's; null for none.
    virtual QSharedPointer<ZVImageNode> pictureSlot() const = 0;
    // The picture the preview should show now that the wells changed (see shownPicture()).
    virtual void picturesChanged(const Image &shown) = 0;
    // The wells' properties from the slot, unless it names the kind's built-in picture.
    void fillPicturesFromSlot();
    // Drops the wells' pictures and names without writing the skin, as the wells are emptied
    // for another state or banner: what they showed belongs to the one shown before.
    void forgetPictures();

    // The node whose `animIn` and `animOut` the animation tab shows and writes (the current
    // state, the banner); null for none.
    virtual QObject *animatedNode() const = 0;
    // The animation tab: the bar shows the style of the stored entry code and the stage plays
    // the stored codes; nothing is chosen, so nothing is written. No style of this kind
    // selects nothing and plays nothing.
    void showStoredStyle();

    virtual void tabChangeAtIndex(qint64 index) = 0;
    virtual void setMarginTextField(QLineEdit *field, int value) = 0;
    // A position as the skin stores it from the origin of a view dragged inside another: its
    // top-left corner's distance from the other's top-left corner, floored.
    static Point topLeftPosition(const View *container, const View *shown, Point origin);
    // Hides every view of the settings area.
    void hideSettingViews();

    // The preview: the notification `picture` at `frame` on the stage (over the stage's
    // backdrop `stageBackground`), its text block at `textPos` (floored) from the picture's
    // top-left corner. The text is draggable; the stage drags the whole notification when
    // `stageMovable`. Nothing is written back: the stage pulls the views into sight.
    struct Preview
    {
        Image picture;
        Rect frame;
        AttributedString title;
        std::optional<AttributedString> content;
        Point textPos;
        QString stageBackground;
        bool stageMovable = false;
    };
    void showPreview(const Preview &preview);
    // No node to preview: the stage shows its backdrop alone.
    void hidePreview();
    // The notification's frame 120 points in from the stage's right and top edges.
    Rect frameNearTopRight(Size picture) const;

    const Kind m_kind;
    qint64 m_currentTab = 0;

private:
    // A style chosen on the animation bar: the node takes its codes and the stage plays them.
    void chooseStyle(qint64 index);
    std::optional<ZVNotiUtil::AnimationPair> storedAnimation() const;
    // The wells' setters for one well: `kept` is its picture or its name, `key` its property.
    void keepPicture(Image &kept, const Image &picture, const char *key);
    void keepPictureName(QString &kept, const QString &name, const char *key,
                         void (ZVImageNode::*writeSlot)(const QString &));
    void handleDrag();

    Image m_normalPic;
    Image m_biggerPic;
    QString m_normalPicName;
    QString m_biggerPicName;
    bool m_showingStoredStyle = false;

    notipage::ArrowKeyFilter *m_arrowKeys = nullptr;
    ZVCustomTabBar *m_settingTabBar = nullptr;
    ZVCustomTabBar *m_animTabBar = nullptr;
    QAbstractButton *m_animLeftButton = nullptr;
    QAbstractButton *m_animRightButton = nullptr;
    QWidget *m_settingView = nullptr;
    QWidget *m_fontSettingView = nullptr;
    QWidget *m_positionSettingView = nullptr;
    QWidget *m_animSettingView = nullptr;
    ZVDragDropView *m_importView = nullptr;
    QList<QLineEdit *> m_positionFields;
    QList<ZVPictureButton *> m_stepButtons;
    QPushButton *m_fontResetButton = nullptr;
    QPushButton *m_positionResetButton = nullptr;
    ZVStageScrollView *m_stageScrollView = nullptr;
    ZVMovableView *m_notiView = nullptr;
    ZVAttrStrKitView *m_textView = nullptr;
};
