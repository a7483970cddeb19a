/*
 * Loads one simulator scenario for the object's lifetime and answers questions about it from the
 * simulator's statistics, which are fetched and parsed as JSON anew on every query.
 */
#include "sim_camera.h"

#include "simcam.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>
#include <vector>

SimCamera::SimCamera(const char* scenario)
{
    simcam_reset();
    if (simcam_load(scenario) != 0)
        throw std::invalid_argument(scenario);
}

SimCamera::~SimCamera() { simcam_reset(); }

QJsonObject SimCamera::stats() const
{
    // The first call, without a buffer, yields the length; the extra byte leaves room for a
    // terminator that the JSON text excludes.
    const int size = simcam_stats(nullptr, 0);
    std::vector<char> text(size_t(size) + 1);
    simcam_stats(text.data(), size + 1);
    return QJsonDocument::fromJson(QByteArray(text.data(), size)).object();
}

QStringList SimCamera::calls() const
{
    QStringList result;
    for (const QJsonValue& v : stats().value("calls").toArray())
        result << v.toString();
    return result;
}

int SimCamera::count(const char* export_name) const
{
    return stats().value("counts").toObject().value(export_name).toInt();
}

QJsonObject SimCamera::camera(int index) const
{
    return stats().value("cameras").toArray().at(index).toObject();
}
