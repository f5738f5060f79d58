#pragma once

#include <QLoggingCategory>
#include <QString>

namespace stage::device {

/// A module beside the program: $`variable` when set, else `fileName` in the program's
/// folder.
QString modulePath(const char* fileName, const char* variable);

/// An entry of a module, found by name; the module is loaded at the first call for its path
/// and stays loaded (what it starts keeps threads of its own). Null when the module or the
/// entry cannot be found, said once in `category` as "cannot load `what` `path`" with the
/// reason: the loader's, or that the module has no such entry.
QFunctionPointer moduleEntry(
    const QString& path, const char* entry, const char* what, const QLoggingCategory& category);

} // namespace stage::device
