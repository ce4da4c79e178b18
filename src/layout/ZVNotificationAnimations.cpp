/*
 * Builds the animation group for a notification code and prepares the target's layer for it. The
 * helpers find the layer and frame behind a view or window, make single key-path animations and
 * adjust the layer's anchor, frame and depth. animationGroupByType resets the layer's transform,
 * reads the geometry, lets a switch pick the animations and the group's timing, and wraps them
 * into one group at the end. No state is kept here between calls; what stays behind is on the
 * layer.
 */
#include "ZVNotificationAnimations.h"

#include "BasicAnimation.h"
#include "Layer.h"
#include "Transaction.h"
#include "View.h"
#include "Window.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

const QString kOpacity = QStringLiteral("opacity");
const QString kTransform = QStringLiteral("transform");
const QString kScale = QStringLiteral("transform.scale");
const QString kRotationX = QStringLiteral("transform.rotation.x");
const QString kPosition = QStringLiteral("position");

bool isViewOrWindow(QObject *object)
{
    return qobject_cast<View *>(object) || qobject_cast<Window *>(object);
}

// Null also for a window without a content view. The group is then still built, but no layer is
// prepared.
Layer *layerOf(QObject *object)
{
    if (auto *view = qobject_cast<View *>(object))
        return view->layer();
    if (auto *window = qobject_cast<Window *>(object))
        return window->contentView() ? window->contentView()->layer() : nullptr;
    return nullptr;
}

Rect frameOf(QObject *object)
{
    if (auto *view = qobject_cast<View *>(object))
        return view->frame();
    if (auto *window = qobject_cast<Window *>(object))
        return window->frame();
    return Rect();
}

// Rotation angles are single-precision numbers.
QVariant angle(double radians)
{
    return QVariant(float(radians));
}

QVariant transformValue(const Transform3D &t)
{
    return QVariant::fromValue(t);
}

QVariant pointValue(double x, double y)
{
    return QVariant::fromValue(Point{x, y});
}

// Without a fill the animation keeps its own default. The timing is set even when absent, which
// leaves the pace to the group.
std::shared_ptr<BasicAnimation> basic(const QString &keyPath, const QVariant &from, const QVariant &to,
                                      double duration, std::optional<FillMode> fill = std::nullopt,
                                      std::optional<TimingFunction> timing = std::nullopt)
{
    auto animation = BasicAnimation::withKeyPath(keyPath);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(duration);
    if (fill)
        animation->setFillMode(*fill);
    animation->setTimingFunction(timing);
    return animation;
}

// The layer preparations. Each leaves a missing layer alone.

// The anchor goes to the centre while the frame stays where it is, so that scaling and turning
// happen about the middle of the notification.
void centreInPlace(Layer *layer)
{
    if (!layer)
        return;
    // The frame is read first because moving the anchor leaves the position alone and so shifts
    // the frame. A 200 by 100 layer anchored at its origin corner would jump by (-100, -50);
    // setting the old frame again corrects the position instead.
    const Rect frame = layer->frame();
    layer->setAnchorPoint(Point{0.5, 0.5});
    layer->setFrame(frame);
}

// For exits: the frame comes from the target, so a layer that an earlier animation left elsewhere
// starts from the right place.
void centreOnTarget(Layer *layer, const Rect &targetFrame)
{
    if (!layer)
        return;
    layer->setAnchorPoint(Point{0.5, 0.5});
    layer->setFrame(targetFrame);
}

// Keeps a half-turned layer in front of its siblings.
void raise(Layer *layer, const Rect &targetFrame)
{
    // A layer turning about its centre swings an edge out in depth by up to half its height. A
    // height of 75 gives 37.5, rounded up to 38.
    if (layer)
        layer->setZPosition(std::ceil(targetFrame.size.height * 0.5));
}

} // namespace

