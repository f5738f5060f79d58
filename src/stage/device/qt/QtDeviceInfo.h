#pragma once

#include "device/DeviceInfo.h"

namespace stage::device {

/// The device as Qt sees it. The manufacturer is "Qt " and the platform ("Qt iOS",
/// "Qt Android", "Qt Linux"); on Windows it is the Windows desktop runtime's. The OS string
/// is QSysInfo's pretty product name ("iOS 7.1", "Debian GNU/Linux 12 (bookworm)"). The
/// screen is the primary one; the memory is glibc's heap (0 where there is no glibc).
/// Needs a QGuiApplication.
class QtDeviceInfo : public DeviceInfo {
public:
    QString manufacturer() const override;
    QString os() const override;
    bool touchSupported() const override;
    QSize screenResolution() const override;
    double dpi() const override;
    std::uint64_t memoryBytes() const override;

    /// The manufacturer for a platform by QSysInfo's names: its product type and kernel type.
    static QString manufacturerFor(const QString& productType, const QString& kernelType);
};

} // namespace stage::device
