#pragma once

#include "DeviceInfoDouble.h"
#include "events/InputEvents.h"

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace stage {
class Clock;
class DisplayObject;
class Stage;
namespace device {
class Services;
}
} // namespace stage
namespace course {
class AppRoot;
class CoursePlayer;
} // namespace course
namespace doubles {
class NetProbeDouble;
class SoundDouble;
class StorageDouble;
class TextInputDouble;
class UrlOpenerDouble;
class WebViewDouble;
} // namespace doubles

/// Boots the whole course headless on the device doubles and a hand-driven clock, and
/// drives it like a learner: taps on parts found by instance name, swipes, pinches, keys,
/// time, resizes. It reads the course's state and renders the screen to an image.
class Harness {
public:
    using Pose = doubles::DeviceInfoDouble::Pose;

    Harness();
    ~Harness();

    /// Before boot: the device to pose as, and the display size in physical pixels.
    void setDevice(Pose pose);
    void setSize(QSize size) { m_size = size; }
    /// Starts the course (the host's first resize report follows on the next tick); false
    /// when the player or one of its bars' parts is missing, which `bootProblem` then names
    /// (so that a test fails there rather than on a null part).
    [[nodiscard]] bool boot();
    QString bootProblem() const;
    bool booted() const { return m_booted; }

    void advance(double ms);

    /// A part by instance-name path: "screen.navNEXT". The first name finds the topmost
    /// visible object of that name anywhere; each further name is a direct child.
    stage::DisplayObject* find(const QString& path) const;
    /// Taps the middle of a part; false when no visible part has that path.
    bool tap(const QString& path);
    void tapAt(QPointF p);
    /// A press outside a text input on screen takes that input's focus first, as on the
    /// platform, so ending the input the way a learner mostly does.
    void press(QPointF p);
    void move(QPointF p);
    void release(QPointF p);
    /// One quick finger stroke across the middle of the screen: -1 to the left, +1 right.
    void swipe(int direction);
    /// Two fingers spreading (factor > 1) or closing around the screen's middle.
    void pinch(double factor);
    /// Two fingers moving together by (dx, dy).
    void pan(double dx, double dy);
    /// Returns whether the course prevented the platform's action.
    bool key(stage::KeyEvent::Key key);
    /// A rotation: the display takes `size`. A turn (width and height swapped) while the
    /// screen is held from turning (Stage::autoOrients) waits until the hold ends.
    void resize(QSize size);
    /// Types into the text input that is on screen; false when none is.
    bool type(const QString& text);
    /// Presses the return (Done) key of the text input on screen; false when none is.
    bool pressReturn();

    QJsonObject state() const;
    QImage shot() const;

    stage::Stage& stage() const { return *m_stage; }
    course::AppRoot* root() const;
    course::CoursePlayer* player() const;
    /// The player's direct jump; false before boot.
    bool jump(const QString& pageId);
    stage::Clock& clock() const { return *m_clock; }
    doubles::SoundDouble& sound() const { return *m_sound; }
    doubles::NetProbeDouble& netProbe() const { return *m_netProbe; }
    doubles::StorageDouble& storage() const { return *m_storage; }
    doubles::DeviceInfoDouble& deviceInfo() const { return *m_deviceInfo; }
    doubles::UrlOpenerDouble& urlOpener() const { return *m_urlOpener; }
    /// Every web view and text input the course made, oldest first (null once dropped).
    std::vector<doubles::WebViewDouble*> webViews() const;
    std::vector<doubles::TextInputDouble*> textInputs() const;

    /// Pose names as the driver spells them: android, ios6, ios7, ios10, windows, desktop.
    static std::optional<Pose> poseNamed(const QString& name);

private:
    void turnIfFree();
    void touchStroke(const std::vector<std::pair<QPointF, QPointF>>& fingers, int steps, double ms);
    bool touchDevice() const;

    std::unique_ptr<stage::Clock> m_clock;
    std::unique_ptr<stage::Stage> m_stage;
    std::unique_ptr<stage::device::Services> m_services;
    std::shared_ptr<doubles::SoundDouble> m_sound;
    std::shared_ptr<doubles::NetProbeDouble> m_netProbe;
    std::shared_ptr<doubles::StorageDouble> m_storage;
    std::shared_ptr<doubles::DeviceInfoDouble> m_deviceInfo;
    std::shared_ptr<doubles::UrlOpenerDouble> m_urlOpener;
    struct Made;
    std::shared_ptr<Made> m_made;
    QSize m_size { 1080, 1920 };
    std::optional<QSize> m_heldTurn; // the device's turn the screen has not followed yet
    bool m_booted = false;
    int m_nextTouchId = 1;
};
