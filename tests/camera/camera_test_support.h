#pragma once
// Helpers shared by the camera tests: Qt message capture, the simulated
// camera's scenarios and statistics, and a fixture with the camera
// libraries in a temporary working directory.

#include "message_log.h"
#include "test_workdir.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// The scenario JSON for a built-in base, unpaced and with instant commands
// unless extra says otherwise.
std::string quick_scenario(const char* base, const QJsonObject& extra = QJsonObject());

// Loads a scenario into the simulated camera; fails the test when rejected.
void load_scenario(const std::string& scenario);

// What the simulated camera recorded and holds.
QJsonObject simcam_state();
QJsonObject camera_state(int camera);
// The ordered export calls (frame reads left out).
QStringList simcam_calls();
int call_count(const char* export_name);
// A firmware image the simulated camera accepts, around a patterned payload.
QByteArray firmware_image(int payload_size, uint8_t minor, uint8_t major);

// A fresh simulated camera and a working directory holding its libraries.
class SimcamTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TestWorkdir> workdir;
    MessageLog messages;
};
