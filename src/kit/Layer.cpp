/*
 * Stores a layer's properties, runs its animations and links it into the layer tree. Property
 * setters end in change(), which writes the final value to the model at once and, inside a timed
 * transaction, adds an animation that starts from the value on show. presentation() copies the
 * model and applies the animations to the copy, so animating never alters the model. finishDue()
 * and nextEnd() serve the scheduler that addAnimation() registers the layer with. Ownership runs
 * down the tree through shared pointers, while superlayer and mask owner are plain back pointers
 * that must be updated together with the owning side.
 */
#include "Layer.h"

#include "AnimationScheduler.h"
#include "BasicAnimation.h"
#include "Clock.h"
#include "MainQueue.h"
#include "Transaction.h"
#include "View.h"
#include "Window.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// LayerState::value() and setValue() both branch on these keys. A member without a branch in both
// would have its value read from or stored in `extra` instead.
const QString kPosition = QStringLiteral("position");
const QString kBounds = QStringLiteral("bounds");
const QString kAnchorPoint = QStringLiteral("anchorPoint");
const QString kZPosition = QStringLiteral("zPosition");
const QString kTransform = QStringLiteral("transform");
const QString kTransformScale = QStringLiteral("transform.scale");
const QString kTransformRotationX = QStringLiteral("transform.rotation.x");
const QString kSublayerTransform = QStringLiteral("sublayerTransform");
const QString kHidden = QStringLiteral("hidden");
const QString kOpacity = QStringLiteral("opacity");
const QString kContents = QStringLiteral("contents");
const QString kContentsGravity = QStringLiteral("contentsGravity");
const QString kContentsScale = QStringLiteral("contentsScale");
const QString kBackgroundColor = QStringLiteral("backgroundColor");
const QString kCornerRadius = QStringLiteral("cornerRadius");
const QString kMasksToBounds = QStringLiteral("masksToBounds");
const QString kShadowColor = QStringLiteral("shadowColor");
const QString kShadowOpacity = QStringLiteral("shadowOpacity");
const QString kShadowRadius = QStringLiteral("shadowRadius");
const QString kShadowOffset = QStringLiteral("shadowOffset");

// The properties that animate implicitly inside a transaction with a duration.
bool isImplicitlyAnimatable(const QString &key)
{
    // Any other key jumps to its new value even inside a transaction, including "transform.scale"
    // and "transform.rotation.x", although "transform" itself animates.
    static const QSet<QString> keys = {kPosition, kBounds, kOpacity, kTransform, kShadowRadius,
                                       kShadowOffset, kShadowOpacity, kBackgroundColor,
                                       kCornerRadius};
    return keys.contains(key);
}

// Writes animated values into a presentation; sub-key paths of the transform work on its
// parts, kept between writes so that a scale of 0 does not lose the rotation or perspective.
class PresentationTarget : public AnimationTarget
{
public:
    // Both states are held by reference and must outlive the target.
    PresentationTarget(const LayerState &model, LayerState &out) : m_model(model), m_out(out) {}

    // Answers from the model, not from the output being built, so values written by earlier
    // animations do not show here.
    QVariant modelValue(const QString &keyPath) const override { return m_model.value(keyPath); }

    void setPresentationValue(const QString &keyPath, const QVariant &value) override
    {
        if (keyPath == kTransformScale || keyPath == kTransformRotationX) {
            // The parts are taken from the output on the first sub-key write, so they include a
            // whole transform written by an earlier animation.
            if (!m_parts)
                m_parts = TransformParts::of(m_out.transform);
            const double v = value.toDouble();
            if (keyPath == kTransformScale)
                m_parts->scaleX = m_parts->scaleY = m_parts->scaleZ = v;
            else
                m_parts->rotationX = v;
            m_out.transform = m_parts->compose();
            return;
        }
        // A whole new transform makes the kept parts stale. Without the reset, a later scale write
        // would bring back the old rotation.
        if (keyPath == kTransform)
            m_parts.reset();
        m_out.setValue(keyPath, value);
    }

private:
    const LayerState &m_model;
    LayerState &m_out;
    std::optional<TransformParts> m_parts;
};

} // namespace

