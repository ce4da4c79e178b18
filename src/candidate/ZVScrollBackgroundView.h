#pragma once

#include "AttributedString.h"
#include "Color.h"
#include "View.h"

#include <QPointer>

#include <array>

class ZVTextLayer;

// The highlight behind the candidate rows in scroll mode: a rounded fill over the selected row
// and one over the selected candidate, and up to nine cell views of its own (the labels of the
// selected row, drawn over the highlight).
class ZVScrollBackgroundView : public View
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 9;

    explicit ZVScrollBackgroundView(const Rect &frame = Rect());

    Color scrollSelRowHighlightColor() const { return m_scrollSelRowHighlightColor; }
    void setScrollSelRowHighlightColor(const Color &color) { m_scrollSelRowHighlightColor = color; }
    Color scrollSelCandHighlightColor() const { return m_scrollSelCandHighlightColor; }
    void setScrollSelCandHighlightColor(const Color &color) { m_scrollSelCandHighlightColor = color; }
    Rect rowRc() const { return m_rowRc; }
    void setRowRc(const Rect &rect) { m_rowRc = rect; }
    Rect selCandRc() const { return m_selCandRc; }
    void setSelCandRc(const Rect &rect) { m_selCandRc = rect; }
    // This view's frame in the candidate text view; its origin is taken off the cell frames.
    Rect bgFrame() const { return m_bgFrame; }
    void setBgFrame(const Rect &rect) { m_bgFrame = rect; }
    bool currentScrollState() const { return m_currentScrollState; }
    void setCurrentScrollState(bool on) { m_currentScrollState = on; }

    qint64 rowSize() const { return m_rowSize; }
    void setRowSize(qint64 rowSize);

    // The cell view at `index` (0-8; others are ignored), made when missing (type 1), gets the
    // text and the draw offset; `frame` is kept in the candidate text view's coordinates.
    void setTextLayerFrame(const Rect &frame, Point drawOffset, const AttributedString &string,
                           qint64 index);
    // Cell views below rowSize take their frames (less the origin of bgFrame) and show; the
    // others hide.
    void layoutTextLayer();
    // Null for a slot that was never used.
    ZVTextLayer *textLayer(int index) const;
    Rect textLayerRect(int index) const;

    // Only while currentScrollState is on: the row highlight, then the candidate highlight
    // over it, both rounded by 4.
    void drawRect(const Rect &dirtyRect) override;

private:
    Color m_scrollSelRowHighlightColor;
    Color m_scrollSelCandHighlightColor;
    Rect m_rowRc;
    Rect m_selCandRc;
    std::array<QPointer<ZVTextLayer>, kCellCount> m_textLayer;
    std::array<Rect, kCellCount> m_textLayerRect;
    Rect m_bgFrame;
    qint64 m_rowSize = 0;
    bool m_currentScrollState = false;
};
