#pragma once

#include "device/WebView.h"

#include <QStringList>

namespace doubles {

/// A web view that loads nothing: it records what the course asks of it (loads, show, hide,
/// in order) and refuses the addresses the real one refuses. A test may declare the current
/// load failed; the view then shows the offline notice until the next load.
class WebViewDouble : public stage::device::WebView {
public:
    void setViewport(const QRectF& display) override;
    QRectF viewport() const override { return m_viewport; }
    bool load(const QString& address) override;
    QUrl url() const override { return m_url; }
    void show() override;
    void hide() override;
    bool isShown() const override { return m_shown; }

    /// Every call in order: "viewport 0,40 1080x1800", "load <address>", "refused <address>",
    /// "show", "hide".
    const QStringList& log() const { return m_log; }
    /// The accepted addresses, in order.
    const QStringList& loads() const { return m_loads; }
    int showCount() const { return m_shows; }
    int hideCount() const { return m_hides; }

    /// The load under way fails (nothing happens before the first load).
    void failLoad();
    bool showsNotice() const { return m_notice; }

private:
    QRectF m_viewport;
    QUrl m_url;
    bool m_shown = false;
    bool m_notice = false;
    int m_shows = 0;
    int m_hides = 0;
    QStringList m_log;
    QStringList m_loads;
};

} // namespace doubles