std::shared_ptr<AnimationGroup> ZVNotificationAnimations::animationGroupByType(qint64 code, QObject *target,
                                                                              QObject *background, Table table)
{
    if (!isViewOrWindow(target) && !isViewOrWindow(background))
        return {};

    const double d = (code >= 201 && code <= 299) ? 0.75 : 0.5;
    Layer *layer = layerOf(target);

    // The layer changes show at once, whatever transaction the caller is in.
    Transaction::begin();
    Transaction::setDisableActions(true);
    // Commits on each way out, including the early returns for codes without a group, so the
    // transaction begun above is not left open.
    struct Commit
    {
        ~Commit() { Transaction::commit(); }
    } commit;

    if (layer) {
        layer->setContentsGravity(ContentsGravity::Center);
        Transform3D perspective;
        perspective.m34 = kPerspective;
        // The m34 entry gives the turns about the x axis their depth. The transform is set before
        // the layer's frame is read below, because a frame depends on the transform.
        layer->setTransform(perspective);
    }

    const Rect f = frameOf(target);
    // Without a usable background the width is 0, and a slide then starts and ends in the same
    // place.
    const double bw = isViewOrWindow(background) ? frameOf(background).size.width : 0;
    const Size layerSize = layer ? layer->frame().size : Size();
    // The position animations move the layer's centre, so their codes put the anchor there first.
    // An origin of (10, 20) and a 200 by 60 layer give (110, 50).
    const double cx = f.origin.x + layerSize.width / 2;
    const double cy = f.origin.y + layerSize.height / 2;
    const double pi = std::numbers::pi;
    const Transform3D identity;
    const Transform3D slidOut = Transform3D::translation(bw, 0);

    QList<AnimationPtr> animations;
    std::optional<TimingFunction> groupTiming = TimingFunction::easeInEaseOut();
    double groupDuration = d;

    switch (code) {
    case 101:
        if (table == Table::InputMethod)
            return {};
        animations = {basic(kOpacity, 1.0, 1.0, 0, FillMode::Both)};
        groupDuration = 0;
        break;
    // The humming codes fade with 303 and 304, because 301 and 302 have no animation; the banner
    // fades with 201 and 202. From 305 on, the humming pairs 305 to 308 match the other two styles
    // again.
    case 201:
    case 303:
        animations = {basic(kOpacity, 0.0, 1.0, d, FillMode::Both)};
        break;
    case 102:
    case 202:
    case 304:
        animations = {basic(kOpacity, 1.0, 0.0, d, FillMode::Both)};
        break;
    case 103:
    case 203:
        // Starts one background width to the right and ends at the identity: with a background 320
        // wide, the target travels from x + 320 to x.
        animations = {basic(kTransform, transformValue(slidOut), transformValue(identity), d)};
        groupTiming = TimingFunction::easeOut();
        break;
    case 104:
    case 204:
        animations = {basic(kTransform, transformValue(identity), transformValue(slidOut), d)};
        groupTiming = TimingFunction::easeIn();
        break;
    case 105:
    case 205:
    case 305:
        centreInPlace(layer);
        animations = {basic(kScale, 0.0, 1.0, d, FillMode::Both)};
        break;
    case 106:
    case 206:
    case 306:
        centreOnTarget(layer, f);
        animations = {basic(kScale, 1.0, 0.0, d, FillMode::Both)};
        break;
    case 107:
    case 207:
    case 307:
        centreInPlace(layer);
        animations = {basic(kRotationX, angle(-pi), angle(0), d), basic(kOpacity, 0.0, 1.0, d, FillMode::Both)};
        break;
    case 108:
    case 208:
    case 308:
        centreOnTarget(layer, f);
        raise(layer, f);
        animations = {basic(kRotationX, angle(0), angle(-pi), d), basic(kOpacity, 1.0, 0.0, d, FillMode::Both)};
        break;
    case 109:
    case 209:
        centreInPlace(layer);
        animations = {basic(kRotationX, angle(-pi / 2), angle(0), d, std::nullopt, TimingFunction::easeOut()),
                      basic(kPosition, pointValue(cx, cy + 50), pointValue(cx, cy), d, FillMode::Forwards,
                            TimingFunction::easeOut())};
        // Both parts carry their own ease-out curve; a group curve on top would bend the pace a
        // second time.
        groupTiming.reset();
        break;
    case 110:
    case 210:
        centreOnTarget(layer, f);
        animations = {basic(kPosition, pointValue(cx, cy), pointValue(cx + bw, cy), d, FillMode::Forwards),
                      basic(kOpacity, 1.0, 0.0, d, FillMode::Both)};
        groupTiming.reset();
        break;
    case 309:
        centreInPlace(layer);
        animations = {basic(kRotationX, angle(pi / 2), angle(0), d),
                      basic(kScale, 0.8, 1.0, d, FillMode::Forwards, TimingFunction::defaultCurve())};
        break;
    case 310:
        if (layer) {
            // The exit turns about a point in the upper part of the layer.
            layer->setAnchorPoint(Point{0.6, 0.8});
            // Setting the frame after the anchor keeps the layer in place and moves just the
            // pivot: in a 200 by 100 layer it lies at (120, 80) from the frame's origin.
            layer->setFrame(f);
        }
        raise(layer, f);
        animations = {basic(kRotationX, angle(0), angle(pi / 2), d),
                      basic(kScale, 1.0, 0.8, d, FillMode::Forwards, TimingFunction::defaultCurve())};
        break;
    default:
        // 301 and 302 (the humming style without animation) and every unknown code.
        return {};
    }

    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations(animations);
    group->setDuration(groupDuration);
    group->setTimingFunction(groupTiming);
    group->setFillMode(FillMode::Forwards);
    group->setRemovedOnCompletion(false);
    return group;
}
