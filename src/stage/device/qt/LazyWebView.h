#pragma once

#include "device/NativeHost.h"
#include "device/WebView.h"

#include <QString>

#include <memory>

namespace stage::device {

/// The web view the app hands out: it keeps the place, the address and whether it shows, and
/// loads the web view module (the web engine) only when something is to be seen, at the
/// first accepted load or show. A page makes its view at set-up; until a learner opens a
/// page of the web, the engine costs neither start-up time nor memory.
///
/// A module that cannot be loaded is logged under "stage.webview" once; the view then shows
/// nothing, keeps its state and answers `canShow` with false, so the course goes on.
class LazyWebView : public WebView {
public:
    LazyWebView(NativeHost& host, QString modulePath);
    ~LazyWebView() override;

    void setViewport(const QRectF& display) override;
    QRectF viewport() const override { return m_viewport; }
    bool load(const QString& address) override;
    QUrl url() const override { return m_url; }
    void show() override;
    void hide() override;
    bool isShown() const override;
    /// Loads the module if not yet tried: false when it cannot be loaded.
    bool canShow() override { return view() != nullptr; }

    /// Whether the engine's view has been made.
    bool isMade() const { return m_view != nullptr; }

    /// Where the app looks for the module: $COURSE_WEBVIEW_MODULE when set, else
    /// "course-webview.so" beside the program.
    static QString defaultModulePath();

private:
    WebView* view();

    NativeHost& m_host;
    QString m_modulePath;
    QRectF m_viewport;
    QUrl m_url;
    bool m_shown = false;
    std::unique_ptr<WebView> m_view;
};

} // namespace stage::device
