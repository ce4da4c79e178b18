#pragma once

#include "KVObject.h"
#include "KeyValueObserving.h"
#include "ScrollHost.h"
#include "ZVMacSkinLayoutSourceLoaderProtocol.h"

#include <QPointer>
#include <QSharedPointer>

class KeyEvent;
class QWidget;
class View;
struct Notification;
class ZVCandViewNode;
class ZVCandiEditorView;
class ZVImageLayerNode;

// Drives the Appearance page's canvas: shows the open skin's candidate-window node on it (and
// again, at zoom 1, whenever another skin is loaded), is its picture source (forwarding to the
// application delegate's srcLoader), adds and deletes decorative pictures and follows the undo
// manager when it brings them back or takes them away, follows the element list's selection,
// turns key releases into moves (arrows, 10 points with Shift), element cycling (Tab) and
// deletion (Delete), and offers the tool sidebar's zoom and tool commands.
//
// For the page:
//   auto *canvas = new ZVCandiEditorViewController(page);  // woken by nib::awake(page), or:
//   canvas->awakeFromNib();
//   layout->addWidget(canvas->view());                     // the canvas in its scroll view
//   connect the sidebar to zoomIn(), zoomOut(), setEditable(); observe "canZoomIn",
//   "canZoomOut" (key-value observing) for the buttons' states; addAdorning() and
//   removeAdorningWithIndex() for the element list.
//
// Notifications it posts (object: the controller): kEditorViewAddedAdoringView {"node", "view"}
// and kEditorViewRemovedAdoringView {"node"} when the user adds or deletes a decorative
// picture. It observes kEditorViewSubViewSelected, kEditorViewUpdateViewsLevel
// (ZVAppearanceNotifications.h), the edit window's kKeyUpEvent (ZVShellTexts.h) and the undo
// manager's kEditorViewRemovedAdoringView,
// kEditorViewAddedAdoringView and kUndoMangerAddObserver. Main thread only.
class ZVCandiEditorViewController : public KVObject, public ZVMacSkinLayoutSourceLoaderProtocol
{
    Q_OBJECT
    Q_PROPERTY(bool canZoomIn READ canZoomIn WRITE setCanZoomIn)
    Q_PROPERTY(bool canZoomOut READ canZoomOut WRITE setCanZoomOut)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)

public:
    static inline const QString kDefaultPicture = QStringLiteral("chars_def.png");
    static inline const QString kDefaultRetinaPicture = QStringLiteral("chars_def@2x.png");

    explicit ZVCandiEditorViewController(QObject *parent = nullptr);
    ~ZVCandiEditorViewController() override;

    // The widget to put on the page: the canvas in its scroll view. Until a parent takes it,
    // the controller owns it.
    QWidget *view() const;
    ScrollHost *scrollHost() const { return m_scrollHost; }
    ZVCandiEditorView *canvas() const { return m_canvas; }
    // The node shown: the application delegate's skinObject.skinData.candViewNode.
    QSharedPointer<ZVCandViewNode> candViewNode() const { return m_candViewNode; }

    // Takes the application delegate's skin, shows it and starts following the delegate, the
    // element list, the keys and the undo manager. Once.
    Q_INVOKABLE void awakeFromNib();

    // A new decorative picture on top of the others: the built-in "chars_def.png", centred
    // (22) with paddings 20; selected. Null before a skin is shown.
    QSharedPointer<ZVImageLayerNode> addAdorning();
    // Deletes the decorative picture at that element index; false (nothing done) for any
    // other element.
    bool removeAdorningWithIndex(qint32 index);

    void zoomIn();
    void zoomOut();
    bool canZoomIn() const { return m_canZoomIn; }
    void setCanZoomIn(bool can);
    bool canZoomOut() const { return m_canZoomOut; }
    void setCanZoomOut(bool can);
    // The select tool (true) or the hand tool (false).
    bool editable() const;
    void setEditable(bool editable);

    // A key release: acts while the canvas or its selection frame has the keys and the canvas
    // shows.
    void keyUpEvent(const KeyEvent &event);

    // Picture source of the canvas's layout engine.
    QSharedPointer<AnimationFrames> animationFramesByName(const QString &name) override;
    // The frames of the node's imgName; its "@2x" file shows at half its pixel size.
    QSharedPointer<AnimationFrames> animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node) override;
    bool fileExistInSkin(const QString &name) override;

private:
    void showSkin();
    void skinReplaced();
    void placeNewView(View *view);
    void selectedViewEvent(const Notification &notification);
    void removeSelectedAdorningView(const Notification &notification);
    void restoreAdorningView(const Notification &notification);
    void undoManagerHasAddObserver(const Notification &notification);
    bool keysAreOurs() const;
    void moveSelection(int keyCode, bool shift);

    QPointer<ScrollHost> m_scrollHost;
    QPointer<ZVCandiEditorView> m_canvas;
    QSharedPointer<ZVCandViewNode> m_candViewNode;
    // The controller as the canvas's picture source; it does not own the controller.
    QSharedPointer<ZVMacSkinLayoutSourceLoaderProtocol> m_pictureSource;
    KVObservation m_skinData;
    bool m_awake = false;
    bool m_canZoomIn = true;
    bool m_canZoomOut = false;
};
