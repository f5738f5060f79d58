#include "DeviceInfoDouble.h"

namespace doubles {

namespace {
struct PoseData {
    DeviceInfoDouble::Pose pose;
    const char* manufacturer; // null: the Windows desktop runtime's
    const char* os;
    bool touch;
    int width;
    int height;
    double dpi;
};
using P = DeviceInfoDouble::Pose;
constexpr PoseData poses[] = {
    { P::Ios6, "Qt iOS", "iPhone OS 6.1.6", true, 640, 1136, 326 },
    { P::Ios7, "Qt iOS", "iPhone OS 7.1.2", true, 1536, 2048, 264 },
    { P::Ios10, "Qt iOS", "iPhone OS 10.3.3", true, 750, 1334, 326 },
    { P::Android, "Qt Android", "Android 4.4.2", true, 1080, 1920, 480 },
    { P::WindowsRuntime, nullptr, "Windows 10", false, 1920, 1080, 96 },
    { P::LinuxDesktop, "Qt Linux", "Debian GNU/Linux 12 (bookworm)", false, 1920, 1080, 96 },
};
} // namespace

void DeviceInfoDouble::setPose(Pose pose)
{
    for (const auto& p : poses) {
        if (p.pose != pose)
            continue;
        m_pose = pose;
        m_manufacturer
            = p.manufacturer ? QString::fromLatin1(p.manufacturer) : WindowsRuntimeManufacturer;
        m_os = QString::fromLatin1(p.os);
        m_touch = p.touch;
        m_resolution = QSize(p.width, p.height);
        m_dpi = p.dpi;
    }
}

} // namespace doubles
