#pragma once
// Configuration of a simulated camera scenario, as parsed from its JSON form.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace simcam {

struct FormatConfig {
    std::string name;
    uint32_t width = 0;
    uint32_t height = 0;             // rows as reported (image plus temperature rows)
    std::vector<uint32_t> fps;
};

// The values a camera keeps and that its commands change.
struct Settings {
    uint16_t gain = 1;               // 1 high gain, 0 low gain
    uint16_t palette = 0;
    uint16_t mirror_flip = 0;        // bit 1 mirror, bit 0 flip
    uint16_t brightness = 50;
    uint16_t contrast = 50;
    uint16_t snr = 50;
    uint16_t tnr = 50;
    uint16_t dde = 50;
    uint16_t agc_mode = 0;
    uint16_t agc_onoff = 1;
    uint16_t auto_shutter_onoff = 1;
    uint16_t auto_shutter_min_interval = 60;
    uint16_t auto_shutter_max_interval = 600;
    uint16_t auto_shutter_vtemp_threshold = 10;
    uint16_t tpd[5] = {122, 298, 298, 121, 64};   // measurement properties 0..4
    float zoom = 1.0f;
    int stream_source = 0;
};

struct CameraConfig {
    uint32_t pid = 0;
    uint32_t vid = 0;
    std::string name;
    uint8_t sub_id = 0;
    uint8_t main_id = 0;
    uint32_t sensor_width = 0;
    uint32_t sensor_height = 0;
    std::vector<FormatConfig> formats;
    uint8_t fw_version[2] = {0, 0};  // minor, major
    std::string pn;
    std::string sn;
    uint8_t sensor_id[10] = {};
    uint16_t vtemp = 0;
    int stop_after = -1;             // frames per stream before the camera stalls
    int fail_after = -1;             // frames per stream before reads fail at once
    int unplug_after = -1;           // frames per stream before it is unplugged during a read
    int gain_ms = 0;                 // duration of a gain switch
    int ffc_ms = 0;                  // duration of a shutter calibration
    int fw_ms_per_kib = 0;           // firmware download time per KiB
    int fw_fail_at_percent = -1;     // firmware download fails at this progress
    Settings defaults;
};

struct Failure {
    int code = 0;
    int remaining = -1;              // -1: every call
};

struct Scenario {
    std::vector<CameraConfig> cameras;
    int pace_ms = -1;                // -1: 1000 / fps of the stream; 0: unpaced
    int frame_timeout_ms = 500;
    std::map<std::string, Failure> failures;   // by export name, "commands" = every command export
    std::map<std::string, int> delays;         // by export name, "commands" = every command export
};

// Parses a built-in name, a JSON text (starting with '{') or the path of a
// JSON file. False with a reason on any error.
bool parse_scenario(const std::string& spec, Scenario& out, std::string& error);

} // namespace simcam
