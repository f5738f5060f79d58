#include "ModuleEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

namespace stage::device {

QString modulePath(const char* fileName, const char* variable)
{
    const QString set = qEnvironmentVariable(variable);
    if (!set.isEmpty())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(fileName));
}

QFunctionPointer moduleEntry(
    const QString& path, const char* entry, const char* what, const QLoggingCategory& category)
{
    static QHash<QString, QFunctionPointer> found;
    const QString key = path + u'#' + QLatin1String(entry);
    if (auto it = found.constFind(key); it != found.constEnd())
        return *it;
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    QFunctionPointer fn = nullptr;
    // Loaded apart from the look-up, so that a module without the entry is told as such and
    // not as Qt's "Unknown error".
    if (!library.load())
        qCWarning(category).noquote()
            << "cannot load" << what << path << "-" << library.errorString();
    else if (!(fn = library.resolve(entry)))
        qCWarning(category).noquote()
            << "cannot load" << what << path << "- it has no entry" << QLatin1String(entry);
    found.insert(key, fn);
    return fn;
}

} // namespace stage::device
