#pragma once

#include "Geometry.h"
#include "Image.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QMimeData;
class QPainter;
class QVariantAnimation;
class ZVDragDropImageView;

// What a well tells its pair.
class ZVDragDropDelegate
{
public:
    virtual ~ZVDragDropDelegate() = default;
    // A picture entered `well`: opened (source null) or dropped (source: the object the drag
    // came from, a well when it came from one, else null).
    virtual void dragIn(ZVDragDropImageView *well, QObject *source) = 0;
    // The picture was dragged out of `well` and dropped elsewhere.
    virtual void dragOut(ZVDragDropImageView *well) = 0;
};

// One picture well: shows a picture or, empty, its title and hint. A picture comes in by a
// click (the open panel), by a dropped picture file or by a drag from another well; it leaves
// when it is dragged out and dropped anywhere else.
class ZVDragDropImageView : public QWidget
{
    Q_OBJECT

public:
    // The drag format that carries a picture's data between wells.
    static const QString kDragType;
    // The picture file types a well takes.
    static bool isPictureFile(const QString &path);

    ZVDragDropImageView(const QRect &frame, const Image &backgroundImage, QWidget *parent);

    ZVDragDropDelegate *dragDropDelegate() const { return m_delegate; }
    void setDragDropDelegate(ZVDragDropDelegate *delegate) { m_delegate = delegate; }

    Image dragInImg() const { return m_dragInImg; }
    void setDragInImg(const Image &image);
    QString sourceFile() const { return m_sourceFile; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    QString displayInfo() const { return m_displayInfo; }
    void setDisplayInfo(const QString &text);
    QString detailInfo() const { return m_detailInfo; }
    void setDetailInfo(const QString &text);
    bool matched() const { return m_matched; }
    void setMatched(bool matched);
    bool hasAddImage() const { return m_hasAddImg; }
    void setHasAddImage(bool hasAddImg);
    bool disable() const { return m_disable; }
    void setDisable(bool disable) { m_disable = disable; }
    // Empty again: no picture, no source file, add mark on, enabled; the file name stays.
    void resetCurrentView();

    // Where the picture was last drawn, y up.
    Rect currentDrawRect() const { return m_currentDrawRect; }
    bool isMarching() const { return m_marching; }
    bool isHighlighted() const { return m_highlighted; }

    // The open panel: a click on an enabled well.
    void addImage();
    // Whether a drag may drop here (from `source`, null for one from outside the process).
    bool acceptsDrag(const QMimeData *data, QObject *source) const;
    // Takes a drop: the picture, and the source file when files were dropped.
    void performDrop(const QMimeData *data, QObject *source);
    // What a drag out of the well carries.
    QMimeData *dragData() const;
    // The end of a drag that began here: `endPoint` in global coordinates, `onWell` whether a
    // well took the picture.
    void draggingSessionEnded(const QPoint &endPoint, bool onWell);

    // Where a picture of `imageSize` goes in `rect` (y up) above a text `fontHeight` high.
    static Rect adjustDragedInImage(Size imageSize, const Rect &rect, double fontHeight);

    // Tests replace the modal parts: the open panel (answers a path or nothing) and the drag
    // session (runs the drag of `data` from `well`, answers the end point and whether a well
    // took it).
    using OpenPanel = std::function<QString()>;
    static void setOpenPanelForTesting(OpenPanel panel);
    struct DragEnd
    {
        QPoint globalPoint;
        bool onWell = false;
    };
    using DragRunner = std::function<DragEnd(ZVDragDropImageView *well, QMimeData *data)>;
    static void setDragRunnerForTesting(DragRunner runner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void drawWell(QPainter *painter);
    void startMarching();
    void stopMarching();
    void beginDrag();
    static void showPoof(const QPoint &globalPoint);

    ZVDragDropDelegate *m_delegate = nullptr;
    Image m_dragInImg;
    QString m_sourceFile;
    QString m_fileName;
    QString m_displayInfo;
    QString m_detailInfo;
    bool m_matched = false;
    Image m_backgroundImg;
    Image m_addImg;
    bool m_hasAddImg = true;
    bool m_disable = false;
    bool m_mouseDragged = false;
    bool m_highlighted = false;
    bool m_marching = false;
    bool m_doubleClicked = false;
    bool m_movedSincePress = false;
    QPoint m_pressPoint;
    Rect m_currentDrawRect;
    double m_dashPhase = 0;
    QVariantAnimation *m_ants = nullptr;
};
