/*
 * Keeps the element list, the editor's canvas and the levels stored in the skin's nodes in step. A
 * new candidate window node rebuilds the list through displayElments; choosing a row shows its
 * settings page and tells the canvas, and a choice on the canvas comes back through
 * selectedViewEvent. Moving, adding or deleting an element changes the row order, which is drawing
 * order, and writeLevels turns it into levels before the canvas is told to restack. m_selectIndex
 * holds the chosen row and, when set ahead of a selection, stops the two sides from answering each
 * other.
 */
#include "ZVFacadeViewController.h"

#include "CFormat.h"
#include "MainQueue.h"
#include "NibLoading.h"
#include "ZVFlatButton.h"
#include "NotificationCenter.h"
#include "PoofEffect.h"
#include "Screen.h"
#include "ZVAppDelegate.h"
#include "ZVAppearanceNotifications.h"
#include "ZVAppearanceTexts.h"
#include "ZVBgViewController.h"
#include "ZVCandViewController.h"
#include "ZVCandiEditorView.h"
#include "ZVCandiEditorViewController.h"
#include "ZVCharViewController.h"
#include "ZVElementListModel.h"
#include "ZVElementScrollView.h"
#include "ZVFacadeViewLevelObj.h"
#include "ZVPageDownViewController.h"
#include "ZVPageUpViewController.h"
#include "ZVSKinEditorSkinObject.h"
#include "ZVSidebarViewController.h"
#include "ZVAnimBackgroundView.h"
#include "ZVAnimImageBtn.h"
#include "ZVCandTextView.h"
#include "ZVSkinEditorCandiView.h"
#include "ZVUndoManager.h"
#include "ZVUndoStack.h"

#include "ui_ZVFacadeViewController.h"

#include <QDataStream>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// rowsOf reads back what is written here, so the two must keep the same stream format.
QByteArray archiveOf(const QList<int> &rows)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << rows;
    return data;
}

QList<int> rowsOf(const QByteArray &data)
{
    QList<int> rows;
    QDataStream stream(data);
    stream >> rows;
    return rows;
}

QString firstLocalFile(const QMimeData *data)
{
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    // With an empty name the QImageReader in validateDrop cannot read anything, so such a drag is
    // refused.
    return QString();
}

// The elements of a candidate window node in drawing order, bottom first (levels that are
// equal keep the order of the skin).
QList<ZVFacadeViewLevelObj *> elementsOf(const ZVCandViewNode &node)
{
    // The entries are created here and belong to the caller, which hands them to the model or
    // deletes them.
    QList<ZVFacadeViewLevelObj *> entries;
    auto add = [&](const QSharedPointer<ZVSkinLayerNode> &layer, const QString &name, qint64 type, qint64 index = 0) {
        // An element the skin lacks gets no row.
        if (layer)
            entries.append(new ZVFacadeViewLevelObj(layer->level(), name, type, index));
    };
    add(node.bgNode(), appearancetexts::kBackgroundElement, ZVElementBackground);
    add(node.candLayerNode(), appearancetexts::kCandidateElement, ZVElementCandidates);
    add(node.pageUpNode(), appearancetexts::kPageUpElement, ZVElementPageUp);
    add(node.pageDownNode(), appearancetexts::kPageDownElement, ZVElementPageDown);
    // The index kept is the place in charNodesArr, not the row: if place 0 is null, the decoration
    // in place 1 still gets index 1, and nodeOf can find it again.
    const auto decorations = node.charNodesArr();
    for (qint64 i = 0; i < decorations.size(); ++i)
        add(decorations.at(i), cformat(appearancetexts::kDecorativeElementFormat, int(i)), ZVElementDecoration, i);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ZVFacadeViewLevelObj *a, const ZVFacadeViewLevelObj *b) { return a->compare(*b) < 0; });
    return entries;
}

} // namespace

