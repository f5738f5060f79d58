#pragma once

#include <QString>

namespace stage::device {

/// The app's private files, each read and written whole as UTF-8 text (no byte-order mark,
/// no line end added). Names are plain file names in one folder; a name holding a path is
/// refused (not there, nothing read, nothing written).
class Storage {
public:
    virtual ~Storage() = default;

    virtual bool exists(const QString& name) const = 0;
    /// The whole file as text; empty when it is missing or unreadable.
    virtual QString readAll(const QString& name) const = 0;
    /// Replaces the file, atomically: true only once the new content is in place; on false
    /// the old content, if any, is still there.
    virtual bool writeAll(const QString& name, const QString& text) = 0;

    /// Whether `name` is a plain file name, without folders.
    static bool isPlainName(const QString& name)
    {
        return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
            && !name.contains(u'\\') && !name.contains(QChar(0));
    }
};

} // namespace stage::device
