#pragma once

#include "events/Object.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

class QPainter;

namespace stage {

class Container;
class Stage;

/// A node of the display tree. Held by std::shared_ptr; a container owns its children.
/// Coordinates are layout units, one per physical display pixel, y down, rotation in
/// degrees clockwise.
class DisplayObject : public Object, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleXY(v, v); }
    void setScaleXY(double sx, double sy);
    void setRotation(double degrees);
    /// Never changes `visible`: an object at alpha 0 is still hit.
    void setAlpha(double v);
    /// Hidden objects are neither drawn nor hit, but still count in their container's bounds.
    void setVisible(bool v);

    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }

    Container* parent() const { return m_parent; }
    /// The display root this object is shown under, or null when it is off the tree.
    Stage* stage() const;
    /// Whether this object and all its ancestors are visible.
    bool visibleOnTree() const;

    /// Local space to the parent's space.
    QTransform transform() const;
    /// Local space to display space, through every ancestor.
    QTransform globalTransform() const;
    QPointF localToGlobal(QPointF p) const { return globalTransform().map(p); }
    QPointF globalToLocal(QPointF p) const;

    /// The tight box of this object's content in its own space, for the frame shown now;
    /// nothing for an empty object.
    virtual std::optional<QRectF> localBounds() const = 0;
    /// The axis-aligned box in another object's space (null: display space).
    QRectF getBounds(const DisplayObject* space) const;
    /// The box in the parent's space, own scale and rotation included.
    QRectF boundsInParent() const;

    double width() const { return boundsInParent().width(); }
    double height() const { return boundsInParent().height(); }
    /// Scales so that the box in the parent's space gets this width; the other axis stays.
    /// An empty object keeps its scale; a negative size scales to 0.
    void setWidth(double w);
    void setHeight(double h);

    /// Whether a display point falls on this object's own drawn area (leaves only).
    virtual bool hitsOwnArea(QPointF local) const;
    /// Shapes and pictures hit for their parent; text boxes and containers have no own area.
    virtual bool hasHitArea() const { return false; }

    /// Leaf painting in local coordinates; containers are walked by the renderer.
    virtual void paint(QPainter& painter) const;

    /// A flag for the renderer: keep this subtree as one image while it does not change.
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v);

    /// Renderer bookkeeping for cached images: changes with every change of own content.
    std::uint64_t contentRevision() const { return m_revision; }
    /// Changes with every change in this subtree: content, placement of any descendant,
    /// children added or removed. The same value means the same picture.
    std::uint64_t treeRevision() const { return m_treeRevision; }

protected:
    /// Marks this object's own content changed (its cached image is stale), and its ancestors.
    void contentChanged();
    /// Marks the parent changed: this object moved, turned, faded or was shown or hidden.
    void placementChanged();

private:
    friend class Container;
    QString m_name;
    double m_x = 0, m_y = 0;
    double m_scaleX = 1, m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    std::uint64_t m_revision = 0;
    std::uint64_t m_treeRevision = 0;
    Container* m_parent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace stage
