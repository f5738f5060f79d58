#pragma once

#include <functional>
#include <memory>

namespace stage::device {

class DeviceInfo;
class NetProbe;
class Sound;
class Storage;
class TextInput;
class UrlOpener;
class WebView;

/// The device services the course runs on: the Qt ones in the app, the doubles in tests.
/// The shared services are held here; a web view or a text input belongs to the page that
/// makes it, so those come from factories.
///
/// One set is current at a time, set by its maker (the app's main, a test fixture), which
/// keeps it alive while it is current; a set that is destroyed stops being current.
class Services {
public:
    Services() = default;
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    std::shared_ptr<Sound> sound;
    std::shared_ptr<NetProbe> netProbe;
    std::shared_ptr<Storage> storage;
    std::shared_ptr<DeviceInfo> deviceInfo;
    std::shared_ptr<UrlOpener> urlOpener;
    std::function<std::unique_ptr<WebView>()> makeWebView;
    std::function<std::unique_ptr<TextInput>()> makeTextInput;

    static Services& current();
    static bool hasCurrent();
    /// Makes `services` current; nullptr leaves none.
    static void setCurrent(Services* services);
};

} // namespace stage::device
