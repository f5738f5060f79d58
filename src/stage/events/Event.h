#pragma once

#include <QPointF>
#include <QString>

namespace stage {

class Object;

/// A string-typed event. The course's own signals carry only their type; pointer, key and
/// gesture events are subclasses with their data.
class Event {
public:
    explicit Event(QString type, bool bubbles = false)
        : m_type(std::move(type))
        , m_bubbles(bubbles)
    {
    }
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const QString& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }

    /// The object the event was dispatched on (for pointer events: the innermost hit).
    Object* target() const { return m_target; }
    /// The object whose listeners run now.
    Object* currentTarget() const { return m_currentTarget; }

    /// Ends the path after the listeners of the current object.
    void stopPropagation() { m_stopped = true; }
    /// Ends the path at once, skipping the current object's remaining listeners.
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    bool propagationStopped() const { return m_stopped; }
    bool immediateStopped() const { return m_stoppedNow; }

    /// Cancels the platform's own action (keys).
    void preventDefault() { m_defaultPrevented = true; }
    bool defaultPrevented() const { return m_defaultPrevented; }

private:
    friend class Object;
    friend class Stage;
    QString m_type;
    bool m_bubbles = false;
    Object* m_target = nullptr;
    Object* m_currentTarget = nullptr;
    bool m_stopped = false;
    bool m_stoppedNow = false;
    bool m_defaultPrevented = false;
};

} // namespace stage