// Builds the variant afresh on each call; an unknown key missing from `extra` gives an invalid
// variant.
QVariant LayerState::value(const QString &k) const
{
    if (k == kPosition)
        return QVariant::fromValue(position);
    if (k == kBounds)
        return QVariant::fromValue(bounds);
    if (k == kAnchorPoint)
        return QVariant::fromValue(anchorPoint);
    if (k == kZPosition)
        return zPosition;
    if (k == kTransform)
        return QVariant::fromValue(transform);
    // Scales of 1, 1 and 4 read as 2. Writing that 2 back sets all three factors to 2, so an
    // uneven scale does not survive a read and write.
    if (k == kTransformScale) {
        const TransformParts p = TransformParts::of(transform);
        return (p.scaleX + p.scaleY + p.scaleZ) / 3;
    }
    if (k == kTransformRotationX)
        return TransformParts::of(transform).rotationX;
    if (k == kSublayerTransform)
        return QVariant::fromValue(sublayerTransform);
    if (k == kHidden)
        return hidden;
    if (k == kOpacity)
        return opacity;
    // A null picture reads as an invalid variant, which setValue() turns back into a
    // default-constructed Image.
    if (k == kContents)
        return contents.isNull() ? QVariant() : QVariant::fromValue(contents);
    if (k == kContentsGravity)
        return QVariant::fromValue(contentsGravity);
    if (k == kContentsScale)
        return contentsScale;
    if (k == kBackgroundColor)
        return QVariant::fromValue(backgroundColor);
    if (k == kCornerRadius)
        return cornerRadius;
    if (k == kMasksToBounds)
        return masksToBounds;
    if (k == kShadowColor)
        return QVariant::fromValue(shadowColor);
    if (k == kShadowOpacity)
        return shadowOpacity;
    if (k == kShadowRadius)
        return shadowRadius;
    if (k == kShadowOffset)
        return QVariant::fromValue(shadowOffset);
    return extra.value(k);
}

// Only stores: no redraw, no modelChanged() and no animation, which are change()'s work. A variant
// that cannot be converted stores the type's default, so an invalid one sets the opacity to 0.
void LayerState::setValue(const QString &k, const QVariant &v)
{
    if (k == kPosition)
        position = v.value<Point>();
    else if (k == kBounds)
        bounds = v.value<Rect>();
    else if (k == kAnchorPoint)
        anchorPoint = v.value<Point>();
    else if (k == kZPosition)
        zPosition = v.toDouble();
    else if (k == kTransform)
        transform = v.value<Transform3D>();
    else if (k == kTransformScale || k == kTransformRotationX) {
        // Splits the current matrix and composes it again on each write; unlike in
        // PresentationTarget, no parts are kept between calls.
        TransformParts p = TransformParts::of(transform);
        if (k == kTransformScale)
            p.scaleX = p.scaleY = p.scaleZ = v.toDouble();
        else
            p.rotationX = v.toDouble();
        transform = p.compose();
    } else if (k == kSublayerTransform)
        sublayerTransform = v.value<Transform3D>();
    else if (k == kHidden)
        hidden = v.toBool();
    else if (k == kOpacity)
        opacity = v.toDouble();
    else if (k == kContents)
        contents = v.value<Image>();
    else if (k == kContentsGravity)
        contentsGravity = v.value<ContentsGravity>();
    else if (k == kContentsScale)
        contentsScale = v.toDouble();
    else if (k == kBackgroundColor)
        backgroundColor = v.value<Color>();
    else if (k == kCornerRadius)
        cornerRadius = v.toDouble();
    else if (k == kMasksToBounds)
        masksToBounds = v.toBool();
    else if (k == kShadowColor)
        shadowColor = v.value<Color>();
    else if (k == kShadowOpacity)
        shadowOpacity = v.toDouble();
    else if (k == kShadowRadius)
        shadowRadius = v.toDouble();
    else if (k == kShadowOffset)
        shadowOffset = v.value<Size>();
    else
        extra.insert(k, v);
}

Rect LayerState::frame() const
{
    const Size s = bounds.size;
    // Position (50, 40), anchor (0.5, 0.5) and size 20 x 10 give the origin (40, 35). The bounds
    // origin plays no part.
    return Rect(position.x - anchorPoint.x * s.width, position.y - anchorPoint.y * s.height,
                s.width, s.height);
}

Layer::Layer() = default;

Layer::~Layer()
{
    // The scheduler was given a plain pointer to this layer, so it has to forget it before the
    // memory goes. Animations still running are discarded here without a call to their stop
    // handlers.
    AnimationScheduler::instance().unwatch(this);
    // Sublayers and the mask may live on through other shared pointers, so their back pointers
    // must not keep pointing here.
    for (const LayerPtr &sub : m_sublayers)
        sub->m_superlayer = nullptr;
    if (m_mask)
        m_mask->m_maskOwner = nullptr;
}

