/*
 * Keeps a page of controls and one shadow node in step in both directions. Node to page,
 * handleShadow() and modelChanged() call the show methods, which assign the keys directly and so
 * never write the node back. Page to node, the public setters limit the value, assign the key and
 * then write the node. The setters call one another where keys depend on each other, and their
 * tests for an equal value end those rounds. Observations are tied to the current node and are
 * renewed whenever it is replaced.
 */
#include "ZVShadowAdjustViewController.h"

#include "NibLoading.h"
#include "ZVControlColors.h"
#include "ZVAppearancePictures.h"
#include "ZVControlPictures.h"
#include "ZVUndoManager.h"

#include "ui_ZVShadowAdjustViewController.h"

#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdint>

using controlcolors::rgb255;

namespace {

const QString kRadiusPath = QStringLiteral("_shadowNode.radius");
const QString kOffsetPath = QStringLiteral("_shadowNode.offset");
const QString kAvailablePath = QStringLiteral("_shadowNode.available");
const QString kColorPath = QStringLiteral("_shadowNode.color");

void setTextColor(QWidget *widget, const Color &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color.toQColor());
    palette.setColor(QPalette::Text, color.toQColor());
    widget->setPalette(palette);
}

qint64 percentOf(const Color &color)
{
    // Cuts the fraction off, while the slider is placed by rounding: an alpha of 0.507 gives 50
    // here and 51 on the slider.
    return qint64(std::trunc(color.alphaComponent() * 100));
}

} // namespace

ZVShadowAdjustViewController::ZVShadowAdjustViewController(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::ZVShadowAdjustViewController>())
{
    m_ui->setupUi(this);
    // The controls learn their owner here, before setup() starts their bindings.
    for (ZVBindableView *control : std::initializer_list<ZVBindableView *>{
             m_ui->colorPicker, m_ui->dragAdjuster, m_ui->radius, m_ui->xField, m_ui->yField, m_ui->alphaField})
        control->setOwner(this);
    nib::awake(this);
    setup();
}

ZVShadowAdjustViewController::~ZVShadowAdjustViewController()
{
    // Members are destroyed in reverse order, so the node reference would go before the
    // observations; clearing them first keeps a late report from reaching a half-destroyed page.
    removeObservers();
}

void ZVShadowAdjustViewController::setup()
{
    Ui::ZVShadowAdjustViewController &ui = *m_ui;
    ui.colorPicker->setButtonImage(controlpictures::imageNamed(QStringLiteral("noti_dropdown_normal")));

    ui.dragAdjuster->setBgImg(appearancepictures::imageNamed(QStringLiteral("dragAdjustShadowBackground")));
    ui.dragAdjuster->setShadowPageLook();

    for (ZVTextField *field : {ui.radius, ui.xField, ui.yField}) {
        field->setPlusImage(controlpictures::imageNamed(QStringLiteral("noti_add_normal")));
        field->setPlusAltImage(appearancepictures::imageNamed(QStringLiteral("noti_add_active")));
        field->setMinusImage(controlpictures::imageNamed(QStringLiteral("noti_minus_normal")));
        field->setMinusAltImage(appearancepictures::imageNamed(QStringLiteral("noti_minus_active")));
        field->setType(1);
    }
    ui.alphaField->setHasBtn(false);
    ui.alphaField->setType(1);

    ui.slider->setKnobImage(appearancepictures::imageNamed(QStringLiteral("slider_knob")));
    ui.slider->setBackgroundImage(appearancepictures::imageNamed(QStringLiteral("slider_background")));
    connect(ui.slider, &QSlider::sliderPressed, this, &ZVShadowAdjustViewController::sliderPressed);
    // sliderMoved belongs to a drag, whereas valueChanged also follows setValue(). Listening to
    // the former lets showColor() place an idle slider without that counting as an edit.
    connect(ui.slider, &QSlider::sliderMoved, this, [this](int value) { setAlpha(value); });
    connect(ui.slider, &QSlider::sliderReleased, this, &ZVShadowAdjustViewController::sliderReleased);

    setTextColor(ui.shadowCheck, rgb255(135, 135, 135));
    // clicked comes from the user's click and not from setChecked(), so setAllEnable() can set the
    // box without writing the node.
    connect(ui.shadowCheck, &QCheckBox::clicked, this, &ZVShadowAdjustViewController::shadowCheckClick);

    ui.verticalBarView->setBarImg(appearancepictures::imageNamed(QStringLiteral("shadow_verti_bar")));
    ui.horizontalBarView->setBarImg(appearancepictures::imageNamed(QStringLiteral("shadow_horiz_bar")));

    for (ZVBindableView *control : std::initializer_list<ZVBindableView *>{
             ui.colorPicker, ui.dragAdjuster, ui.radius, ui.xField, ui.yField, ui.alphaField})
        control->startBind();
    // No node has been handed over at this point, so this disables the controls.
    handleShadow();
}

