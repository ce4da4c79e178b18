/*
 * Keeps one canvas in step with the delegate's skin, the notification centre and the keyboard.
 * awakeFromNib shows the current node and subscribes, and from then on the callbacks end in calls
 * on m_canvas, a guarded pointer that is tested before use because the page may destroy the widget
 * first. User edits change both node and canvas and then post a notification. The handlers that
 * share those notification names skip posts whose object is this controller, so its own edits are
 * not applied twice.
 */
#include "ZVCandiEditorViewController.h"

#include "AnimationFrames.h"
#include "KeyEvent.h"
#include "KeyValueCoding.h"
#include "NotificationCenter.h"
#include "ScrollHost.h"
#include "Window.h"
#include "ZVAnimImageView.h"
#include "ZVAppDelegate.h"
#include "ZVCandViewNode.h"
#include "ZVCandiEditorSelectedView.h"
#include "ZVCandiEditorView.h"
#include "ZVAppearanceNotifications.h"
#include "ZVShellTexts.h"
#include "ZVImageLayerNode.h"
#include "ZVImageNode.h"
#include "ZVSkinData.h"
#include "ZVSkinEditorCandiDataSource.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVSkinPadding.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

namespace {

// Key codes of KeyEvent::keyCode().
constexpr int kTab = 48;
constexpr int kDelete = 51;
constexpr int kLeft = 123;
constexpr int kRight = 124;
constexpr int kDown = 125;
constexpr int kUp = 126;
constexpr float kMinZoom = 1;
constexpr float kMaxZoom = 3;

// Walks delegate, skin object and skin data, and gives null as soon as one of the last two is
// absent, so callers treat "no skin open" and "skin without data" alike.
QSharedPointer<ZVCandViewNode> delegatesNode()
{
    const QSharedPointer<ZVSKinEditorSkinObject> skin = ZVAppDelegate::sharedDelegate()->skinObject();
    const QSharedPointer<ZVSkinData> data = skin ? skin->skinData() : nullptr;
    return data ? data->candViewNode() : nullptr;
}

} // namespace

// The empty deleter lets the canvas hold this object through a shared pointer without deleting it
// when the last reference goes. The pointer therefore keeps nothing alive and must not be used
// after the controller is destroyed.
ZVCandiEditorViewController::ZVCandiEditorViewController(QObject *parent)
    : KVObject(parent), m_pictureSource(this, [](ZVMacSkinLayoutSourceLoaderProtocol *) {})
{
    m_scrollHost = new ScrollHost();
    m_canvas = new ZVCandiEditorView(Rect(0, 0, 400, 500));
    m_scrollHost->setDocumentView(m_canvas);
}

ZVCandiEditorViewController::~ZVCandiEditorViewController()
{
    // The callbacks capture this, so both kinds of subscription end before the rest of the object
    // is torn down.
    NotificationCenter::defaultCenter().removeObserver(this);
    m_skinData.reset();
    // A host that has a parent is left for that parent to delete. If the parent has already done
    // so, the guarded pointer is null and nothing is deleted twice.
    if (m_scrollHost && !m_scrollHost->parent())
        delete m_scrollHost.data();
}

QWidget *ZVCandiEditorViewController::view() const
{
    return m_scrollHost;
}

void ZVCandiEditorViewController::awakeFromNib()
{
    // A second run would register the observers again, and each key release would then move the
    // selection twice.
    if (m_awake)
        return;
    m_awake = true;
    m_candViewNode = delegatesNode();
    m_skinData = kvo::observe(ZVAppDelegate::sharedDelegate(), QStringLiteral("skinObject.skinData"),
                              KVONew | KVOOld, [this](const KVChange &) { skinReplaced(); });
    // Called directly rather than through skinReplaced: no earlier node is being observed yet, and
    // the zoom flags still have their initial values for zoom 1.
    showSkin();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    // The null sender accepts posts from whichever object sends them, the controller and its
    // canvas included, which is why the handlers compare notification.object themselves.
    center.addObserver(this, appearancenotification::kEditorViewSubViewSelected, nullptr,
                       [this](const Notification &n) { selectedViewEvent(n); });
    center.addObserver(this, appearancenotification::kEditorViewUpdateViewsLevel, nullptr, [this](const Notification &) {
        if (m_canvas)
            m_canvas->candiView()->updateViewsLevel();
    });
    center.addObserver(this, shelltexts::kKeyUpEvent, nullptr, [this](const Notification &n) {
        if (const auto event = n.userInfo.value(shelltexts::kEventKey).value<QSharedPointer<KeyEvent>>())
            keyUpEvent(*event);
    });
    center.addObserver(this, undonotification::kRemovedAdoringView, nullptr,
                       [this](const Notification &n) { removeSelectedAdorningView(n); });
    center.addObserver(this, undonotification::kAddedAdoringView, nullptr,
                       [this](const Notification &n) { restoreAdorningView(n); });
    center.addObserver(this, undonotification::kAddObserver, nullptr,
                       [this](const Notification &n) { undoManagerHasAddObserver(n); });
}

