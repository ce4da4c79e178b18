/*
 * Edits where a layer sits: an alignment picked on a grid, and four paddings set with steppers. A
 * press on the grid arrives in setMousePoint, which turns it into an alignment code, updates the
 * display and writes to the layer; stepper edits arrive in setPading. Changes to the layer come
 * back through modelChanged, where m_layerAlign and the stepper values serve to filter out what is
 * already shown. setAlign changes only the display, setNodeAlign only the layer.
 */
#include "ZVRelativePositionView.h"

#include "NumberText.h"
#include "ZVAlignmentGrid.h"
#include "ZVAppearancePictures.h"
#include "ZVPaddingKeys.h"
#include "ZVYUp.h"

#include "ui_ZVRelativePositionView.h"

namespace {

const QString kPaddingPrefix = QStringLiteral("imageNode.padding.");
const QString kAlignPath = QStringLiteral("imageNode.align");

} // namespace

ZVRelativePositionView::ZVRelativePositionView(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ZVRelativePositionView>())
{
    m_ui->setupUi(this);
    m_ui->positionBgView->setImage(appearancepictures::imageNamed(QStringLiteral("position_grid")));
    m_ui->positionBgView->setDelegate(this);
    const Image marker = appearancepictures::imageNamed(QStringLiteral("position_marker"));
    m_ui->positionView->setImage(marker);
    // The marker takes its picture's size before the first setAlign, which reads that size to
    // place it.
    m_ui->positionView->resize(int(marker.size().width), int(marker.size().height));
    paddingSteppers().setDelegate(this);
    setAlign(22);
}

ZVRelativePositionView::~ZVRelativePositionView()
{
    // The callback captures this, so it has to be gone before the members are.
    m_observations.clear();
}

