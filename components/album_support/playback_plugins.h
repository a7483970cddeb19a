#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One GStreamer element that playing our recordings needs and the Debian
// package that installs it.
struct playback_element_t {
    QString element;
    QString package;
};

// Names the packages whose GStreamer elements are missing, so the player
// can say what to install instead of starting an installer.
class PlaybackPlugins : public QObject
{
    Q_OBJECT
public:
    using element_lookup_t = std::function<bool(const QString& element)>;

    // The elements of an MP4 (H.264) recording on the GStreamer registry.
    explicit PlaybackPlugins(QObject* parent = nullptr);
    PlaybackPlugins(std::vector<playback_element_t> elements, element_lookup_t lookup, QObject* parent = nullptr);

    // Packages of the missing elements, each once, in table order.
    Q_INVOKABLE QStringList missing_packages() const;

    static const std::vector<playback_element_t>& recording_elements();
    // True when the GStreamer registry knows the element factory.
    static bool registry_has(const QString& element);

private:
    std::vector<playback_element_t> elements;
    element_lookup_t lookup;
};
