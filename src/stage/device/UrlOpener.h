#pragma once

#include <QString>

namespace stage::device {

/// Hands an address to the system: web addresses to the browser, mailto: links to the mail
/// client. Nothing comes back: whether the system could open it is its own affair.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    /// `windowName` names the browser window the address is meant for ("_blank" for a new
    /// one); systems that cannot choose a window ignore it.
    virtual void open(const QString& address, const QString& windowName) = 0;
};

} // namespace stage::device