ZVFacadeViewController::ZVFacadeViewController(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ZVFacadeViewController>()),
      m_elements(std::make_unique<ZVElementListModel>())
{
    // The undo manager hears of added and deleted pictures before the list does, so the list
    // finds their records on the stack.
    ZVUndoManager::sharedUndoManager();
    m_ui->setupUi(this);
    // setModel creates the selection model that the connection below needs, so it has to come
    // first.
    m_ui->elmentsTableView->setModel(m_elements.get());
    m_ui->elmentsTableView->setTableDelegate(this);
    connect(m_ui->elmentsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZVFacadeViewController::tableViewSelectionDidChange);

    // The sidebar is handed the editor and its view, so the editor is made before it.
    m_editorViewController = new ZVCandiEditorViewController(this);
    auto *canvasLayout = new QVBoxLayout(m_ui->canvasHost);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    canvasLayout->addWidget(m_editorViewController->view());
    m_sidebarViewController = new ZVSidebarViewController(
        {m_ui->selectBtn, m_ui->moveBtn, m_ui->zoomInBtn, m_ui->zoomOutBtn, m_ui->backBtn, m_ui->bgColorBarView,
         m_ui->currentBgview, m_ui->mouseOutView},
        this);
    m_sidebarViewController->setEditorViewController(m_editorViewController);
    m_sidebarViewController->setCandView(m_editorViewController->view());
    nib::awake(this);

    flatbutton::apply(m_ui->addButton);
    connect(m_ui->addButton, &QAbstractButton::clicked, this, &ZVFacadeViewController::addChar);

    // KVOInitial can call back at once for a skin that is already open, and setCandView then uses
    // the list and the sidebar, so both must exist by now. A null node is passed over and leaves
    // the list with its last contents.
    m_nodeObservation = kvo::observe(ZVAppDelegate::sharedDelegate(), QStringLiteral("skinObject.skinData.candViewNode"),
                                     KVONew | KVOInitial, [this](const KVChange &change) {
                                         const auto node = change.newValue.value<QSharedPointer<ZVCandViewNode>>();
                                         if (node && node != m_candViewNode)
                                             setCandView(node);
                                     });
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, appearancenotification::kEditorViewSubViewSelected, nullptr,
                       [this](const Notification &n) { selectedViewEvent(n); });
    // Adding and deleting share one handler, since both need a rebuilt list and rewritten levels.
    center.addObserver(this, undonotification::kRemovedAdoringView, nullptr,
                       [this](const Notification &n) { removeAdorning(n); });
    center.addObserver(this, undonotification::kAddedAdoringView, nullptr,
                       [this](const Notification &n) { removeAdorning(n); });
    center.addObserver(this, undonotification::kFinishAutoUndo, nullptr, [this](const Notification &) { undoFinished(); });
}

ZVFacadeViewController::~ZVFacadeViewController()
{
    cancelHold();
    NotificationCenter::defaultCenter().removeObserver(this);
    m_nodeObservation.reset();
    // The table is a child widget that QWidget destroys after this class's part of the object is
    // gone, so it must not keep the pointer.
    m_ui->elmentsTableView->setTableDelegate(nullptr);
}

ZVElementTableView *ZVFacadeViewController::elmentsTableView() const
{
    return m_ui->elmentsTableView;
}

ZVElementScrollView *ZVFacadeViewController::elementScrollView() const
{
    return m_ui->elementScrollView;
}

QWidget *ZVFacadeViewController::settingView() const
{
    return m_ui->settingView;
}

ZVBgViewController *ZVFacadeViewController::bgViewController() const
{
    return m_bgViewController;
}

ZVCandViewController *ZVFacadeViewController::candViewController() const
{
    return m_candViewController;
}

ZVPageUpViewController *ZVFacadeViewController::pageUpViewController() const
{
    return m_pageUpViewController;
}

ZVPageDownViewController *ZVFacadeViewController::pageDownViewController() const
{
    return m_pageDownViewController;
}

ZVCharViewController *ZVFacadeViewController::charViewController() const
{
    return m_charViewController;
}

void ZVFacadeViewController::setCandView(const QSharedPointer<ZVCandViewNode> &node)
{
    if (!node)
        return;
    m_candViewNode = node;
    displayElments();
    m_sidebarViewController->setSelectColor(1);
    m_sidebarViewController->selectedColorDidChange();
}

