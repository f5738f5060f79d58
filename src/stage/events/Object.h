#pragma once

#include "Event.h"
#include "Lifetime.h"

#include <QHash>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace stage {

/// Who listens: an owner object and a key. Adding a listener twice under one identity
/// registers it once; removal and the "is it registered?" query find it by the same identity.
struct ListenerId {
    const void* owner = nullptr;
    std::string key;
    bool operator==(const ListenerId&) const = default;
};

/// The identity of a member-function handler: its object and the function itself.
template <class O, class F> ListenerId listenerId(const O* owner, F fn)
{
    static_assert(std::is_member_function_pointer_v<F>);
    std::string key(sizeof(F), '\0');
    std::memcpy(key.data(), &fn, sizeof(F));
    return { static_cast<const void*>(owner), "m:" + key };
}

/// The base of everything that sends or hears events: pages, widgets, the narration, the
/// index model. Dispatch is synchronous and re-entrant; listeners run in registration order
/// from a snapshot taken when the dispatch starts, and never after their owner has died.
class Object {
public:
    using Handler = std::function<void(Event&)>;

    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Expires when this object is destroyed.
    Guard guard() const { return m_lifetime.guard(); }

    void addEventListener(
        const QString& type, const Object* owner, std::string key, Handler handler);
    void removeEventListener(const QString& type, const Object* owner, const std::string& key)
    {
        removeEventListener(type, keyedId(owner, key));
    }
    bool hasEventListener(const QString& type, const Object* owner, const std::string& key) const
    {
        return hasEventListener(type, keyedId(owner, key));
    }
    void removeEventListener(const QString& type, const ListenerId& id);
    bool hasEventListener(const QString& type, const ListenerId& id) const;
    bool hasEventListener(const QString& type) const;

    /// Member-function listener: `page->on("ARRANGE_STAGE", this, &Page::stageArrange)`.
    /// The handler takes the event type it expects; other event classes are not passed to it.
    template <class O, class E> void on(const QString& type, O* owner, void (O::*fn)(E&))
    {
        static_assert(std::is_base_of_v<Object, O>);
        ListenerId id = listenerId(owner, fn);
        addListener(type, owner, std::move(id), [owner, fn](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (owner->*fn)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                (owner->*fn)(*typed);
            }
        });
    }
    template <class O, class E> void off(const QString& type, O* owner, void (O::*fn)(E&))
    {
        removeEventListener(type, listenerId(owner, fn));
    }
    template <class O, class E>
    bool hasListener(const QString& type, O* owner, void (O::*fn)(E&)) const
    {
        return hasEventListener(type, listenerId(owner, fn));
    }

    /// Runs every listener of the event's type on this object before it returns. Sets the
    /// target (if none yet) and the current target. Returns false if the default was prevented.
    bool dispatchEvent(Event& event);
    /// Shorthand for a plain signal that carries only its type.
    void signal(const QString& type);

protected:
    /// Runs this object's own listeners as the current target; used for bubbling paths.
    void runListeners(Event& event);
    /// Ends every guard this object gave out; subclasses whose members others observe
    /// may call it first thing in their destructor.
    void endLifetime() { m_lifetime.end(); }

private:
    friend class Stage;
    struct Listener {
        ListenerId id;
        Guard owner;
        Handler handler;
    };
    void addListener(const QString& type, const Object* owner, ListenerId id, Handler handler);
    static ListenerId keyedId(const Object* owner, const std::string& key)
    {
        return { owner, "k:" + key };
    }

    Lifetime m_lifetime;
    QHash<QString, std::vector<std::shared_ptr<Listener>>> m_listeners;
};

} // namespace stage
