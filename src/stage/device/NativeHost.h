#pragma once

#include <QRect>
#include <QRectF>
#include <QtMath>

class QWidget;

namespace stage::device {

/// What the app window offers the native overlays (web view, line edit): the widget they are
/// parented on and its device pixel ratio. The course places everything in physical pixels,
/// while Qt widgets are placed in device-independent ones, so a display rectangle is divided
/// by the ratio on its way to a widget. The host outlives every overlay placed on it.
class NativeHost {
public:
    virtual ~NativeHost() = default;

    /// The widget that native overlays become children of; it covers the whole display.
    virtual QWidget* overlayParent() const = 0;
    /// Physical pixels per widget pixel.
    virtual qreal devicePixelRatio() const = 0;

    /// A display rectangle (physical px) as a widget rectangle. Edges are rounded, not the
    /// size, so that neighbouring rectangles still meet.
    QRect widgetRect(const QRectF& display) const
    {
        const qreal d = ratio();
        const int left = qRound(display.left() / d);
        const int top = qRound(display.top() / d);
        const int right = qRound((display.left() + display.width()) / d);
        const int bottom = qRound((display.top() + display.height()) / d);
        return QRect(left, top, right - left, bottom - top);
    }
    /// A length in physical px (a font size) in widget px, unrounded.
    qreal widgetLength(qreal physical) const { return physical / ratio(); }

private:
    qreal ratio() const
    {
        const qreal d = devicePixelRatio();
        return d > 0 ? d : 1.0;
    }
};

} // namespace stage::device
