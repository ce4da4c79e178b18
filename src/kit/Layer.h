#pragma once

#include "Animation.h"
#include "Color.h"
#include "Geometry.h"
#include "Image.h"
#include "Transform3D.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class GraphicsContext;
class Layer;
class View;
class Window;

using LayerPtr = std::shared_ptr<Layer>;

// How a layer's contents picture is fitted into its bounds: stretched over them, fitted inside
// keeping its aspect and centred, or centred at its own point size.
enum class ContentsGravity { Resize, ResizeAspect, Center };
Q_DECLARE_METATYPE(ContentsGravity)

// Every property of a layer that its animations can change, as one value: a layer's model and
// its presentation (the model with the running animations applied) are both of this type.
struct LayerState
{
    Rect bounds;
    Point position;
    Point anchorPoint{0.5, 0.5};
    double zPosition = 0;
    Transform3D transform;
    Transform3D sublayerTransform;
    bool hidden = false;
    double opacity = 1;
    Image contents;
    ContentsGravity contentsGravity = ContentsGravity::Resize;
    double contentsScale = 1;
    Color backgroundColor = Color::clear();
    double cornerRadius = 0;
    bool masksToBounds = false;
    Color shadowColor = Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    // Values set under other key paths (subclasses of Layer keep their own animatable values here).
    QVariantMap extra;

    // The key paths named after the members ("position", "bounds", "opacity", "contents",
    // "shadowRadius", ...), "transform.scale" (the mean of the transform's three scale factors)
    // and "transform.rotation.x" (radians); any other key path reads and writes `extra`.
    QVariant value(const QString &keyPath) const;
    void setValue(const QString &keyPath, const QVariant &value);

    // The frame in the superlayer's coordinates, without the transform:
    // origin = position - anchorPoint x bounds size.
    Rect frame() const;
};

// A node of the layer tree. Geometry is y up: `position` is where the anchor point (a fraction
// of the bounds, (0.5, 0.5) for a plain layer, (0, 0) for a view's layer) lies in the
// superlayer. A view's layer follows the view (frame, hidden, alpha) and shares one ordered
// sublayer list with plain sublayers: the later one lies in front, zPosition first.
// Plain layers are shared (LayerPtr); the superlayer holds its sublayers, a layer its mask.
class Layer : public std::enable_shared_from_this<Layer>
{
public:
    Layer();
    virtual ~Layer();
    Layer(const Layer &) = delete;
    Layer &operator=(const Layer &) = delete;

    static LayerPtr create() { return std::make_shared<Layer>(); }

    // Model values. Setting one shows at once, or animates inside a Transaction that sets a
    // duration; the presentation follows the animations (presentation()).
    Rect bounds() const { return m_model.bounds; }
    void setBounds(const Rect &bounds);
    Point position() const { return m_model.position; }
    void setPosition(Point position);
    Point anchorPoint() const { return m_model.anchorPoint; }
    // Keeps the position, so the frame moves.
    void setAnchorPoint(Point anchor);
    Rect frame() const { return m_model.frame(); }
    // Sets the bounds size and position = origin + anchorPoint x size.
    void setFrame(const Rect &frame);
    double zPosition() const { return m_model.zPosition; }
    void setZPosition(double z);
    Transform3D transform() const { return m_model.transform; }
    void setTransform(const Transform3D &t);
    // Applied to the sublayers about the anchor point.
    Transform3D sublayerTransform() const { return m_model.sublayerTransform; }
    void setSublayerTransform(const Transform3D &t);

    bool isHidden() const { return m_model.hidden; }
    void setHidden(bool hidden);
    double opacity() const { return m_model.opacity; }
    void setOpacity(double opacity);
    Image contents() const { return m_model.contents; }
    void setContents(const Image &image);
    ContentsGravity contentsGravity() const { return m_model.contentsGravity; }
    void setContentsGravity(ContentsGravity gravity);
    // Kept for callers; pictures carry their own point size, and layers always draw at the
    // target's resolution.
    double contentsScale() const { return m_model.contentsScale; }
    void setContentsScale(double scale);
    // Clear (alpha 0) draws nothing.
    Color backgroundColor() const { return m_model.backgroundColor; }
    void setBackgroundColor(const Color &color);
    // Rounds the background; with masksToBounds also the clip.
    double cornerRadius() const { return m_model.cornerRadius; }
    void setCornerRadius(double radius);
    // Clips contents, sublayers and the shadow to the bounds.
    bool masksToBounds() const { return m_model.masksToBounds; }
    void setMasksToBounds(bool masks);