// Does not compare old and new values: setting an equal value still notifies and redraws.
void Layer::change(const QString &keyPath, const QVariant &newValue)
{
    const double duration = Transaction::implicitDuration();
    if (duration > 0 && isImplicitlyAnimatable(keyPath)) {
        BasicAnimation implicit(keyPath);
        // Must be read before the model is written: with nothing animating, the presentation
        // equals the model and would already give the new value. If a fade from 1 to 0 stands at
        // 0.5 and the opacity is set to 1, the new animation runs from 0.5 to 1.
        implicit.setFromValue(presentationValue(keyPath));
        implicit.setToValue(newValue);
        implicit.setDuration(duration);
        implicit.setTimingFunction(Transaction::animationTimingFunction());
        m_model.setValue(keyPath, newValue);
        // Using the key path as the key makes a second change of a property replace its first
        // implicit animation instead of piling up.
        addAnimation(implicit, keyPath);
    } else {
        // An animation already running on this property is left alone and goes on covering the new
        // model value until it ends or is removed.
        m_model.setValue(keyPath, newValue);
    }
    // Runs after the write on both paths, so an override that reads the model sees the new value.
    modelChanged(keyPath);
    setNeedsDisplay();
}

void Layer::modelChanged(const QString &) {}

void Layer::setBounds(const Rect &bounds) { change(kBounds, QVariant::fromValue(bounds)); }
void Layer::setPosition(Point position) { change(kPosition, QVariant::fromValue(position)); }
void Layer::setAnchorPoint(Point anchor) { change(kAnchorPoint, QVariant::fromValue(anchor)); }

void Layer::setFrame(const Rect &frame)
{
    // The frame (10, 20, 100, 40) with anchor (0.5, 0.5) gives position (60, 40). Bounds and
    // position are two separate changes, so modelChanged() runs twice and a timed transaction
    // starts two animations.
    const Point a = m_model.anchorPoint;
    setBounds(Rect(m_model.bounds.origin, frame.size));
    setPosition(Point{frame.origin.x + a.x * frame.size.width,
                      frame.origin.y + a.y * frame.size.height});
}

void Layer::setZPosition(double z) { change(kZPosition, z); }
void Layer::setTransform(const Transform3D &t) { change(kTransform, QVariant::fromValue(t)); }
void Layer::setSublayerTransform(const Transform3D &t)
{
    change(kSublayerTransform, QVariant::fromValue(t));
}
void Layer::setHidden(bool hidden) { change(kHidden, hidden); }
void Layer::setOpacity(double opacity) { change(kOpacity, opacity); }
void Layer::setContents(const Image &image) { change(kContents, QVariant::fromValue(image)); }
void Layer::setContentsGravity(ContentsGravity g) { change(kContentsGravity, QVariant::fromValue(g)); }
void Layer::setContentsScale(double scale) { change(kContentsScale, scale); }
void Layer::setBackgroundColor(const Color &c) { change(kBackgroundColor, QVariant::fromValue(c)); }
void Layer::setCornerRadius(double radius) { change(kCornerRadius, radius); }
void Layer::setMasksToBounds(bool masks) { change(kMasksToBounds, masks); }
void Layer::setShadowColor(const Color &c) { change(kShadowColor, QVariant::fromValue(c)); }
void Layer::setShadowOpacity(double opacity) { change(kShadowOpacity, opacity); }
void Layer::setShadowRadius(double radius) { change(kShadowRadius, radius); }
void Layer::setShadowOffset(Size offset) { change(kShadowOffset, QVariant::fromValue(offset)); }

void Layer::setValueForKeyPath(const QString &keyPath, const QVariant &value)
{
    change(keyPath, value);
}

void Layer::setMask(const LayerPtr &mask)
{
    if (mask == m_mask || mask.get() == this)
        return;
    if (m_mask)
        m_mask->m_maskOwner = nullptr;
    if (mask) {
        if (mask->m_view)
            return;
        // A layer hangs in one place at a time, under a superlayer or as a mask, so it leaves its
        // old place before this layer becomes its owner. root() relies on this when it picks the
        // way up.
        mask->removeFromSuperlayer();
        if (mask->m_maskOwner)
            mask->m_maskOwner->setMask(nullptr);
        mask->m_maskOwner = this;
    }
    m_mask = mask;
    setNeedsDisplay();
}