void ZVRelativePositionView::setImageNode(const QSharedPointer<ZVImageLayerNode> &node)
{
    // The old layer's observations end before the switch, and the new ones start only after its
    // values are shown, so loading does not trigger modelChanged.
    m_observations.clear();
    kvo::assign(this, "imageNode", m_imageNode, node);
    // Holds the layer's code as it is, before checkAlign, because modelChanged compares it with
    // raw model values.
    m_layerAlign = node ? node->align() : 0;
    setPaddingValue();
    if (!node)
        return;
    m_observations.observe(this, paddingkeys::paths(kPaddingPrefix) << kAlignPath,
                           [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVRelativePositionView::setLayerAlign(qint64 code)
{
    kvo::assign(this, "layerAlign", m_layerAlign, code);
}

void ZVRelativePositionView::modelChanged(const QString &path, const KVChange &change)
{
    const QVariant v = pagevalue::normalized(change.newValue);
    if (pagevalue::isNone(v) || !m_imageNode)
        return;
    if (path == kAlignPath) {
        // setMousePoint stores the new code before writing it to the layer, so its own change
        // shows no difference here and stops.
        if (pagevalue::differs(m_layerAlign, v)) {
            setLayerAlign(v.toLongLong());
            setAlign(alignmentgrid::checkAlign(m_imageNode->align()));
        }
        return;
    }
    // Cutting off the 18 characters of the prefix leaves the padding key that selects the stepper.
    ZVDataControl *stepper = paddingSteppers().stepperOf(path.mid(kPaddingPrefix.size()));
    if (pagevalue::differs(stepper->intValue(), v))
        stepper->setIntValue(v.toLongLong());
}

void ZVRelativePositionView::setPaddingValue()
{
    // Without a padding the steppers keep their last values; the marker is still moved, to code 22
    // when there is no layer.
    if (const QSharedPointer<ZVSkinPadding> padding = m_imageNode ? m_imageNode->padding() : nullptr)
        paddingSteppers().show(*padding);
    setAlign(alignmentgrid::checkAlign(m_imageNode ? m_imageNode->align() : 22));
}

void ZVRelativePositionView::setAlign(qint64 code)
{
    const Rect grid = yup::frameOf(m_ui->positionBgView);
    const Size marker = yup::boundsOf(m_ui->positionView).size;
    const Point offset =
        alignmentgrid::markerOffset(code, yup::boundsOf(m_ui->positionBgView).size, grid.size.height, marker);
    // The offset is relative to the grid, so the grid's origin is added: origin (20, 30) with
    // offset (5, 8) puts the marker at (25, 38).
    yup::setFrame(m_ui->positionView,
                  Rect(grid.origin.x + offset.x, grid.origin.y + offset.y, marker.width, marker.height));
    // Only the paddings of the sides that the alignment anchors to can be edited.
    const alignmentgrid::Sides sides = alignmentgrid::anchoredSides(code);
    setUpEnaled(sides.top);
    setLeftEnaled(sides.left);
    setDownEnaled(sides.bottom);
    setRightEnaled(sides.right);
}

void ZVRelativePositionView::setUpEnaled(bool enabled)
{
    m_ui->upLable->setEnabled(enabled);
    m_ui->topPadding->setControlEnabled(enabled);
}

void ZVRelativePositionView::setDownEnaled(bool enabled)
{
    m_ui->downLable->setEnabled(enabled);
    m_ui->bottomPadding->setControlEnabled(enabled);
}

void ZVRelativePositionView::setLeftEnaled(bool enabled)
{
    m_ui->leftLable->setEnabled(enabled);
    m_ui->leftPadding->setControlEnabled(enabled);
}

void ZVRelativePositionView::setRightEnaled(bool enabled)
{
    m_ui->rightLable->setEnabled(enabled);
    m_ui->rightPadding->setControlEnabled(enabled);
}

void ZVRelativePositionView::setMousePoint(const QVariantMap &point)
{
    if (!m_imageNode)
        return;
    const double x = numtext::floatValue(point.value(QStringLiteral("px")));
    const double y = numtext::floatValue(point.value(QStringLiteral("py")));
    const qint64 code = alignmentgrid::codeForClick(x, y, yup::boundsOf(m_ui->positionBgView).size);
    // A press on the alignment already set ends here, which keeps its paddings from being zeroed.
    if (code == m_imageNode->align())
        return;
    const qint64 aligned = alignmentgrid::checkAlign(code);
    // The stored code must be updated before setNodeAlign, or modelChanged would treat the page's
    // own write as an outside change.
    setLayerAlign(aligned);
    setAlign(aligned);
    reSetPading(aligned);
    setNodeAlign(aligned);
}

// Zeroes the paddings on the sides the new code anchors to, so the layer starts flush with them.
void ZVRelativePositionView::reSetPading(qint64 code)
{
    if (const QSharedPointer<ZVSkinPadding> padding = m_imageNode ? m_imageNode->padding() : nullptr)
        alignmentgrid::zeroAnchoredPaddings(code, *padding);
}

void ZVRelativePositionView::setNodeAlign(qint64 code)
{
    // An invalid code is dropped and the layer keeps its alignment; the check also comes before
    // the narrowing to int.
    if (m_imageNode && alignmentgrid::isValidCode(code))
        m_imageNode->setAlign(int(code));
}

ZVPaddingSteppers ZVRelativePositionView::paddingSteppers() const
{
    // Built anew on each call from the four steppers, so calls on the temporary, such as
    // setDelegate in the constructor, act on the widgets themselves. The order is top, left,
    // bottom, right.
    return {m_ui->topPadding, m_ui->leftPadding, m_ui->bottomPadding, m_ui->rightPadding};
}

// Called for a stepper edit; without a layer or padding the value is shown but written nowhere.
void ZVRelativePositionView::setPading(ZVDataControl *control, qint64 value)
{
    if (const QSharedPointer<ZVSkinPadding> padding = m_imageNode ? m_imageNode->padding() : nullptr)
        paddingSteppers().write(control, value, *padding);
}
