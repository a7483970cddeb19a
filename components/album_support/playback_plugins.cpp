/*
 * Walks a table of element and package pairs, asks a lookup function about the elements and
 * collects the packages of those it doesn't find. The default constructor uses the built-in table
 * and the GStreamer registry; the other takes both from its caller.
 */
#include "playback_plugins.h"

#include <gst/gst.h>

#include <mutex>

PlaybackPlugins::PlaybackPlugins(QObject* parent)
    : PlaybackPlugins(recording_elements(), &PlaybackPlugins::registry_has, parent)
{
}

PlaybackPlugins::PlaybackPlugins(std::vector<playback_element_t> table, element_lookup_t has, QObject* parent)
    : QObject(parent), elements(std::move(table)), lookup(std::move(has))
{
}

const std::vector<playback_element_t>& PlaybackPlugins::recording_elements()
{
    static const std::vector<playback_element_t> table = {
        {"playbin", "gstreamer1.0-plugins-base"},
        {"videoconvert", "gstreamer1.0-plugins-base"},
        {"qtdemux", "gstreamer1.0-plugins-good"},
        {"avdec_h264", "gstreamer1.0-libav"},
    };
    return table;
}

bool PlaybackPlugins::registry_has(const QString& element)
{
    static std::once_flag init;
    static bool ready = false;
    // The registry can be queried only after GStreamer is initialised. The result is kept, so
    // after a failed start later lookups return false without another try.
    std::call_once(init, [] { ready = gst_init_check(nullptr, nullptr, nullptr); });
    if (!ready)
        return false;
    GstElementFactory* factory = gst_element_factory_find(element.toUtf8().constData());
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

QStringList PlaybackPlugins::missing_packages() const
{
    QStringList out;
    // The package test comes first: once playbin is missing, videoconvert from the same package
    // isn't looked up.
    for (const playback_element_t& e : elements)
        if (!out.contains(e.package) && !lookup(e.element))
            out << e.package;
    return out;
}
