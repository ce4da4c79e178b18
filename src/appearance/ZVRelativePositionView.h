#pragma once

#include "ZVDataControl.h"
#include "ZVImageLayerNode.h"
#include "ZVPaddingSteppers.h"
#include "ZVPageObservations.h"
#include "ZVPositionBgView.h"

#include <QSharedPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class ZVRelativePositionView;
}

// The "相对位置" tab of the decorative picture and page button pages: the alignment grid with
// its marker and the four padding steppers of one picture layer. A click in a cell aligns the
// layer there (the code is written only when it is one of the nine) and sets the paddings of
// the sides it is anchored to to 0; only the steppers of those sides are enabled. The view
// follows the layer's alignment and paddings by observing them. Each write is its own undo
// step.
class ZVRelativePositionView : public QWidget, public ZVDataControlDelegate, public ZVPositionBgViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QSharedPointer<ZVImageLayerNode> imageNode READ imageNode WRITE setImageNode)
    Q_PROPERTY(qint64 layerAlign READ layerAlign WRITE setLayerAlign)

public:
    explicit ZVRelativePositionView(QWidget *parent = nullptr);
    ~ZVRelativePositionView() override;

    QSharedPointer<ZVImageLayerNode> imageNode() const { return m_imageNode; }
    // Shows and follows another layer (none shows nothing).
    void setImageNode(const QSharedPointer<ZVImageLayerNode> &node);
    qint64 layerAlign() const { return m_layerAlign; }
    void setLayerAlign(qint64 code);

    // The steppers show the layer's paddings, then its alignment is shown.
    void setPaddingValue();
    // Places the marker in the code's cell and enables the steppers of its anchored sides.
    void setAlign(qint64 code);
    void setMousePoint(const QVariantMap &point) override;
    void reSetPading(qint64 code);
    void setNodeAlign(qint64 code);
    // Tags 1 to 4: the top, left, bottom and right padding, held to -1000..1000.
    void setPading(ZVDataControl *control, qint64 value) override;

    void setUpEnaled(bool enabled);
    void setDownEnaled(bool enabled);
    void setLeftEnaled(bool enabled);
    void setRightEnaled(bool enabled);

private:
    void modelChanged(const QString &path, const KVChange &change);
    ZVPaddingSteppers paddingSteppers() const;

    std::unique_ptr<Ui::ZVRelativePositionView> m_ui;
    ZVPageObservations m_observations;
    QSharedPointer<ZVImageLayerNode> m_imageNode;
    qint64 m_layerAlign = 0;
};