    // A layer whose alpha, in this layer's coordinates, decides what of this layer and its
    // whole subtree is drawn; nothing is drawn outside the mask's frame.
    LayerPtr mask() const { return m_mask; }
    void setMask(const LayerPtr &mask);

    // A shadow cast by the alpha of this layer and its sublayers, composited, under them:
    // blurred by a Gaussian of sigma radius / 2, moved by the offset (y up on screen, points).
    Color shadowColor() const { return m_model.shadowColor; }
    void setShadowColor(const Color &color);
    double shadowOpacity() const { return m_model.shadowOpacity; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return m_model.shadowRadius; }
    void setShadowRadius(double radius);
    Size shadowOffset() const { return m_model.shadowOffset; }
    void setShadowOffset(Size offset);

    // Any model value by key path (see LayerState::value); setting goes through the setters.
    QVariant valueForKeyPath(const QString &keyPath) const { return m_model.value(keyPath); }
    void setValueForKeyPath(const QString &keyPath, const QVariant &value);
    const LayerState &model() const { return m_model; }

    // The model with the animations applied at the clock's current time.
    LayerState presentation() const;
    QVariant presentationValue(const QString &keyPath) const;

    Layer *superlayer() const { return m_superlayer; }
    QList<LayerPtr> sublayers() const;
    // Adding a layer that has a superlayer moves it. Views' layers are placed by their views:
    // these functions leave them alone.
    void addSublayer(const LayerPtr &layer);
    void insertSublayer(const LayerPtr &layer, int index);
    void insertSublayerBelow(const LayerPtr &layer, const Layer *sibling);
    void insertSublayerAbove(const LayerPtr &layer, const Layer *sibling);
    void removeFromSuperlayer();
    // The view this layer backs; null for a plain layer.
    View *view() const { return m_view; }

    // Keeps a copy under `key` (an empty key: no key), replacing the one there. Animations run
    // in the order they were added; a later one wins for the same property.
    void addAnimation(const Animation &animation, const QString &key = QString());
    void removeAnimation(const QString &key);
    void removeAllAnimations();
    // The layer's own copy (also handed to its stop handler), or null.
    AnimationPtr animationForKey(const QString &key) const;
    QStringList animationKeys() const;
    bool hasAnimations() const { return !m_animations.empty(); }

    // Custom drawing of a subclass, in the layer's bounds coordinates (y up); the default draws
    // nothing.
    virtual void drawInContext(GraphicsContext &context);
    // Asks the window showing this layer to draw again.
    void setNeedsDisplay();

    // The window whose tree holds this layer (through superlayers or as a mask), or null.
    Window *window() const;

protected:
    // Called after any model change.
    virtual void modelChanged(const QString &keyPath);

private:
    friend class View;
    friend class AnimationScheduler;

    struct Running
    {
        AnimationPtr animation;
        QString key;
        double startMs = 0;
        bool finished = false;
    };

    void change(const QString &keyPath, const QVariant &newValue);
    void attach(const LayerPtr &layer, std::size_t index);
    void detachFromSuperlayer();
    int indexOf(const Layer *layer) const;
    const Layer *root() const;
    // Ends the animations due by `nowMs` and calls their handlers.
    void finishDue(qint64 nowMs);
    // When the next running animation ends (-1: none that ends); `running`: any still runs.
    qint64 nextEnd(bool *running) const;
    void dropAnimation(std::size_t index);

    LayerState m_model;
    std::vector<LayerPtr> m_sublayers;
    Layer *m_superlayer = nullptr;
    Layer *m_maskOwner = nullptr;
    LayerPtr m_mask;
    View *m_view = nullptr;
    std::vector<Running> m_animations;
};
