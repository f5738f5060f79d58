#include "QtDeviceInfo.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage::device {

namespace {
struct PlatformName {
    const char16_t* productType;
    const char16_t* name;
};
constexpr PlatformName platformNames[] = {
    { u"ios", u"iOS" },
    { u"android", u"Android" },
    { u"macos", u"macOS" },
};
} // namespace

QString QtDeviceInfo::manufacturerFor(const QString& productType, const QString& kernelType)
{
    if (productType == u"windows")
        return WindowsRuntimeManufacturer;
    for (const auto& p : platformNames) {
        if (productType == p.productType)
            return QStringLiteral("Qt ") + QString::fromUtf16(p.name);
    }
    QString kernel = kernelType.isEmpty() ? QStringLiteral("unknown") : kernelType;
    kernel[0] = kernel[0].toUpper();
    return QStringLiteral("Qt ") + kernel;
}

QString QtDeviceInfo::manufacturer() const
{
    return manufacturerFor(QSysInfo::productType(), QSysInfo::kernelType());
}

QString QtDeviceInfo::os() const
{
    return QSysInfo::prettyProductName();
}

bool QtDeviceInfo::touchSupported() const
{
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(),
        [](const QInputDevice* d) { return d->type() == QInputDevice::DeviceType::TouchScreen; });
}

QSize QtDeviceInfo::screenResolution() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    const qreal ratio = screen->devicePixelRatio();
    return QSize(qRound(screen->size().width() * ratio), qRound(screen->size().height() * ratio));
}

double QtDeviceInfo::dpi() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->physicalDotsPerInch() : 0.0;
}

std::uint64_t QtDeviceInfo::memoryBytes() const
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    // In use: the arena's allocated blocks and the big blocks mapped on their own; free: the
    // arena's blocks that are allocated from the system but not handed out.
    return std::uint64_t(info.uordblks) + std::uint64_t(info.hblkhd) + std::uint64_t(info.fordblks);
#else
    return 0;
#endif
}

} // namespace stage::device