// Shows m_candViewNode, which may be null, with a fresh data source. The observers added here are
// the ones skinReplaced removes before the next call, so the two must stay paired.
void ZVCandiEditorViewController::showSkin()
{
    if (!m_canvas)
        return;
    m_canvas->showCandiNode(m_candViewNode, QSharedPointer<ZVSkinEditorCandiDataSource>::create(), m_pictureSource);
    m_canvas->addObserversToSkinNode();
}

void ZVCandiEditorViewController::skinReplaced()
{
    if (!m_canvas)
        return;
    // setZoom does not touch the two flags, so they are set by hand to match zoom 1: further in is
    // possible, further out is not.
    m_canvas->setZoom(1);
    setCanZoomIn(true);
    setCanZoomOut(false);
    // Must come before the node is exchanged, while the canvas still shows the node whose
    // observers are being removed.
    m_canvas->removeObserversToSkinNode();
    m_candViewNode = delegatesNode();
    showSkin();
    m_canvas->selectCandiSubViewAtIndex(-1);
}

// Shared last steps for a view just created by addAdorning or restoreAdorningView. It uses
// m_canvas unchecked, so callers test it first.
void ZVCandiEditorViewController::placeNewView(View *view)
{
    ZVSkinEditorCandiView *window = m_canvas->candiView();
    window->updateAdoringViewPos(view);
    window->updateViewsLevel();
    if (auto *pictures = qobject_cast<ZVAnimImageView *>(view))
        pictures->showAnimations();
    m_canvas->selectCandiSubView(view);
}

QSharedPointer<ZVImageLayerNode> ZVCandiEditorViewController::addAdorning()
{
    if (!m_canvas || !m_candViewNode)
        return nullptr;
    ZVSkinEditorCandiView *window = m_canvas->candiView();
    auto node = QSharedPointer<ZVImageLayerNode>::create();
    node->setPadding(ZVSkinPadding::skinPaddingWithLeft(20, 20, 20, 20));
    node->setAlign(22);
    // Read before the new view exists, so the count is the position the view is about to take:
    // with 5 sub-views, at 0 to 4, the level is 5.
    node->setLevel(window->subviews().size());
    const QSharedPointer<ZVImageNode> picture = ZVImageNode::withImageName(kDefaultPicture);
    picture->setSeNormalImageName(kDefaultPicture);
    picture->setSeRetinaImageName(kDefaultRetinaPicture);
    node->setImageNodes({picture});
    m_candViewNode->addCharNode(node);

    View *view = window->addAdorningViewFromNode(node);
    placeNewView(view);
    // Posted last, when node and view are both in place. This method does not call
    // bindAdorningViewProperties; undoManagerHasAddObserver does that when a kAddObserver
    // notification names the view.
    NotificationCenter::defaultCenter().post(undonotification::kAddedAdoringView, this,
                                             {{undorecord::kNode, QVariant::fromValue(node)},
                                              {QStringLiteral("view"), QVariant::fromValue<QObject *>(view)}});
    return node;
}