QList<QLabel *> ZVShadowAdjustViewController::captions() const
{
    return {m_ui->colorLabel, m_ui->alphaLabel, m_ui->distanceLabel, m_ui->xLabel, m_ui->yLabel, m_ui->perLabel};
}

void ZVShadowAdjustViewController::setShadowNode(const QSharedPointer<ZVShadowNode> &node)
{
    if (node == m_shadowNode)
        return;
    // The observed paths run through _shadowNode, so the observations are dropped before that
    // property changes and made again once the new node is shown. With a null node the controls
    // are disabled and nothing is observed.
    removeObservers();
    kvo::assign(this, "_shadowNode", m_shadowNode, node);
    handleShadow();
    addObservers();
}

void ZVShadowAdjustViewController::handleShadow()
{
    // Without a node the keys keep the values shown last; only the controls change.
    if (!m_shadowNode) {
        setAllEnable(false);
        return;
    }
    showColor(m_shadowNode->color());
    showRadius(m_shadowNode->radius());
    showOffset(m_shadowNode->offset());
    setAllEnable(m_shadowNode->available());
    // Setting the drag control's centre repaints it but leaves its border state as it was, so it
    // is recomputed here.
    m_ui->dragAdjuster->updateView();
}

void ZVShadowAdjustViewController::showColor(const Color &color)
{
    kvo::assign(this, "shadowColor", m_shadowColor, color);
    kvo::assign(this, "alpha", m_alpha, percentOf(color));
    m_ui->slider->setValue(int(std::lround(color.alphaComponent() * 100)));
}

void ZVShadowAdjustViewController::showRadius(qint64 radius)
{
    kvo::assign(this, "distance", m_distance, radius);
    // The ring is limited even when the model's radius is not: a radius of 20 gives ring 31, while
    // a radius of 80 stays 80 in distance and shows a ring of 70.
    kvo::assign(this, "tmpDistance", m_tmpDistance, std::clamp(radius + kMinRing, kMinRing, kMaxRing));
}

void ZVShadowAdjustViewController::showOffset(const Point &offset)
{
    kvo::assign(this, "centerPoint", m_centerPoint, offset);
    // The number fields get whole values cut toward zero, 12.7 as 12 and -12.7 as -12; centerPoint
    // keeps the fraction.
    kvo::assign(this, "xValue", m_xValue, qint64(std::int32_t(offset.x)));
    kvo::assign(this, "yValue", m_yValue, qint64(std::int32_t(offset.y)));
}

void ZVShadowAdjustViewController::setAllEnable(bool enabled)
{
    const Color caption = enabled ? rgb255(191, 191, 191) : rgb255(82, 84, 84);
    for (QLabel *label : captions())
        setTextColor(label, caption);
    m_ui->shadowCheck->setChecked(enabled);
    m_ui->radius->setEnable(enabled);
    m_ui->xField->setEnable(enabled);
    m_ui->yField->setEnable(enabled);
    m_ui->dragAdjuster->setEnable(enabled);
    m_ui->alphaField->setEnable(enabled);
    m_ui->colorPicker->setEnabled(enabled);
    m_ui->slider->setEnabled(enabled);
}

void ZVShadowAdjustViewController::shadowCheckClick(bool checked)
{
    setAllEnable(checked);
    if (!m_shadowNode)
        return;
    // A picker without a colour leaves the node's own colour untouched.
    if (m_ui->colorPicker->hasColor())
        m_shadowNode->setColor(m_ui->colorPicker->color());
    m_shadowNode->setOffset(m_centerPoint);
    m_shadowNode->setRadius(m_ui->radius->intValue());
    // Written last, so that whoever reacts to the switch finds colour, offset and radius already
    // in place.
    m_shadowNode->setAvailable(checked);
}

void ZVShadowAdjustViewController::setDistance(qint64 value)
{
    if (value < 0 || value == m_distance)
        return;
    // For a value of 80 coming from a radius of 20, 59 is stored and written, and the ring is set
    // to 70. That calls back here with 59, which equals m_distance and ends the round.
    value = std::min(value, kMaxRing - kMinRing);
    kvo::assign(this, "distance", m_distance, value);
    if (m_shadowNode)
        m_shadowNode->setRadius(value);
    setTmpDistance(value + kMinRing);
}

void ZVShadowAdjustViewController::setTmpDistance(qint64 value)
{
    if (value == m_tmpDistance)
        return;
    // Stored limited and reported, so that a ring dragged too far snaps back.
    kvo::assign(this, "tmpDistance", m_tmpDistance, std::clamp(value, kMinRing, kMaxRing));
    // A ring dragged to 90 is kept at 70 and gives radius 59; one dragged to 5 is kept at 11 and
    // gives radius 0.
    setDistance(m_tmpDistance - kMinRing);
}

void ZVShadowAdjustViewController::setXValue(qint64 value)
{
    if (value == m_xValue)
        return;
    kvo::assign(this, "xValue", m_xValue, std::clamp(value, -kMaxOffsetX, kMaxOffsetX));
    // The other coordinate comes from m_centerPoint and not from m_yValue, which has lost the
    // fraction. An x of 200 arrives here as 75.
    setCenterPoint(Point{double(m_xValue), m_centerPoint.y});
}