void ZVFacadeViewController::displayElments()
{
    if (!m_candViewNode)
        return;
    // The value -1 silences tableViewSelectionDidChange while the model is replaced; the
    // remembered row is put back before a row is chosen.
    const qint64 remembered = m_selectIndex;
    m_selectIndex = -1;
    m_elements->setEntries(elementsOf(*m_candViewNode));
    const qint64 last = m_elements->rowCount() - 1;
    m_selectIndex = remembered;
    // A caller's -1 asks for the last row, the top of the drawing order. With 6 rows, 0 is stored
    // and row 5 selected, so the selection handler sees a difference and tells the canvas.
    if (remembered == -1) {
        m_selectIndex = 0;
        selectRow(last);
        return;
    }
    // When the last of 6 rows has gone, the remembered 5 exceeds the new last row 4 and becomes 4.
    // It steps back by one only, which fits the removal of one element at a time.
    if (remembered > last)
        --m_selectIndex;
    selectRow(m_selectIndex);
}

void ZVFacadeViewController::selectRow(qint64 row)
{
    if (row < 0 || row >= m_elements->rowCount())
        return;
    const QModelIndex index = m_elements->index(int(row));
    // This also sets the current index, which startDrag takes as the pressed row. Choosing the row
    // that is already selected emits no change, so the handler does not run again.
    m_ui->elmentsTableView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QSharedPointer<ZVSkinLayerNode> ZVFacadeViewController::nodeOf(const ZVFacadeViewLevelObj &entry) const
{
    if (!m_candViewNode)
        return nullptr;
    switch (entry.type()) {
    case ZVElementBackground:
        return m_candViewNode->bgNode();
    case ZVElementCandidates:
        return m_candViewNode->candLayerNode();
    case ZVElementPageUp:
        return m_candViewNode->pageUpNode();
    case ZVElementPageDown:
        return m_candViewNode->pageDownNode();
    default:
        // value() gives null for an index past the decorations, so a stale entry yields no node.
        return m_candViewNode->charNodesArr().value(entry.charIndex());
    }
}

View *ZVFacadeViewController::canvasViewOf(const ZVFacadeViewLevelObj &entry) const
{
    const ZVSkinEditorCandiView *window = m_editorViewController->canvas()
                                              ? m_editorViewController->canvas()->candiView()
                                              : nullptr;
    if (!window)
        return nullptr;
    switch (entry.type()) {
    case ZVElementBackground:
        return window->bgView();
    case ZVElementCandidates:
        return window->candisView();
    case ZVElementPageUp:
        return window->pageUpBtn();
    case ZVElementPageDown:
        return window->pageDownBtn();
    default:
        break;
    }
    // Decorations have no accessor of their own on the window, so the view whose tag holds the
    // very same node object is looked up.
    const QSharedPointer<ZVSkinLayerNode> node = nodeOf(entry);
    for (View *view : window->adorningViews()) {
        if (node && ZVModelObject::sharedObject(view->tagObj()) == node)
            return view;
    }
    return nullptr;
}

qint32 ZVFacadeViewController::canvasIndexOfRow(qint64 row) const
{
    const ZVFacadeViewLevelObj *entry = m_elements->entry(int(row));
    View *view = entry ? canvasViewOf(*entry) : nullptr;
    // A view was found only if the canvas and its window exist, so they are used here without
    // another test. The answer is a place among the window's subviews, which need not equal the
    // row.
    return view ? qint32(m_editorViewController->canvas()->candiView()->subviews().indexOf(view)) : -1;
}

qint64 ZVFacadeViewController::rowOfCanvasIndex(qint64 index) const
{
    const ZVSkinEditorCandiView *window = m_editorViewController->canvas()
                                              ? m_editorViewController->canvas()->candiView()
                                              : nullptr;
    const QList<View *> views = window ? window->subviews() : QList<View *>();
    if (index < 0 || index >= views.size())
        return -1;
    // The search goes through canvasViewOf, which makes it the inverse of canvasIndexOfRow; a
    // subview that belongs to no entry gives -1.
    const auto &entries = m_elements->arrangedObjects();
    for (qint64 row = 0; row < entries.size(); ++row) {
        if (canvasViewOf(*entries.at(row)) == views.at(index))
            return row;
    }
    return -1;
}

void ZVFacadeViewController::writeLevels()
{
    const auto &entries = m_elements->arrangedObjects();
    for (qint64 position = 0; position < entries.size(); ++position) {
        // Entry and node get the same level, so a later sort in elementsOf yields this order
        // again. Levels become consecutive from 0: a node with level 7 that stands in row 2 gets
        // level 2.
        entries.at(position)->setLevel(position);
        if (const auto node = nodeOf(*entries.at(position)))
            node->setLevel(position);
    }
}

void ZVFacadeViewController::reSetElementstype()
{
    ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
    // While undo restores values nothing is recorded; a rewrite inside one of the list's own
    // steps belongs to that step.
    const bool ownStep = !undo->locking() && !m_writingLevels;
    if (ownStep)
        undo->startSegTagObj(this);
    // Should removeAdorning run during the write, this flag keeps it from opening an undo step of
    // its own.
    m_writingLevels = true;
    writeLevels();
    m_writingLevels = false;
    if (ownStep)
        undo->endSegTagObj(this);
}

void ZVFacadeViewController::changeElementView(qint64 type)
{
    // The pages are direct children of settingView, so hiding all its child widgets leaves just
    // the page shown below.
    for (QObject *child : m_ui->settingView->children()) {
        if (auto *view = qobject_cast<QWidget *>(child))
            view->hide();
    }
    switch (type) {
    case ZVElementCandidates:
        showPage(m_candViewController);
        break;
    case ZVElementPageUp:
        showPage(m_pageUpViewController);
        break;
    case ZVElementPageDown:
        showPage(m_pageDownViewController);
        break;
    case ZVElementDecoration:
        showPage(m_charViewController);
        break;
    default:
        showPage(m_bgViewController);
        break;
    }
}

template <typename Page>
Page *ZVFacadeViewController::showPage(QPointer<Page> &page)
{
    if (!page) {
        // A page is made on first use and belongs to settingView; its size is taken from there
        // once, at this point.
        page = new Page(m_ui->settingView);
        page->setGeometry(m_ui->settingView->rect());
    }
    page->show();
    return page;
}

void ZVFacadeViewController::tableViewSelectionDidChange()
{
    const QModelIndexList rows = m_ui->elmentsTableView->selectionModel()->selectedRows();
    // The value -1 marks a list that is being rebuilt, when a selection change is no choice of the
    // user.
    if (rows.isEmpty() || m_selectIndex == -1)
        return;
    const qint64 row = rows.first().row();
    ZVFacadeViewLevelObj *entry = m_elements->entry(int(row));
    if (!entry)
        return;
    // The page has to come first: the decorative picture page starts to listen for kSkinCharChange
    // in its constructor, so on first use an earlier post would miss it.
    changeElementView(entry->type());
    if (entry->type() == ZVElementDecoration)
        NotificationCenter::defaultCenter().post(appearancenotification::kSkinCharChange, entry);
    // An equal row means that the caller set m_selectIndex beforehand, as selectedViewEvent and
    // acceptDrop do, and the canvas needs no word of it. The post names this object as its sender,
    // which lets selectedViewEvent skip it.
    if (row != m_selectIndex) {
        m_selectIndex = row;
        NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewSubViewSelected, this,
                                                 {{appearancenotification::kIndex, canvasIndexOfRow(row)}});
    }
}

