#pragma once

#include "device/DeviceInfo.h"

namespace doubles {

/// A device to pose as. Each pose sets the strings the course reads, touch support and a
/// screen typical of it; the screen and the memory can be set on their own afterwards.
///
/// | pose           | manufacturer | OS string                        | touch | screen    | dpi |
/// |----------------|--------------|----------------------------------|-------|-----------|-----|
/// | Ios6           | Qt iOS       | iPhone OS 6.1.6                  | yes   | 640x1136  | 326 |
/// | Ios7           | Qt iOS       | iPhone OS 7.1.2                  | yes   | 1536x2048 | 264 |
/// | Ios10          | Qt iOS       | iPhone OS 10.3.3                 | yes   | 750x1334  | 326 |
/// | Android        | Qt Android   | Android 4.4.2                    | yes   | 1080x1920 | 480 |
/// | WindowsRuntime | Qt Windows   | Windows 10                       | no    | 1920x1080 | 96  |
/// | LinuxDesktop   | Qt Linux     | Debian GNU/Linux 12 (bookworm)   | no    | 1920x1080 | 96  |
class DeviceInfoDouble : public stage::device::DeviceInfo {
public:
    enum class Pose { Ios6, Ios7, Ios10, Android, WindowsRuntime, LinuxDesktop };

    explicit DeviceInfoDouble(Pose pose = Pose::LinuxDesktop) { setPose(pose); }

    void setPose(Pose pose);
    Pose pose() const { return m_pose; }
    void setTouchSupported(bool touch) { m_touch = touch; }
    void setScreen(QSize resolution, double dpi)
    {
        m_resolution = resolution;
        m_dpi = dpi;
    }
    void setMemoryBytes(std::uint64_t bytes) { m_memory = bytes; }

    QString manufacturer() const override { return m_manufacturer; }
    QString os() const override { return m_os; }
    bool touchSupported() const override { return m_touch; }
    QSize screenResolution() const override { return m_resolution; }
    double dpi() const override { return m_dpi; }
    std::uint64_t memoryBytes() const override { return m_memory; }

private:
    Pose m_pose = Pose::LinuxDesktop;
    QString m_manufacturer;
    QString m_os;
    bool m_touch = false;
    QSize m_resolution;
    double m_dpi = 0;
    std::uint64_t m_memory = 48 * 1024 * 1024;
};

} // namespace doubles