LayerState Layer::presentation() const
{
    LayerState out = m_model;
    if (m_animations.empty())
        return out;
    // The clock is read once so that all animations are sampled at the same instant.
    const double now = double(Clock::nowMs());
    PresentationTarget target(m_model, out);
    // A start of 1000 ms seen at 1250 ms gives 0.25 s; a start still ahead gives a negative time.
    // Finished animations that were kept are applied too.
    for (const Running &r : m_animations)
        r.animation->apply((now - r.startMs) / 1000.0, target);
    return out;
}

QVariant Layer::presentationValue(const QString &keyPath) const
{
    // Works out the whole presentation for one value; a caller that needs several should take
    // presentation() once.
    return presentation().value(keyPath);
}

QList<LayerPtr> Layer::sublayers() const
{
    // The caller gets its own list of shared pointers, so it can change the tree while looping
    // over it.
    return QList<LayerPtr>(m_sublayers.begin(), m_sublayers.end());
}

int Layer::indexOf(const Layer *layer) const
{
    for (std::size_t i = 0; i < m_sublayers.size(); ++i)
        if (m_sublayers[i].get() == layer)
            return int(i);
    return -1;
}

void Layer::attach(const LayerPtr &layer, std::size_t index)
{
    if (!layer || layer.get() == this)
        return;
    for (const Layer *l = this; l; l = l->m_superlayer)
        if (l == layer.get())
            return; // would make a cycle
    // Keeps the layer alive while it is between places: clearing the mask, the erase and the
    // detach each drop a reference that could be the last.
    const LayerPtr keep = layer;
    if (layer->m_maskOwner)
        layer->m_maskOwner->setMask(nullptr);
    if (layer->m_superlayer == this) {
        // The index counts places before the removal. Moving A to index 2 in A B C leaves B C, so
        // the index drops to 1 and the result is B A C.
        const int old = indexOf(layer.get());
        m_sublayers.erase(m_sublayers.begin() + old);
        if (std::size_t(old) < index)
            --index;
    } else {
        layer->detachFromSuperlayer();
    }
    // Clamped only after the removal, when the list has its final length; an index past the end
    // appends.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + std::ptrdiff_t(index), layer);
    layer->m_superlayer = this;
    setNeedsDisplay();
}

void Layer::detachFromSuperlayer()
{
    Layer *super = m_superlayer;
    if (!super)
        return;
    super->setNeedsDisplay();
    const int i = super->indexOf(this);
    // Cleared before the erase, because no member may be touched after it.
    m_superlayer = nullptr;
    if (i >= 0)
        super->m_sublayers.erase(super->m_sublayers.begin() + i); // may destroy this
}

void Layer::addSublayer(const LayerPtr &layer)
{
    if (layer && !layer->m_view)
        attach(layer, m_sublayers.size());
}

void Layer::insertSublayer(const LayerPtr &layer, int index)
{
    // A negative index means the back. Unclamped, it would turn into a huge unsigned number and
    // attach() would put the layer in front.
    if (layer && !layer->m_view)
        attach(layer, std::size_t(std::max(0, index)));
}

void Layer::insertSublayerBelow(const LayerPtr &layer, const Layer *sibling)
{
    // An unknown or null sibling sends the layer to the back here, and to the front in
    // insertSublayerAbove(). Naming the layer itself as its sibling leaves it where it is.
    const int i = indexOf(sibling);
    if (layer && !layer->m_view)
        attach(layer, i < 0 ? 0 : std::size_t(i));
}

void Layer::insertSublayerAbove(const LayerPtr &layer, const Layer *sibling)
{
    const int i = indexOf(sibling);
    if (layer && !layer->m_view)
        attach(layer, i < 0 ? m_sublayers.size() : std::size_t(i) + 1);
}

void Layer::removeFromSuperlayer()
{
    // Does nothing for a mask, which has an owner but no superlayer.
    if (!m_view)
        detachFromSuperlayer();
}

void Layer::addAnimation(const Animation &animation, const QString &key)
{
    // The replaced animation, if unfinished, has its stop handler queued with false. Animations
    // without a key are not replaced and can pile up.
    if (!key.isEmpty())
        removeAnimation(key);
    Running r;
    // The copy lets callers pass a local object, as change() does.
    r.animation = animation.clone();
    r.key = key;
    // A begin time is in seconds on the clock's own scale, so 2.5 becomes 2500 ms; zero or less
    // means now.
    r.startMs = animation.beginTime() > 0 ? animation.beginTime() * 1000.0 : double(Clock::nowMs());
    m_animations.push_back(std::move(r));
    AnimationScheduler::instance().watch(this);
    setNeedsDisplay();
}