void ZVFacadeViewController::selectedViewEvent(const Notification &notification)
{
    if (notification.object == this)
        return;
    // A notification without an index reads as 0, the window's first subview.
    const qint64 canvasIndex = notification.userInfo.value(appearancenotification::kIndex).toLongLong();
    qint64 index = rowOfCanvasIndex(canvasIndex);
    // A canvas choice that matches no row falls back to the background's row, wherever that stands
    // in the order.
    if (index == -1) {
        const auto &entries = m_elements->arrangedObjects();
        const auto background = std::find_if(entries.begin(), entries.end(), [](const ZVFacadeViewLevelObj *e) {
            return e->type() == ZVElementBackground;
        });
        if (background == entries.end())
            return;
        index = background - entries.begin();
    }
    if (index < 0 || index >= m_elements->rowCount())
        return;
    // Stored before the selection, so that the handler finds the row unchanged and does not post
    // back to the canvas.
    m_selectIndex = index;
    selectRow(index);
}

void ZVFacadeViewController::addChar()
{
    // Makes the next displayElments choose the last row instead of keeping the present one.
    m_selectIndex = -1;
    m_editorViewController->addAdorning();
    displayElments();
}

void ZVFacadeViewController::removeAdorning(const Notification &notification)
{
    // The list is rebuilt first because writeLevels takes the order from its rows.
    displayElments();
    ZVUndoManager *undo = ZVUndoManager::sharedUndoManager();
    ZVUndoStack *stack = ZVUndoStack::sharedInstance();
    // During an undo, or inside one of the list's own writes, the levels are brought up to date
    // without opening a step.
    if (undo->locking() || m_writingLevels) {
        m_writingLevels = true;
        writeLevels();
        m_writingLevels = false;
    } else {
        // A picture the user added or deleted: its record and the levels written for it make
        // one undo step.
        QVariant record;
        // The picture's record is taken off the stack, the segment is opened and the record is
        // pushed back inside it, so that one undo covers the picture and the levels. A top record
        // for another node stays where it is.
        const QVariant top = stack->topElem();
        if (ZVUndoStack::isRecord(top)
            && kvc::objectFromVariant(top.toMap().value(undorecord::kNode))
                   == kvc::objectFromVariant(notification.userInfo.value(undorecord::kNode)))
            record = stack->pop();
        undo->startSegTagObj(this);
        if (record.isValid())
            stack->push(record);
        m_writingLevels = true;
        writeLevels();
        m_writingLevels = false;
        undo->endSegTagObj(this);
    }
    // Sent after the levels are written, so that the canvas restacks by the new values.
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewUpdateViewsLevel);
}

