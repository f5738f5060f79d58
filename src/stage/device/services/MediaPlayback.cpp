#include "MediaPlayback.h"

#include <gst/gst.h>

#include <array>

namespace stage::device {

QString mediaPlaybackProblem()
{
    const QString backend = qEnvironmentVariable("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != u"gstreamer")
        return {};
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        const QString why = QStringLiteral("GStreamer does not start: %1")
                                .arg(QString::fromUtf8(error ? error->message : "no reason given"));
        g_clear_error(&error);
        return why;
    }
    // The playback plugin's decoding bins, and the conversions the audio output is made of.
    static constexpr std::array needed { "playbin", "uridecodebin", "audioconvert", "audioresample",
        "volume" };
    for (const char* name : needed) {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory)
            return QStringLiteral("GStreamer has no element \"%1\" (its plugins are missing)")
                .arg(QLatin1String(name));
        gst_object_unref(factory);
    }
    return {};
}

} // namespace stage::device
