#pragma once

#include "KeyValueObserving.h"
#include "View.h"
#include "ZVCandiEditorSelectedViewDelegate.h"
#include "ZVSkinEditorCandiView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <array>
#include <vector>

class ZVBorderView;
class ZVCandViewNode;
class ZVCandiEditorSelectedView;
class ZVCandidateDataSourceProtocol;
class ZVGuideLayer;
class ZVImageLayerNode;
class ZVSkinLayoutSourceLoaderProtocol;
class ZVTextView;

// The live canvas of the Appearance page: the skin's candidate window (a ZVSkinEditorCandiView
// of the open skin's candidate-window node with the sample candidates) beside a sample
// composition mark, with hover borders, centre guide lines and the selection frame. The user
// selects the window's elements (its sub-views: background, candidate text, page buttons,
// decorative pictures), moves and resizes them, changes the candidate font size with the
// vernier, drags the whole window against the mark, pans (hand tool) and zooms 1 to 3.
//
// Coordinates are the canvas's, y up. The canvas's layer draws its content scaled by the zoom
// (a sublayer transform): content point c shows at c x zoom, and pointer locations are
// divided by the zoom before they meet content. The canvas itself is as large as its content
// at the zoom plus a margin, at least its initial frame times the zoom; it sits in a clip view
// (kit's ClipView) that scrolls over it.
//
// Canvas and skin model follow each other (ZVCandiEditorViewBindings.cpp): every change of the
// node's observed values is applied to the window, and a gesture writes back the values that
// reproduce it (alignment and paddings of a picture layer, the candidate paddings, the cursor
// offset, the font size), each gesture one undo segment. Main thread only.
class ZVCandiEditorView : public View, public ZVCandiEditorSelectedViewDelegate, public KVObserver
{
    Q_OBJECT
    Q_PROPERTY(ZVSkinEditorCandiView *candiView READ candiView CONSTANT)
    Q_PROPERTY(QString bgViewImageName READ bgViewImageName WRITE setBgViewImageName)
    Q_PROPERTY(Rect bgViewCenterRect READ bgViewCenterRect WRITE setBgViewCenterRect)
    Q_PROPERTY(int bgViewStretchTypeH READ bgViewStretchTypeH WRITE setBgViewStretchTypeH)
    Q_PROPERTY(int bgViewStretchTypeV READ bgViewStretchTypeV WRITE setBgViewStretchTypeV)
    Q_PROPERTY(Point cursorOffset READ cursorOffset WRITE setCursorOffset)

public:
    // Candidate paddings, in the order the model's four padding keys are tested.
    enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    explicit ZVCandiEditorView(const Rect &frame);
    ~ZVCandiEditorView() override;

    // Shows a skin: the window gets the node, the picture source and the data source and is
    // placed beside the composition mark as the input method places it beside the text cursor.
    void showCandiNode(const QSharedPointer<ZVCandViewNode> &node,
                       const QSharedPointer<ZVCandidateDataSourceProtocol> &dataSource,
                       const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &sourceLoader);
    ZVSkinEditorCandiView *candiView() const { return m_candiView; }
    QSharedPointer<ZVCandViewNode> candViewNode() const { return m_candViewNode; }
    void setCandViewNode(const QSharedPointer<ZVCandViewNode> &node) { m_candViewNode = node; }
    QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> sourceLoader() const { return m_sourceLoader; }
    void setSourceLoader(const QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> &source) { m_sourceLoader = source; }

    // Selection. An element's index is its position among the window's sub-views (the drawing
    // order; the element list uses the same numbers). Out of range deselects.
    void selectCandiSubViewAtIndex(qint32 index);
    // Selects the view when it is one of the window's sub-views, else deselects.
    void selectCandiSubView(View *view);
    void selectView(View *view);
    // Hides the selection frame (at the zero rect) and forgets the selected index.
    void deselect();
    // The selected element while the selection frame shows; null otherwise.
    View *selectedView() const;
    // The shown selection's index; -1 while nothing is selected.
    qint32 selectedViewIndex() const { return m_selectedViewIndex; }
    void setSelectedViewIndex(qint32 index) { m_selectedViewIndex = index; }
    // Posts kEditorViewSubViewSelected with {"index": index}, the canvas as object.
    void sendSubViewSelectedNotification(qint32 index);

    float zoom() const { return m_zoom; }
    // 1 to 3; keeps the visible centre when the canvas sits in a clip view.
    void setZoom(float zoom);
    // True: the select tool; false: the hand tool (drags pan, nothing is selected).
    bool editable() const { return m_editable; }
    void setEditable(bool editable);

    // The window's offset from the composition mark: (window's left edge - mark's right edge,
    // mark's bottom edge - window's top edge), as the model's "bgNode.cursorOffset".
    Point cursorOffset() const { return m_cursorOffset; }
    // From the model: moves the window (or, while a mark drag is undone, the mark).
    void setCursorOffset(Point offset);
    // From a gesture: stores it and writes it to the model.
    void setOffsetWithoutUpdateUI(Point offset);

    // Geometry.
    void captureCandiSubviewRects();
    // Moves every window sub-view by `offset` from its captured frame (origins truncated);
    // answers the union of the new frames.
    Rect moveAllCandiViewsWithOffset(Point offset);
    // The union of the window's sub-view frames; `touched` (when given and the point is not
    // the zero point) becomes the topmost sub-view holding the point, and is left alone when
    // none does.
    Rect wholeRectAndTouchedView(Point point, View **touched) const;
    // A window rect in the canvas, grown by 15 on every side.
    Rect outerBorderRectFromWholeRect(const Rect &rect) const;
    void sizeAjust();
    void centerAjust();
    void canvasCheck();

