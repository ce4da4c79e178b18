#pragma once

#include "Layer.h"

class ZVGuideLayer;
using ZVGuideLayerPtr = std::shared_ptr<ZVGuideLayer>;

// The centre guide lines the canvas shows while a dragged element sits centred on the
// background: bit 1 of the line type draws the vertical centre line (centred across), bit 2
// the horizontal one (centred up and down); 0 draws nothing, 3 both. The 1-point blue lines
// lie on half points (x = trunc(width / 2) + 0.5), so they cover whole pixels.
class ZVGuideLayer : public Layer
{
public:
    static constexpr int kVerticalLine = 1;
    static constexpr int kHorizontalLine = 2;

    static ZVGuideLayerPtr create() { return std::make_shared<ZVGuideLayer>(); }

    int lineType() const { return m_lineType; }
    void setLineType(int type);
    // True: the horizontal line only; false: the vertical line stays, if it was drawn.
    void setHorLine(bool on);
    // True: the vertical line only; false: the horizontal line stays, if it was drawn.
    void setVerLine(bool on);

    void drawInContext(GraphicsContext &context) override;

private:
    int m_lineType = 0;
};
