/*
 * Wraps the simulated camera's C interface for the tests: scenarios go in as JSON text, and its
 * statistics come back as one JSON object from which the other queries pick their part. Every
 * query fetches a new snapshot. The fixture resets the simulator before and after each test, so
 * scenarios and counts do not leak between tests.
 */
#include "camera_test_support.h"

#include "simcam.h"

#include <QJsonDocument>

#include <vector>

// Keys in extra replace the defaults, as insert() overwrites: {"pace_ms", 40} turns the 0 into 40.
std::string quick_scenario(const char* base, const QJsonObject& extra)
{
    QJsonObject o{{"base", base}, {"pace_ms", 0}, {"gain_ms", 0}, {"ffc_ms", 0}, {"fw_ms_per_kib", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

void load_scenario(const std::string& scenario)
{
    // The assertion leaves just this function; the calling test records the failure and runs on.
    ASSERT_EQ(simcam_load(scenario.c_str()), 0) << scenario;
}

QJsonObject simcam_state()
{
    // The first call, without a buffer, asks for the length; the second fills a buffer one byte
    // larger, of which `size` bytes are parsed.
    const int size = simcam_stats(nullptr, 0);
    std::vector<char> buffer(size_t(size) + 1);
    simcam_stats(buffer.data(), int(buffer.size()));
    return QJsonDocument::fromJson(QByteArray(buffer.data(), size)).object();
}

QJsonObject camera_state(int camera) { return simcam_state()["cameras"].toArray().at(camera).toObject(); }

QStringList simcam_calls()
{
    QStringList calls;
    for (const QJsonValue& v : simcam_state()["calls"].toArray())
        calls << v.toString();
    return calls;
}

int call_count(const char* export_name) { return simcam_state()["counts"].toObject()[export_name].toInt(); }

QByteArray firmware_image(int payload_size, uint8_t minor, uint8_t major)
{
    QByteArray payload(payload_size, '\0');
    // Bytes run 3, 10, 17 and so on, wrapping at 8 bits, so shifted or swapped data is noticed.
    for (int i = 0; i < payload_size; ++i)
        payload[i] = char(i * 7 + 3);
    // Leaves 64 bytes beyond the payload for what the builder adds, then shrinks to the length it
    // returns.
    QByteArray image(payload_size + 64, '\0');
    image.resize(simcam_fw_image(reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload_size),
                                 minor, major, reinterpret_cast<uint8_t*>(image.data()), uint32_t(image.size())));
    return image;
}

void SimcamTest::SetUp()
{
    simcam_reset();
    workdir = std::make_unique<TestWorkdir>(true);
}

void SimcamTest::TearDown()
{
    workdir.reset();
    simcam_reset();
}