bool ZVFacadeViewController::listFollowsLevels() const
{
    if (!m_candViewNode)
        return true;
    // These entries are built from the current levels for the comparison alone and are deleted
    // below; the shown ones belong to the model.
    const QList<ZVFacadeViewLevelObj *> wanted = elementsOf(*m_candViewNode);
    const auto &shown = m_elements->arrangedObjects();
    bool same = wanted.size() == shown.size();
    // A difference in size ends the loop before its first pass, so shown.at(i) stays in range.
    for (qsizetype i = 0; same && i < wanted.size(); ++i)
        same = wanted.at(i)->type() == shown.at(i)->type() && wanted.at(i)->charIndex() == shown.at(i)->charIndex();
    qDeleteAll(wanted);
    return same;
}

// After an undo step: levels that came back reorder the list and the canvas.
void ZVFacadeViewController::undoFinished()
{
    // A step tagged with this list, or levels that already match the rows, calls for no rebuild,
    // and the selection is left alone.
    if (ZVUndoManager::sharedUndoManager()->segTagObj() == this || listFollowsLevels())
        return;
    displayElments();
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewUpdateViewsLevel);
}

bool ZVFacadeViewController::writeRows(ZVElementTableView *, const QList<int> &rows, QMimeData *data)
{
    const ZVFacadeViewLevelObj *entry = rows.isEmpty() ? nullptr : m_elements->entry(rows.first());
    // Only decorative pictures can be dragged; the other elements change their level when a
    // decoration is moved past them.
    if (!entry || entry->type() != ZVElementDecoration)
        return false;
    // The drag carries a row number and no pointer, so it is valid only while the list keeps its
    // order.
    data->setData(kRowDragType, archiveOf(rows));
    return true;
}

