#include "Registry.h"

namespace stage {

Registry& Registry::instance()
{
    static Registry r;
    return r;
}

void Registry::add(const QString& name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

bool Registry::has(const QString& name) const
{
    return m_factories.count(name) != 0;
}

DisplayObjectPtr Registry::create(const QString& name) const
{
    auto it = m_factories.find(name);
    return it == m_factories.end() ? nullptr : it->second();
}

void Registry::clear()
{
    m_factories.clear();
}

} // namespace stage
