#include "WebViewDouble.h"

namespace doubles {

void WebViewDouble::setViewport(const QRectF& display)
{
    m_viewport = display;
    m_log << QStringLiteral("viewport %1,%2 %3x%4")
                 .arg(display.x())
                 .arg(display.y())
                 .arg(display.width())
                 .arg(display.height());
}

bool WebViewDouble::load(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!allows(url)) {
        m_log << QStringLiteral("refused ") + address;
        return false;
    }
    m_url = url;
    m_notice = false;
    m_loads << address;
    m_log << QStringLiteral("load ") + address;
    return true;
}

void WebViewDouble::show()
{
    m_shown = true;
    ++m_shows;
    m_log << QStringLiteral("show");
}

void WebViewDouble::hide()
{
    m_shown = false;
    ++m_hides;
    m_log << QStringLiteral("hide");
}

void WebViewDouble::failLoad()
{
    if (!m_url.isEmpty())
        m_notice = true;
}

} // namespace doubles
