#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

namespace stage::device {

/// What the device tells about itself. The manufacturer and OS strings come in the form the
/// course reads them in: "<runtime> <platform>" for the manufacturer (so an iOS device's
/// contains "iOS"), and for the OS its name and version, on iOS as in "iPhone OS 7.1.2" or
/// "iOS 7.1", where the major version stands three characters after the first "OS".
class DeviceInfo {
public:
    /// The manufacturer string of the Windows desktop runtime, the one that opens outside
    /// links in the system browser and does not wait for narrations.
    static inline const QString WindowsRuntimeManufacturer = QStringLiteral("Qt Windows");

    virtual ~DeviceInfo() = default;

    virtual QString manufacturer() const = 0;
    /// The operating system's name and version.
    virtual QString os() const = 0;
    /// Whether a touch screen is there: then gestures replace the mouse.
    virtual bool touchSupported() const = 0;
    /// The screen's size in physical pixels.
    virtual QSize screenResolution() const = 0;
    virtual double dpi() const = 0;
    /// The program's heap: memory in use plus memory allocated but free, in bytes.
    virtual std::uint64_t memoryBytes() const = 0;

    bool isIos() const { return manufacturer().contains(u"iOS"); }
    bool isWindowsDesktopRuntime() const { return manufacturer() == WindowsRuntimeManufacturer; }
};

} // namespace stage::device