Qt::DropAction ZVFacadeViewController::validateDrop(ZVElementTableView *, const QMimeData *data, int row, bool between)
{
    if (data->hasUrls()) {
        // Each call with files restarts the wait, so the hold fires only once kHoldMs pass without
        // another one. Between two rows it stays cancelled.
        cancelHold();
        if (between) {
            m_dragIndex = -1;
            return Qt::IgnoreAction;
        }
        const ZVFacadeViewLevelObj *entry = m_elements->entry(row);
        // The candidates row takes no picture, and the other rows take one only if the first local
        // file is readable as an image.
        if (entry && entry->type() != ZVElementCandidates && QImageReader(firstLocalFile(data)).canRead()) {
            m_dragIndex = row;
            m_hold = mainqueue::after(kHoldMs, [this] {
                // Cleared first, because this timer has already fired and cancelHold should no
                // longer try to cancel it.
                m_hold = 0;
                setSkinWithImage();
            }, this);
            return Qt::CopyAction;
        }
        return Qt::IgnoreAction;
    }
    if (!data->hasFormat(kRowDragType))
        return Qt::IgnoreAction;
    return between ? Qt::MoveAction : Qt::IgnoreAction;
}

bool ZVFacadeViewController::acceptDrop(ZVElementTableView *, const QMimeData *data, int row, bool between)
{
    // Picture files lack this format, so dropping them is refused here; what they do to a row
    // comes from the hold alone.
    if (!data->hasFormat(kRowDragType) || !between)
        return false;
    const QList<int> rows = rowsOf(data->data(kRowDragType));
    if (rows.isEmpty())
        return false;
    const int from = rows.first();
    // `row` counts in the list before the move: dragging 1 to before 4 leaves the element in row
    // 3, while dragging 4 to before 1 leaves it in row 1.
    m_elements->moveEntry(from, row);
    // The chosen row is where the dragged element now stands.
    m_selectIndex = from < row ? row - 1 : row;
    selectRow(m_selectIndex);
    reSetElementstype();
    NotificationCenter::defaultCenter().post(appearancenotification::kEditorViewUpdateViewsLevel);
    return true;
}

bool ZVFacadeViewController::isDragOut(QPoint globalPoint) const
{
    const ZVElementScrollView *area = m_ui->elementScrollView;
    // The area is mapped to global coordinates because the drag's end point is given in them.
    return !QRect(area->mapToGlobal(QPoint(0, 0)), area->size()).contains(globalPoint);
}

void ZVFacadeViewController::draggingSessionEnded(ZVElementTableView *, const QMimeData *data, QPoint globalEnd)
{
    if (!isDragOut(globalEnd))
        return;
    if (data && data->hasFormat(kRowDragType)) {
        const QList<int> rows = rowsOf(data->data(kRowDragType));
        if (!rows.isEmpty()) {
            const qint64 from = rows.first();
            // The canvas index is looked up while the row still exists, since the removal goes by
            // that index and not by the row.
            const qint32 element = canvasIndexOfRow(from);
            // Keeping the row lets displayElments choose whatever moves into the gap: with 6 rows,
            // removing row 2 leaves 2 chosen, and removing row 5 steps back to 4.
            m_selectIndex = from > m_elements->rowCount() - 1 ? from - 1 : from;
            m_editorViewController->removeAdorningWithIndex(element);
        }
    }
    PoofEffect::show(Screen::fromGlobal(QPointF(globalEnd)), Size{32, 32});
}

void ZVFacadeViewController::cancelHold()
{
    if (m_hold)
        mainqueue::cancel(m_hold);
    // The value 0 stands for no pending hold, so calling this repeatedly does no harm.
    m_hold = 0;
}

void ZVFacadeViewController::stopSetSkinWithImage()
{
    cancelHold();
}

void ZVFacadeViewController::setSkinWithImage()
{
    // Selecting the row brings up its settings page, creating it if needed, so the page is there
    // when the notification goes out.
    selectRow(m_dragIndex);
    NotificationCenter::defaultCenter().post(appearancenotification::kSkinReceiveImage);
}