    Rect initFrame() const { return m_initFrame; }
    // The smallest canvas at zoom 1 (its scroll view's size).
    void setInitFrame(const Rect &frame) { m_initFrame = frame; }
    Rect pyRect() const { return m_pyRect; }
    Rect candiRect() const { return m_candiRect; }
    Rect contentRect() const { return m_contentRect; }
    ZVCandiEditorSelectedView *antsView() const { return m_antsView; }
    ZVTextView *pinyinMarkLayer() const { return m_pinyinMarkLayer; }
    ZVBorderView *outerBorderLayer() const { return m_outerBorderLayer; }
    ZVBorderView *borderLayer() const { return m_borderLayer; }
    ZVGuideLayer *gudLayer() const { return m_gudLayer.get(); }

    // Selection frame delegate.
    void viewRectDidChanged(View *view, const Rect &rect) override;
    View *touchedViewAtPoint(Point point) override;
    void antsViewTouched() override;

    // Model bindings.
    void addObserversToSkinNode();
    void removeObserversToSkinNode();
    void bindAllAdorningViewProperties();
    void unbindAllAdorningViewProperties();
    void bindAdorningViewProperties(View *view);
    void unbindAdorningViewProperties(View *view);
    void observeValueForKeyPath(const QString &keyPath, QObject *object, const KVChange &change,
                                void *context) override;
    // Writes the alignment code and the paddings (on the side of the alignment) that place
    // `rect` on the background as it stands (none: writes nothing); answers the guide bits:
    // 1 centred across, 2 centred up and down.
    int autoSetPaddingAndAlign(const QSharedPointer<ZVImageLayerNode> &node, const Rect &rect);
    void showGuideLineWithRect(const Rect &rect, int lineType);
    // The candidate text's paddings in the background, from the frames, into the model.
    void updateCandiPadding();
    // The model's candidate paddings applied: the background fitted around the candidate text
    // (never smaller than its picture; a padding that would make it so is raised in the
    // model), or, while a candidate text drag is undone, the text moved in the background.
    void candiPaddingChanged(int side);
    // Reloads a picture view from its node and places it.
    void updateAdoringViewNode(View *view);
    float candiPadding(int side) const { return m_candiPaddings[std::size_t(side)]; }

    // The background picture as the model gives it.
    QString bgViewImageName() const;
    void setBgViewImageName(const QString &name);
    void updateBgImageWithName(const QString &name);
    Rect bgViewCenterRect() const;
    void setBgViewCenterRect(const Rect &rect);
    int bgViewStretchTypeH() const;
    void setBgViewStretchTypeH(int type);
    int bgViewStretchTypeV() const;
    void setBgViewStretchTypeV(int type);

    // Everything shows through the sub-views and layers.
    bool drawsContent() const override { return false; }
    // Events.
    bool acceptsFirstResponder() const override { return true; }
    std::optional<CursorShape> cursorAtPoint(Point point) const override;
    void mouseDown(const MouseEvent &event) override;
    void mouseDragged(const MouseEvent &event) override;
    void mouseUp(const MouseEvent &event) override;
    void mouseMoved(const MouseEvent &event) override;
    void mouseExited(const MouseEvent &event) override;
    // The canvas follows its clip view's size: that is its smallest frame at zoom 1.
    void resizeWithOldSuperviewSize(Size oldSize) override;

private:
    struct Pan
    {
        bool active = false;
        Point location;
        Point origin;
    };

    void setupPinyinMark();
    void setupCandidateWindow();
    Point contentPoint(const MouseEvent &event) const;
    void panDragged(const MouseEvent &event);
    void endPan();
    void hideBorders();
    void undoFinished();
    // Bindings helpers.
    void buildBindPairs();
    void candidateFontChanged(const QVariant &font);
    void canvasFontChanged(const QVariant &font);
    void pageButtonPlacementChanged(View *button);
    void updateAllPicturePositions();
    void defer(View *view);

    ZVCandiEditorSelectedView *m_antsView = nullptr;
    ZVSkinEditorCandiView *m_candiView = nullptr;
    QSharedPointer<ZVCandViewNode> m_candViewNode;
    QSharedPointer<ZVSkinLayoutSourceLoaderProtocol> m_sourceLoader;
    ZVBorderView *m_outerBorderLayer = nullptr;
    ZVBorderView *m_borderLayer = nullptr;
    TrackingAreaPtr m_trackingArea;
    // The window's sub-view frames at the start of a move, one per sub-view.
    QList<Rect> m_capturedCandiSubRects;
    ZVTextView *m_pinyinMarkLayer = nullptr;
    Rect m_capturedPinyinRect;
    Point m_candiBorderTouchedPoint;
    Point m_pinyinTouchedPoint;
    Rect m_pyRect;
    Rect m_candiRect;
    Point m_cursorOffset;
    std::array<float, 4> m_candiPaddings{};
    Rect m_contentRect;
    // Model key path -> canvas key path or handler name.
    QList<QPair<QString, QString>> m_bindPairs;
    QStringList m_adorningKeyPaths;
    QStringList m_selfKeyPaths;
    QStringList m_pageButtonKeyPaths;
    std::shared_ptr<ZVGuideLayer> m_gudLayer;
    qint32 m_selectedViewIndex = -1;
    float m_zoom = 1;
    Rect m_initFrame;
    bool m_editable = true;
    QPointer<QObject> m_touchedObj;
    bool m_setAntsViewAsHidden = false;
    Pan m_pan;
};