bool ZVCandiEditorViewController::removeAdorningWithIndex(qint32 index)
{
    if (!m_canvas || !m_candViewNode)
        return false;
    ZVSkinEditorCandiView *window = m_canvas->candiView();
    const QList<View *> subs = window->subviews();
    // Index 0 is refused whatever it holds, and so is the -1 that indexOf gives for an unknown
    // view. With 4 sub-views, 1 to 3 pass, and then only if the view is a decorative one.
    if (index < 1 || index >= subs.size() || !window->adorningViews().contains(subs.at(index)))
        return false;
    View *view = subs.at(index);
    // Fetched while the view still exists, because the node is needed afterwards for the model and
    // for the notification.
    const QSharedPointer<ZVImageLayerNode> node = ZVSkinEditorCandiView::layerOf(view);
    // Unbinding comes first so that no binding is left pointing at a removed view; the selection
    // is then cleared for the same reason.
    m_canvas->unbindAdorningViewProperties(view);
    window->removeAdorningView(view);
    m_canvas->selectCandiSubViewAtIndex(-1);
    m_candViewNode->removeCharNode(node);
    NotificationCenter::defaultCenter().post(undonotification::kRemovedAdoringView, this,
                                             {{undorecord::kNode, QVariant::fromValue(node)}});
    return true;
}

// Finds the view by node identity, not by equal contents, and changes only the canvas, leaving
// m_candViewNode alone. The loop ends at the first match, so it does not go on after the removal.
void ZVCandiEditorViewController::removeSelectedAdorningView(const Notification &notification)
{
    if (notification.object == this || !m_canvas)
        return;
    const auto node = ZVModelObject::sharedObject<ZVImageLayerNode>(notification.userInfo.value(undorecord::kNode));
    if (!node)
        return;
    ZVSkinEditorCandiView *window = m_canvas->candiView();
    for (View *view : window->adorningViews()) {
        if (ZVSkinEditorCandiView::layerOf(view) != node)
            continue;
        m_canvas->unbindAdorningViewProperties(view);
        window->removeAdorningView(view);
        m_canvas->selectCandiSubViewAtIndex(-1);
        return;
    }
}

void ZVCandiEditorViewController::restoreAdorningView(const Notification &notification)
{
    if (notification.object == this || !m_canvas)
        return;
    const auto node = ZVModelObject::sharedObject<ZVImageLayerNode>(notification.userInfo.value(undorecord::kNode));
    if (!node)
        return;
    View *view = m_canvas->candiView()->addAdorningViewFromNode(node);
    placeNewView(view);
    // Observed at once: later edits of its paddings, alignment and picture reach the canvas.
    m_canvas->bindAdorningViewProperties(view);
}

// Needs no sender check, since the controller does not post this name. A missing "view" entry or
// an object that is not a View is ignored.
void ZVCandiEditorViewController::undoManagerHasAddObserver(const Notification &notification)
{
    if (!m_canvas)
        return;
    if (auto *view = qobject_cast<View *>(kvc::objectFromVariant(notification.userInfo.value(QStringLiteral("view")))))
        m_canvas->bindAdorningViewProperties(view);
}

void ZVCandiEditorViewController::selectedViewEvent(const Notification &notification)
{
    // The canvas already has the selection it announces, so applying its own post again is
    // avoided.
    if (!m_canvas || notification.object == m_canvas)
        return;
    m_canvas->selectCandiSubViewAtIndex(notification.userInfo.value(appearancenotification::kIndex).toInt());
}

bool ZVCandiEditorViewController::keysAreOurs() const
{
    if (!m_canvas)
        return false;
    const Window *window = m_canvas->window();
    // Key releases arrive by notification, not by focus, so this test keeps keys typed elsewhere
    // from editing a canvas that is hidden or has no visible part.
    if (!window || !window->isVisible() || isEmptyRect(m_canvas->visibleRect()))
        return false;
    const View *responder = window->firstResponder();
    return responder == m_canvas || qobject_cast<const ZVCandiEditorSelectedView *>(responder);
}

void ZVCandiEditorViewController::keyUpEvent(const KeyEvent &event)
{
    if (!keysAreOurs())
        return;
    ZVSkinEditorCandiView *window = m_canvas->candiView();
    const int key = event.keyCode();
    if (key == kTab) {
        const qint32 count = qint32(window->subviews().size());
        const qint32 current = m_canvas->selectedViewIndex();
        // Wraps at the end and starts from "none": with 4 sub-views, -1 gives 0, 0 gives 1 and 3
        // gives 0.
        const qint32 next = current + 1 >= count || current < -1 ? 0 : current + 1;
        m_canvas->selectCandiSubViewAtIndex(next);
        m_canvas->sendSubViewSelectedNotification(next);
        return;
    }
    // Delete on an element that is not decorative does nothing, because removeAdorningWithIndex
    // refuses it.
    if (key == kDelete) {
        // Only the selection the user sees is deleted.
        if (View *selected = m_canvas->selectedView())
            removeAdorningWithIndex(qint32(window->subviews().indexOf(selected)));
        return;
    }
    moveSelection(key, event.modifierFlags() & KeyEvent::ShiftFlag);
}

