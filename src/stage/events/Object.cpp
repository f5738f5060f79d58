#include "Object.h"

#include <algorithm>

namespace stage {

Object::~Object() = default;

void Object::addEventListener(
    const QString& type, const Object* owner, std::string key, Handler handler)
{
    addListener(type, owner, keyedId(owner, key), std::move(handler));
}

void Object::addListener(const QString& type, const Object* owner, ListenerId id, Handler handler)
{
    auto& list = m_listeners[type];
    std::erase_if(list, [](const auto& l) { return l->owner.expired(); });
    if (std::any_of(list.begin(), list.end(), [&](const auto& l) { return l->id == id; }))
        return;
    list.push_back(std::make_shared<Listener>(
        Listener { std::move(id), owner ? owner->guard() : guard(), std::move(handler) }));
}

void Object::removeEventListener(const QString& type, const ListenerId& id)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return;
    std::erase_if(*it, [&](const auto& l) { return l->id == id; });
}

bool Object::hasEventListener(const QString& type, const ListenerId& id) const
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return false;
    return std::any_of(
        it->begin(), it->end(), [&](const auto& l) { return l->id == id && !l->owner.expired(); });
}

bool Object::hasEventListener(const QString& type) const
{
    auto it = m_listeners.find(type);
    return it != m_listeners.end()
        && std::any_of(it->begin(), it->end(), [](const auto& l) { return !l->owner.expired(); });
}

void Object::runListeners(Event& event)
{
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end())
        return;
    // The snapshot keeps the run order fixed: a listener added now waits for the next
    // dispatch, one removed now still runs, unless its owner has died meanwhile.
    const std::vector<std::shared_ptr<Listener>> snapshot = *it;
    for (const auto& l : snapshot) {
        if (event.immediateStopped())
            return;
        if (l->owner.expired())
            continue;
        event.m_currentTarget = this;
        l->handler(event);
    }
}

bool Object::dispatchEvent(Event& event)
{
    if (!event.m_target)
        event.m_target = this;
    event.m_currentTarget = this;
    runListeners(event);
    return !event.defaultPrevented();
}

void Object::signal(const QString& type)
{
    Event e(type);
    dispatchEvent(e);
}

} // namespace stage