void ZVShadowAdjustViewController::setYValue(qint64 value)
{
    if (value == m_yValue)
        return;
    kvo::assign(this, "yValue", m_yValue, std::clamp(value, -kMaxOffsetY, kMaxOffsetY));
    // As for x, with the smaller limit: -80 becomes -60, and the x of the centre keeps its
    // fraction.
    setCenterPoint(Point{m_centerPoint.x, double(m_yValue)});
}

void ZVShadowAdjustViewController::setCenterPoint(const Point &point)
{
    if (point == m_centerPoint)
        return;
    // Only a coordinate the edit moved is held to its range; the other stays as the model has it.
    Point held = point;
    // Comparing with the whole-number key shows which coordinate moved. If the model holds x 100
    // and y 10, a drag to (100, 65) gives (100, 60): x still matches its key and is left beyond
    // the limit, y does not and is held.
    if (qint64(std::int32_t(point.x)) != m_xValue)
        held.x = std::clamp(point.x, double(-kMaxOffsetX), double(kMaxOffsetX));
    if (qint64(std::int32_t(point.y)) != m_yValue)
        held.y = std::clamp(point.y, double(-kMaxOffsetY), double(kMaxOffsetY));
    kvo::assign(this, "centerPoint", m_centerPoint, held);
    const qint64 x = qint64(std::int32_t(held.x));
    const qint64 y = qint64(std::int32_t(held.y));
    // Assigned directly and not through setXValue(), which would call back into this method.
    // Coming from setXValue() the key already agrees and is skipped.
    if (x != m_xValue)
        kvo::assign(this, "xValue", m_xValue, x);
    if (y != m_yValue)
        kvo::assign(this, "yValue", m_yValue, y);
    // The node is written after all three keys agree, so the change it reports finds the page
    // already showing these values.
    if (m_shadowNode)
        m_shadowNode->setOffset(m_centerPoint);
}

void ZVShadowAdjustViewController::setAlpha(qint64 value)
{
    // The cast turns a negative number into a huge one, so a single comparison rejects both -1 and
    // 101.
    if (quint64(value) > 100 || value == m_alpha)
        return;
    kvo::assign(this, "alpha", m_alpha, value);
    m_ui->slider->setValue(int(value));
    // The node's colour is preferred as the base, so that only its opacity changes; the page's key
    // serves when there is no node.
    const Color base = m_shadowNode ? m_shadowNode->color() : m_shadowColor;
    // The picker's binding carries the colour on to shadowColor and the node.
    m_ui->colorPicker->setColor(base.withAlpha(value / 100.0));
}

void ZVShadowAdjustViewController::setShadowColor(const Color &color)
{
    if (color == m_shadowColor)
        return;
    kvo::assign(this, "shadowColor", m_shadowColor, color);
    if (m_shadowNode)
        m_shadowNode->setColor(color);
    // With a node, the change it reports runs showColor() too; without one, these two lines are
    // what keeps the slider and the percentage in step with the colour.
    m_ui->slider->setValue(int(std::lround(color.alphaComponent() * 100)));
    kvo::assign(this, "alpha", m_alpha, percentOf(color));
}

void ZVShadowAdjustViewController::sliderPressed()
{
    m_sliderGesture = true;
    // Opens the undo segment that sliderReleased() closes; m_sliderGesture records that one is
    // open.
    ZVUndoManager::sharedUndoManager()->startSegTagObj(this);
}

void ZVShadowAdjustViewController::sliderReleased()
{
    // The final value is applied before the segment is closed, so it belongs to the same undo step
    // as the drag.
    setAlpha(m_ui->slider->value());
    if (m_sliderGesture) {
        m_sliderGesture = false;
        ZVUndoManager::sharedUndoManager()->endSegTagObj(this);
    }
}

void ZVShadowAdjustViewController::addObservers()
{
    if (!m_shadowNode)
        return;
    m_bindDict.observe(this, {kRadiusPath, kOffsetPath, kAvailablePath, kColorPath},
                       [this](const QString &path, const KVChange &change) { modelChanged(path, change); });
}

void ZVShadowAdjustViewController::removeObservers()
{
    m_bindDict.clear();
}

void ZVShadowAdjustViewController::modelChanged(const QString &path, const KVChange &change)
{
    // Reports without a real change are dropped. The new value is then read from the node itself,
    // and only the key group of the reported path is refreshed.
    if (!pagevalue::differs(change.oldValue, change.newValue) || !m_shadowNode)
        return;
    if (path == kColorPath)
        showColor(m_shadowNode->color());
    else if (path == kAvailablePath)
        setAllEnable(m_shadowNode->available());
    else if (path == kOffsetPath)
        showOffset(m_shadowNode->offset());
    else if (path == kRadiusPath)
        showRadius(m_shadowNode->radius());
    // A new offset may bring the cross to an edge or away from it, so the border state is worked
    // out again.
    m_ui->dragAdjuster->updateView();
}
