#pragma once

#include "device/Storage.h"

#include <QByteArray>
#include <QMap>

namespace doubles {

/// App-private files in memory, kept as the bytes a real write would leave. Writes can be
/// made to fail, as on a full or read-only disk: they then report false and keep the old
/// content.
class StorageDouble : public stage::device::Storage {
public:
    bool exists(const QString& name) const override;
    QString readAll(const QString& name) const override;
    bool writeAll(const QString& name, const QString& text) override;

    void setWritesFail(bool fail) { m_writesFail = fail; }
    /// Puts a file in place as if written earlier, byte for byte.
    void setBytes(const QString& name, const QByteArray& bytes) { m_files.insert(name, bytes); }
    QByteArray bytes(const QString& name) const { return m_files.value(name); }
    void remove(const QString& name) { m_files.remove(name); }
    /// Writes asked for, failed ones included.
    int writeCount() const { return m_writes; }

private:
    QMap<QString, QByteArray> m_files;
    bool m_writesFail = false;
    int m_writes = 0;
};

} // namespace doubles
