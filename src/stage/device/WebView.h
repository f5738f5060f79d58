#pragma once

#include <QRectF>
#include <QString>
#include <QUrl>

namespace stage::device {

/// An embedded web view: a native overlay above all display content, over a rectangle in
/// display coordinates (physical px). A page makes one at set-up, reuses it for every link
/// and drops it with itself; taking it off the display keeps it for the next link.
///
/// Only http and https addresses load, also along redirects and links inside a page. A load
/// that fails shows a short German notice in the view instead of the engine's own error page;
/// the course is not told (it does not watch the loading).
class WebView {
public:
    virtual ~WebView() = default;

    /// Places the view; it follows at once if shown.
    virtual void setViewport(const QRectF& display) = 0;
    virtual QRectF viewport() const = 0;

    /// Starts loading `address` from its start. Returns false, and loads nothing, when the
    /// address is not an absolute http or https URL.
    virtual bool load(const QString& address) = 0;
    /// The address of the latest accepted load (empty before the first).
    virtual QUrl url() const = 0;

    /// Puts the view on the display above everything, or takes it off.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

    /// Whether the view can show a page at all; a view whose engine is missing cannot, and
    /// its caller should send the address elsewhere. May start the engine.
    virtual bool canShow() { return true; }

    /// Whether an address may be shown: absolute http or https with a host.
    static bool allows(const QUrl& url)
    {
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    }
};

} // namespace stage::device
