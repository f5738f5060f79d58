#pragma once

#include "display/DisplayObject.h"

#include <QString>

#include <functional>
#include <map>

namespace stage {

/// Makes objects of page and overlay classes from their registered names ("_20100",
/// "_10100"...), with no arguments, artwork bound, on frame 1. The course fills it at one
/// composition point; the artwork library asks it first when a symbol has a class.
class Registry {
public:
    using Factory = std::function<DisplayObjectPtr()>;

    static Registry& instance();

    void add(const QString& name, Factory factory);
    template <class T> void add(const QString& name)
    {
        add(name, [] { return std::make_shared<T>(); });
    }
    bool has(const QString& name) const;
    /// Null for an unknown name.
    DisplayObjectPtr create(const QString& name) const;
    template <class T> std::shared_ptr<T> create(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    void clear();

private:
    std::map<QString, Factory> m_factories;
};

} // namespace stage
