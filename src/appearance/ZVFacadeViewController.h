#pragma once

#include "KeyValueObserving.h"
#include "ZVCandViewNode.h"
#include "ZVElementTableView.h"

#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

struct Notification;
class View;
class ZVBgViewController;
class ZVCandViewController;
class ZVCandiEditorViewController;
class ZVCharViewController;
class ZVElementListModel;
class ZVElementScrollView;
class ZVFacadeViewLevelObj;
class ZVPageDownViewController;
class ZVPageUpViewController;
class ZVSidebarViewController;
namespace Ui {
class ZVFacadeViewController;
}

// The Appearance page, the edit window's first page: the tool sidebar, the canvas, the element
// list and the settings page of the element chosen.
//
// The element list names the candidate window's elements in drawing order, bottom first (the
// background "图片背景", the candidates "候选项", the page buttons "向前翻页" and "向后翻页",
// each decorative picture "特征图%d" by its index in the skin); its positions are the canvas's
// element positions, and the two tell each other the element chosen. A decorative picture's
// row dragged between two others changes the drawing order (one undo step, the canvas follows);
// dragged out of the list it is deleted (one undo step, with a puff where it was let go). A
// picture file held over a row for 1.5 seconds chooses the row and brings its page to the
// picture-import tab. A skin package dropped on the page opens as from the open panel.
class ZVFacadeViewController : public QWidget, public ZVElementTableViewDelegate
{
    Q_OBJECT

public:
    // The drag data of rows dragged inside the list.
    static inline const QString kRowDragType = QStringLiteral("MyFirstTableCellViewDataType");
    // How long a picture file is held over a row before its page goes to the import tab.
    static constexpr int kHoldMs = 1500;

    explicit ZVFacadeViewController(QWidget *parent = nullptr);
    ~ZVFacadeViewController() override;

    QSharedPointer<ZVCandViewNode> candViewNode() const { return m_candViewNode; }
    // Shows another skin's elements (a null node changes nothing); the canvas background goes
    // back to the first swatch.
    void setCandView(const QSharedPointer<ZVCandViewNode> &node);
    // The list position last announced or set; -1 while the list is being rebuilt.
    qint64 selectIndex() const { return m_selectIndex; }
    // The row a picture file is held over; -1 for none.
    qint64 dragIndex() const { return m_dragIndex; }

    // Rebuilds the list from the node, sorted by level.
    void displayElments();
    // Writes every element's level from its list position, as one undo step.
    void reSetElementstype();
    // Shows the settings page of an element type (made on first use).
    void changeElementView(qint64 type);
    // Adds a decorative picture on top and chooses it.
    void addChar();

    // The table's drags and drops.
    bool writeRows(ZVElementTableView *table, const QList<int> &rows, QMimeData *data) override;
    Qt::DropAction validateDrop(ZVElementTableView *table, const QMimeData *data, int row, bool between) override;
    bool acceptDrop(ZVElementTableView *table, const QMimeData *data, int row, bool between) override;
    void draggingSessionEnded(ZVElementTableView *table, const QMimeData *data, QPoint globalEnd) override;
    void stopSetSkinWithImage() override;
    // The picture file was held long enough: its row is chosen, its page goes to the import tab.
    void setSkinWithImage();
    // Whether a point of the screen (global coordinates) lies outside the list's area.
    bool isDragOut(QPoint globalPoint) const;
    // Whether a held picture file is waiting for its 1.5 seconds.
    bool isHolding() const { return m_hold != 0; }

    ZVElementListModel *elementsController() const { return m_elements.get(); }
    ZVElementTableView *elmentsTableView() const;
    ZVElementScrollView *elementScrollView() const;
    QWidget *settingView() const;
    ZVCandiEditorViewController *editorViewController() const { return m_editorViewController; }
    ZVSidebarViewController *sidebarViewController() const { return m_sidebarViewController; }
    // The settings pages, each made the first time its element is chosen; null before.
    ZVBgViewController *bgViewController() const;
    ZVCandViewController *candViewController() const;
    ZVPageUpViewController *pageUpViewController() const;
    ZVPageDownViewController *pageDownViewController() const;
    ZVCharViewController *charViewController() const;

private:
    void tableViewSelectionDidChange();
    void selectedViewEvent(const Notification &notification);
    void removeAdorning(const Notification &notification);
    void undoFinished();
    void selectRow(qint64 row);
    void cancelHold();
    // The list and the canvas number the elements each their own way (the canvas counts the
    // tip bar among them): a row's element on the canvas, and back; -1 for none.
    View *canvasViewOf(const ZVFacadeViewLevelObj &entry) const;
    qint32 canvasIndexOfRow(qint64 row) const;
    qint64 rowOfCanvasIndex(qint64 index) const;
    void writeLevels();
    bool listFollowsLevels() const;
    QSharedPointer<ZVSkinLayerNode> nodeOf(const ZVFacadeViewLevelObj &entry) const;
    template <typename Page>
    Page *showPage(QPointer<Page> &page);

    std::unique_ptr<Ui::ZVFacadeViewController> m_ui;
    std::unique_ptr<ZVElementListModel> m_elements;
    ZVCandiEditorViewController *m_editorViewController = nullptr;
    ZVSidebarViewController *m_sidebarViewController = nullptr;
    QSharedPointer<ZVCandViewNode> m_candViewNode;
    qint64 m_selectIndex = 0;
    qint64 m_dragIndex = -1;
    bool m_writingLevels = false;
    // The pending setSkinWithImage on the main queue; 0 for none.
    quint64 m_hold = 0;
    KVObservation m_nodeObservation;
    QPointer<ZVBgViewController> m_bgViewController;
    QPointer<ZVCandViewController> m_candViewController;
    QPointer<ZVPageUpViewController> m_pageUpViewController;
    QPointer<ZVPageDownViewController> m_pageDownViewController;
    QPointer<ZVCharViewController> m_charViewController;
};
