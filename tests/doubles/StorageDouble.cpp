#include "StorageDouble.h"

namespace doubles {

bool StorageDouble::exists(const QString& name) const
{
    return isPlainName(name) && m_files.contains(name);
}

QString StorageDouble::readAll(const QString& name) const
{
    return exists(name) ? QString::fromUtf8(m_files.value(name)) : QString();
}

bool StorageDouble::writeAll(const QString& name, const QString& text)
{
    ++m_writes;
    if (m_writesFail || !isPlainName(name))
        return false;
    m_files.insert(name, text.toUtf8());
    return true;
}

} // namespace doubles
