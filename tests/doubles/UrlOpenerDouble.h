#pragma once

#include "device/UrlOpener.h"

#include <QList>

namespace doubles {

/// Records the addresses handed to the system, with their window names; opens nothing.
class UrlOpenerDouble : public stage::device::UrlOpener {
public:
    struct Opened {
        QString address;
        QString windowName;
        bool operator==(const Opened&) const = default;
    };

    void open(const QString& address, const QString& windowName) override
    {
        m_opened.append({ address, windowName });
    }

    const QList<Opened>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    QList<Opened> m_opened;
};

} // namespace doubles