void Layer::dropAnimation(std::size_t index)
{
    Running r = std::move(m_animations[index]);
    m_animations.erase(m_animations.begin() + std::ptrdiff_t(index));
    // A finished animation has already been reported by finishDue(), so only an interrupted one is
    // told, with false. The handler goes through the main queue rather than running in the middle
    // of a change, and it captures the animation but not the layer, which may be gone by then.
    if (!r.finished && r.animation->didStop()) {
        AnimationPtr animation = r.animation;
        mainqueue::async([animation] { animation->didStop()(*animation, false); });
    }
    setNeedsDisplay();
}

void Layer::removeAnimation(const QString &key)
{
    // Stopping at the first match is enough for a real key, since addAnimation() keeps those
    // unique. An empty key removes the oldest animation without a key.
    for (std::size_t i = 0; i < m_animations.size(); ++i) {
        if (m_animations[i].key == key) {
            dropAnimation(i);
            return;
        }
    }
}

void Layer::removeAllAnimations()
{
    // Works from the end, so no remaining entry has to move; interrupted animations are queued
    // last added first.
    while (!m_animations.empty())
        dropAnimation(m_animations.size() - 1);
}

AnimationPtr Layer::animationForKey(const QString &key) const
{
    // Without this check an empty key would match the first animation that has none.
    if (key.isEmpty())
        return nullptr;
    for (const Running &r : m_animations)
        if (r.key == key)
            return r.animation;
    return nullptr;
}

QStringList Layer::animationKeys() const
{
    QStringList keys;
    for (const Running &r : m_animations)
        if (!r.key.isEmpty())
            keys.append(r.key);
    return keys;
}

void Layer::finishDue(qint64 nowMs)
{
    std::vector<AnimationPtr> ended;
    for (std::size_t i = 0; i < m_animations.size();) {
        Running &r = m_animations[i];
        const double active = r.animation->activeDuration();
        // An animation is due exactly at its end: started at 1000 ms and active for 0.25 s, it
        // ends when nowMs is 1250. The finished flag keeps a retained animation from being
        // reported twice.
        if (r.finished || std::isinf(active) || (double(nowMs) - r.startMs) / 1000.0 < active) {
            ++i;
            continue;
        }
        // `r` refers into the vector and is invalid after the erase, so the flag is set and the
        // animation saved in `ended` first. The index stays put after an erase because the next
        // entry slides into it.
        r.finished = true;
        ended.push_back(r.animation);
        if (r.animation->isRemovedOnCompletion())
            m_animations.erase(m_animations.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    if (ended.empty())
        return;
    // Asked for before the handlers, while the layer still exists.
    setNeedsDisplay();
    // Handlers run last: they may add or remove animations of this layer, or destroy it.
    for (const AnimationPtr &a : ended)
        if (a->didStop())
            a->didStop()(*a, true);
}

qint64 Layer::nextEnd(bool *running) const
{
    *running = false;
    // `running` must not be null. An endless animation sets it to true but adds no end time, so
    // true together with -1 is possible.
    qint64 next = -1;
    for (const Running &r : m_animations) {
        if (r.finished)
            continue;
        *running = true;
        const double active = r.animation->activeDuration();
        if (std::isinf(active))
            continue;
        // Rounded up so that finishDue() called at this time finds the animation due: 1000 ms plus
        // 10.5 ms gives 1011, while at 1010 it would still be running.
        const qint64 end = qint64(std::ceil(r.startMs + active * 1000.0));
        next = next < 0 ? end : std::min(next, end);
    }
    return next;
}

void Layer::drawInContext(GraphicsContext &) {}

const Layer *Layer::root() const
{
    // Climbs through mask owners as well as superlayers, so a layer deep inside a mask still
    // reaches the tree it affects.
    const Layer *l = this;
    for (;;) {
        if (l->m_superlayer)
            l = l->m_superlayer;
        else if (l->m_maskOwner)
            l = l->m_maskOwner;
        else
            return l;
    }
}

Window *Layer::window() const
{
    const Layer *r = root();
    // Only a root that backs a view can lead to a window; a tree of plain layers gives null.
    return r->m_view ? r->m_view->window() : nullptr;
}

void Layer::setNeedsDisplay()
{
    // Without a window the request is dropped, not remembered.
    if (Window *w = window())
        w->setNeedsRedraw();
}