void ZVCandiEditorViewController::moveSelection(int keyCode, bool shift)
{
    View *selected = m_canvas->selectedView();
    if (!selected)
        return;
    const double step = shift ? 10 : 1;
    Rect frame = selected->frame();
    switch (keyCode) {
    case kLeft:
        frame.origin.x -= step;
        break;
    case kRight:
        frame.origin.x += step;
        break;
    // The vertical axis points up, so Down subtracts and Up adds.
    case kDown:
        frame.origin.y -= step;
        break;
    case kUp:
        frame.origin.y += step;
        break;
    // Leaves before the undo group is opened, so other keys create no empty undo step.
    default:
        return;
    }
    // One undo step per key, whatever the move writes.
    ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
    // Start and end must enclose both the frame change and the report to the canvas, so that what
    // they write is undone together. No return may be placed between them.
    undo->startSegTagObj(selected);
    selected->setFrame(frame);
    m_canvas->viewRectDidChanged(selected, frame);
    undo->endSegTagObj(selected);
    m_canvas->selectView(selected);
}

void ZVCandiEditorViewController::zoomIn()
{
    if (!m_canZoomIn || !m_canvas)
        return;
    // Zoom moves in whole steps from 1 to 3: two calls go 1, 2, 3, the second clears canZoomIn,
    // and a third returns at the top.
    const float zoom = m_canvas->zoom() + 1;
    m_canvas->setZoom(zoom);
    if (zoom >= kMaxZoom)
        setCanZoomIn(false);
    setCanZoomOut(true);
}

void ZVCandiEditorViewController::zoomOut()
{
    if (!m_canZoomOut || !m_canvas)
        return;
    const float zoom = m_canvas->zoom() - 1;
    m_canvas->setZoom(zoom);
    if (zoom <= kMinZoom)
        setCanZoomOut(false);
    setCanZoomIn(true);
}

void ZVCandiEditorViewController::setCanZoomIn(bool can)
{
    // Goes through assign with the key, not a plain write, so that observers of the key learn of
    // the change.
    assign("canZoomIn", m_canZoomIn, can);
}

void ZVCandiEditorViewController::setCanZoomOut(bool can)
{
    assign("canZoomOut", m_canZoomOut, can);
}

bool ZVCandiEditorViewController::editable() const
{
    return m_canvas && m_canvas->editable();
}

void ZVCandiEditorViewController::setEditable(bool editable)
{
    if (!m_canvas)
        return;
    // The state lives in the canvas, so observers are told by hand. The old value has to be read
    // before the setter overwrites it, and an unchanged value is not announced.
    const bool before = m_canvas->editable();
    m_canvas->setEditable(editable);
    if (before != editable)
        kvo::didChangeValueForKey(this, "editable", before, editable);
}

QSharedPointer<AnimationFrames> ZVCandiEditorViewController::animationFramesByName(const QString &name)
{
    const QSharedPointer<ZVSkinEditorSourceLoader> source = ZVAppDelegate::sharedDelegate()->srcLoader();
    const QSharedPointer<AnimationFrames> frames = source ? source->animationFramesByName(name) : nullptr;
    // Labels the frames with the name they were requested by; a missing loader or picture gives
    // null.
    if (frames)
        frames->setUid(name);
    return frames;
}

QSharedPointer<AnimationFrames> ZVCandiEditorViewController::animationFramesByImageNode(const QSharedPointer<ZVImageNode> &node)
{
    if (!node)
        return nullptr;
    const QString name = node->imgName();
    const QSharedPointer<AnimationFrames> frames = animationFramesByName(name);
    // Scale 2 makes a picture 40 pixels wide show 20 points wide. The empty test keeps a node with
    // neither name set from counting as a match.
    if (frames && !name.isEmpty() && name == node->seRetinaImageName())
        frames->changeScaleFactor(2.0f);
    return frames;
}

bool ZVCandiEditorViewController::fileExistInSkin(const QString &name)
{
    const QSharedPointer<ZVSkinEditorSourceLoader> source = ZVAppDelegate::sharedDelegate()->srcLoader();
    return source && source->fileExistInSkin(name);
}
