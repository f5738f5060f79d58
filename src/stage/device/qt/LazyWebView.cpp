#include "LazyWebView.h"

#include "ModuleEntry.h"

#include "device/webengine/WebViewModule.h"

#include "StageLog.h"

namespace stage::device {

namespace {
QtMessageHandler g_previousHandler = nullptr;

/// While the module loads, the engine warns that it is started from a plugin and asks for
/// attributes that only matter before the application is made; the module makes up for them
/// before its first view, so that warning is dropped. Everything else is passed on.
void loadingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && message.startsWith(u"Qt WebEngine seems to be initialized from a plugin"))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

/// The module's entry, loaded once per path; null when it cannot be loaded (said once).
MakeWebViewFn entry(const QString& path)
{
    g_previousHandler = qInstallMessageHandler(loadingHandler);
    const auto fn = reinterpret_cast<MakeWebViewFn>(
        moduleEntry(path, WebViewModuleEntry, "the web view module", lcWebView()));
    qInstallMessageHandler(g_previousHandler);
    return fn;
}
} // namespace

LazyWebView::LazyWebView(NativeHost& host, QString modulePath)
    : m_host(host)
    , m_modulePath(std::move(modulePath))
{
}

LazyWebView::~LazyWebView() = default;

QString LazyWebView::defaultModulePath()
{
    return modulePath("course-webview.so", "COURSE_WEBVIEW_MODULE");
}

WebView* LazyWebView::view()
{
    if (m_view)
        return m_view.get();
    const MakeWebViewFn make = entry(m_modulePath);
    if (!make)
        return nullptr;
    m_view.reset(make(&m_host));
    if (m_view)
        m_view->setViewport(m_viewport);
    return m_view.get();
}

void LazyWebView::setViewport(const QRectF& display)
{
    m_viewport = display;
    if (m_view)
        m_view->setViewport(display);
}

bool LazyWebView::load(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!allows(url)) {
        // Refused here, so that a refused address never starts the engine.
        qCDebug(lcWebView) << "refused address with scheme" << url.scheme();
        return false;
    }
    m_url = url;
    if (WebView* v = view())
        v->load(address);
    return true;
}

void LazyWebView::show()
{
    m_shown = true;
    if (WebView* v = view())
        v->show();
}

void LazyWebView::hide()
{
    m_shown = false;
    if (m_view)
        m_view->hide();
}

bool LazyWebView::isShown() const
{
    return m_view ? m_view->isShown() : m_shown;
}

} // namespace stage::device
