#include "QtUrlOpener.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QUrl>

namespace stage::device {

Q_LOGGING_CATEGORY(lcUrlOpener, "stage.urlopener", QtWarningMsg)

void QtUrlOpener::open(const QString& address, const QString& windowName)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        qCWarning(lcUrlOpener) << "not an address:" << address;
        return;
    }
    qCDebug(lcUrlOpener) << "opening" << url << "for window" << windowName;
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcUrlOpener) << "the system could not open" << url;
}

} // namespace stage::device
