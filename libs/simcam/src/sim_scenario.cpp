/*
 * Turns a scenario text into the camera list, failures and delays that apply_scenario installs.
 * parse_scenario finds the JSON from a built-in name, inline text or a file, and hands the object
 * to a Parser. The parser merges a base scenario and shared camera keys, fills one CameraConfig
 * per camera from chip defaults and overrides, then reads the hooks. Its methods return false at
 * the first problem and leave the reason in error. Results gather in a local Scenario, so a
 * rejected text leaves the caller's object as it was.
 */
#include "sim_config.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace simcam {

namespace {

// Built-in scenarios in the JSON form that parse_scenario also accepts.
const std::map<std::string, const char*>& builtins()
{
    // An empty object stands for a camera with the defaults set in Parser::camera. Hooks named
    // "commands" cover the whole group of exports listed in sim_state.cpp.
    static const std::map<std::string, const char*> table = {
        {"none", R"({"cameras": []})"},
        {"one256", R"({"cameras": [{}]})"},
        {"two256", R"({"cameras": [{}, {}]})"},
        {"aba", R"({"cameras": [{}, {"pid": "0x5840", "sub_id": "0x31"}, {}]})"},
        {"mixed", R"({"cameras": [{}, {"pid": "0x5831", "sub_id": "0x21"}, {"pid": "0x5840", "sub_id": "0x31"},
                      {"pid": "0x10F9", "vid": "0x20B4", "sub_id": "0x61"}, {"pid": "0x5841"}]})"},
        {"refused", R"({"cameras": [{"pid": "0x5841"}]})"},
        {"unknown", R"({"cameras": [{"sub_id": 0}]})"},
        {"t6", R"({"cameras": [{"sub_id": "0x31"}]})"},
        {"t7", R"({"cameras": [{"sub_id": "0x35"}]})"},
        {"t8", R"({"cameras": [{"sub_id": "0x61"}]})"},
        {"t10", R"({"cameras": [{"sub_id": "0x65"}]})"},
        {"t13", R"({"cameras": [{"sub_id": "0xC0"}]})"},
        {"stall", R"({"cameras": [{"stop_after": 100}]})"},
        {"unplug", R"({"cameras": [{"unplug_after": 100}]})"},
        {"failcmd", R"({"cameras": [{}], "fail": [{"export": "commands", "code": -5}]})"},
        {"slowcmd", R"({"cameras": [{}], "delay": [{"export": "commands", "ms": 3000}]})"},
        {"fwfail", R"({"cameras": [{"fw_fail_at_percent": 50}]})"},
    };
    return table;
}

// Sensor size and temperature stream of a chip sub-identifier.
struct ChipDefaults {
    uint32_t width;
    uint32_t height;
    bool temperature;
};

// An unlisted sub-identifier gets 256 x 192 with temperature. The width, height and temperature
// keys of a camera can override what is returned here.
ChipDefaults chip_defaults(uint8_t sub_id)
{
    switch (sub_id) {
    case 0x23: return {160, 120, true};
    case 0x31: return {384, 288, true};
    case 0x35: return {384, 288, false};
    case 0x61: case 0x63: case 0x72: return {640, 512, true};
    case 0x65: return {640, 512, false};
    case 0xC0: case 0xC3: return {1280, 1024, false};
    default: return {256, 192, true};
    }
}

// A top-level key missing from this list is taken as a camera key for every camera. A new
// scenario-level key must be added here, or camera() rejects it as unknown.
const char* const kScenarioKeys[] = {"base", "cameras", "pace_ms", "frame_timeout_ms", "fail", "delay"};

bool is_scenario_key(const QString& key)
{
    for (const char* k : kScenarioKeys)
        if (key == QLatin1String(k))
            return true;
    return false;
}

class Parser
{
public:
    std::string error;

    // A number, or a text in C notation ("0x5830").
    bool number(const QJsonObject& o, const char* key, long long min, long long max, long long& out)
    {
        const QJsonValue v = o.value(key);
        // A missing key is a success that leaves out untouched, so callers set their default
        // first. This also means that min is not enforced for a key that is absent.
        if (v.isUndefined())
            return true;
        bool ok = false;
        long long n = 0;
        if (v.isDouble()) {
            const double d = v.toDouble();
            // Fractions are refused: 2.5 truncates to 2, which no longer equals the original.
            ok = d == double(static_cast<long long>(d));
            n = static_cast<long long>(d);
        } else if (v.isString()) {
            // Base 0 lets the prefix choose the notation: "0x5830" gives 22576, "010" gives 8 and
            // "10" gives 10. Text with trailing characters clears ok.
            n = v.toString().toLongLong(&ok, 0);
        }
        // Values that are neither number nor text, such as true or null, arrive with ok still
        // false and are refused here.
        if (!ok || n < min || n > max)
            return fail(std::string("bad value of ") + key);
        out = n;
        return true;
    }

    template <typename T>
    bool field(const QJsonObject& o, const char* key, long long min, long long max, T& out)
    {
        // The current value goes in as the default, so an absent key writes the same value back.
        // The caller's min and max must fit T, because the cast below does not check.
        long long n = static_cast<long long>(out);
        if (!number(o, key, min, max, n))
            return false;
        out = static_cast<T>(n);
        return true;
    }

    bool text(const QJsonObject& o, const char* key, std::string& out)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return true;
        if (!v.isString())
            return fail(std::string("bad value of ") + key);
        out = v.toString().toStdString();
        return true;
    }

    template <size_t N>
    bool bytes(const QJsonObject& o, const char* key, uint8_t (&out)[N])
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return true;
        const QJsonArray a = v.toArray();
        // The array must have exactly N entries; a shorter one is not padded. toArray gives an
        // empty array for other types, hence the separate isArray test.
        if (!v.isArray() || a.size() != int(N))
            return fail(std::string("bad value of ") + key);
        for (int i = 0; i < int(N); ++i) {
            // The default of -1 makes a text or other non-number fail the range test instead of
            // passing as 0.
            const int b = a.at(i).toInt(-1);
            if (b < 0 || b > 255)
                return fail(std::string("bad value of ") + key);
            out[i] = uint8_t(b);
        }
        return true;
    }

    bool rates(const QJsonValue& v, std::vector<uint32_t>& out)
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.isEmpty() || a.size() > 32)
            return fail("bad frame-rate list");
        // The default list is dropped only after the new one has passed the size test. A bad entry
        // further on leaves out partly filled, which does no harm because the whole parse then
        // fails.
        out.clear();
        for (const QJsonValue& r : a) {
            const int fps = r.toInt(0);
            if (fps <= 0 || fps > 1000)
                return fail("bad frame rate");
            out.push_back(uint32_t(fps));
        }
        return true;
    }

    bool formats(const QJsonValue& v, std::vector<FormatConfig>& out)
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() > 32)
            return fail("bad format list");
        // The given list replaces the formats derived from the sensor size instead of adding to
        // them. An empty array is accepted and leaves the camera without formats.
        out.clear();
        for (const QJsonValue& entry : a) {
            const QJsonObject f = entry.toObject();
            FormatConfig format;
            format.name = f.value("format").toString("YUYV").toStdString();
            format.fps = {25};
            if (!field(f, "width", 1, 8192, format.width) || !field(f, "height", 1, 8192, format.height))
                return false;
            if (f.contains("fps") && !rates(f.value("fps"), format.fps))
                return false;
            // field() accepts a missing width or height despite its minimum of 1, so a size still
            // at zero has to be caught here.
            if (format.width == 0 || format.height == 0)
                return fail("format without size");
            out.push_back(format);
        }
        return true;
    }

    // Fills c in order of dependence: ids, chip defaults, size, formats, then texts derived from
    // the size. Each default is set before the key that may replace it is read. The index is the
    // position in the list and serves only to give each camera its own serial number.
    bool camera(const QJsonObject& o, int index, CameraConfig& c)
    {
        static const char* const known[] = {
            "pid", "vid", "name", "sub_id", "main_id", "width", "height", "temperature", "fps", "formats",
            "fw_version", "pn", "sn", "sensor_id", "vtemp", "stop_after", "fail_after", "unplug_after",
            "gain_ms", "ffc_ms", "fw_ms_per_kib", "fw_fail_at_percent", "gain", "mirror_flip", "palette"};
        // Unknown keys are errors, so a misspelled key does not quietly leave a default in place.
        // A new camera key needs an entry in known as well as the code that reads it.
        for (const QString& key : o.keys()) {
            bool found = false;
            for (const char* k : known)
                found = found || key == QLatin1String(k);
            if (!found)
                return fail("unknown camera key " + key.toStdString());
        }
        c.pid = 0x5830;
        c.vid = 0x0BDA;
        c.sub_id = 0x22;
        c.main_id = 0x10;
        if (!field(o, "pid", 0, 0xFFFF, c.pid) || !field(o, "vid", 0, 0xFFFF, c.vid) ||
            !field(o, "sub_id", 0, 255, c.sub_id) || !field(o, "main_id", 0, 255, c.main_id))
            return false;
        // sub_id must be final before this lookup, and the lookup must come before width and
        // height are read, since those override the chip's size.
        const ChipDefaults chip = chip_defaults(c.sub_id);
        c.sensor_width = chip.width;
        c.sensor_height = chip.height;
        bool temperature = chip.temperature;
        // The limit of 4096 keeps the doubled height of the temperature format within the 8192
        // that formats() accepts.
        if (!field(o, "width", 1, 4096, c.sensor_width) || !field(o, "height", 1, 4096, c.sensor_height))
            return false;
        if (o.contains("temperature"))
            temperature = o.value("temperature").toBool();
        std::vector<uint32_t> fps = {25};
        if (o.contains("fps") && !rates(o.value("fps"), fps))
            return false;
        c.formats = {{"YUYV", c.sensor_width, c.sensor_height, fps}};
        // The temperature stream has the image rows followed by as many rows of values, hence
        // twice the height. Sub-identifier 0x31 gives 384 x 288 and 384 x 576; 0x35 gives just the
        // first.
        if (temperature)
            c.formats.push_back({"YUYV", c.sensor_width, 2 * c.sensor_height, fps});
        if (o.contains("formats") && !formats(o.value("formats"), c.formats))
            return false;

        char buf[64];
        // These texts use the size after overrides. The first camera with a width of 384 and a
        // height of 288 becomes "SimCam 384x288" with part number "ZQ-P384-SIM" and serial
        // "SIM00000001".
        std::snprintf(buf, sizeof buf, "SimCam %ux%u", c.sensor_width, c.sensor_height);
        c.name = buf;
        std::snprintf(buf, sizeof buf, "ZQ-P%u-SIM", c.sensor_width);
        c.pn = buf;
        std::snprintf(buf, sizeof buf, "SIM%08d", index + 1);
        c.sn = buf;
        c.fw_version[0] = 5;
        c.fw_version[1] = 1;
        const uint8_t sensor_id[10] = {0x5A, 0x51, 0x49, 0x52, 0, 0, 1, 23, 0, 255};
        std::copy(sensor_id, sensor_id + 10, c.sensor_id);
        c.vtemp = 3012;
        c.gain_ms = 500;
        c.ffc_ms = 200;
        c.fw_ms_per_kib = 2;
        // Evaluation stops at the first bad key, so error names that one. Fields given no value
        // above, such as stop_after or the gain default, keep what CameraConfig starts with when
        // their key is absent.
        if (!text(o, "name", c.name) || !text(o, "pn", c.pn) || !text(o, "sn", c.sn) ||
            !bytes(o, "fw_version", c.fw_version) || !bytes(o, "sensor_id", c.sensor_id) ||
            !field(o, "vtemp", 0, 0xFFFF, c.vtemp) || !field(o, "stop_after", -1, 1 << 30, c.stop_after) ||
            !field(o, "fail_after", -1, 1 << 30, c.fail_after) ||
            !field(o, "unplug_after", -1, 1 << 30, c.unplug_after) ||
            !field(o, "gain_ms", 0, 600000, c.gain_ms) || !field(o, "ffc_ms", 0, 600000, c.ffc_ms) ||
            !field(o, "fw_ms_per_kib", 0, 60000, c.fw_ms_per_kib) ||
            !field(o, "fw_fail_at_percent", -1, 99, c.fw_fail_at_percent) ||
            !field(o, "gain", 0, 1, c.defaults.gain) || !field(o, "mirror_flip", 0, 0xFFFF, c.defaults.mirror_flip) ||
            !field(o, "palette", 0, 0xFFFF, c.defaults.palette))
            return false;
        return true;
    }

    // Reads the "fail" list or, with delays set, the "delay" list; an absent list is fine. Entries
    // are keyed by export name, so the last of two entries for one export wins.
    bool hooks(const QJsonValue& v, bool delays, Scenario& s)
    {
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail("bad hook list");
        for (const QJsonValue& entry : v.toArray()) {
            const QJsonObject h = entry.toObject();
            const std::string name = h.value("export").toString().toStdString();
            if (name.empty())
                return fail("hook without export");
            if (delays) {
                int ms = 0;
                if (!field(h, "ms", 0, 600000, ms))
                    return false;
                // An entry without "ms" is stored as 0, which Call treats as no delay.
                s.delays[name] = ms;
            } else {
                Failure f;
                f.code = -5;
                // Injected codes have to be negative; without "code" the call fails with -5.
                if (!field(h, "code", -100000, -1, f.code) || !field(h, "count", -1, 1 << 30, f.remaining))
                    return false;
                // Call counts down positive values only, so -1 fails without end. A count of 2
                // fails two calls and then the hook is removed; a count of 0 is turned into the
                // endless case.
                if (f.remaining == 0)
                    f.remaining = -1;
                s.failures[name] = f;
            }
        }
        return true;
    }

    bool document(const QJsonObject& given, Scenario& s)
    {
        QJsonObject o = given;
        if (given.contains("base")) {
            const auto base = builtins().find(given.value("base").toString().toStdString());
            if (base == builtins().end())
                return fail("unknown base scenario");
            o = QJsonDocument::fromJson(base->second).object();
            // Given keys replace those of the base as a whole: a "cameras" list takes the place of
            // the base's list and is not merged with it. The "base" key is copied along too, which
            // is why kScenarioKeys contains it.
            for (auto it = given.begin(); it != given.end(); ++it)
                o.insert(it.key(), it.value());
        }
        QJsonObject shared;   // camera keys given for every camera
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!is_scenario_key(it.key()))
                shared.insert(it.key(), it.value());
        // Without a "cameras" key there is one default camera, so {"sub_id": "0x31"} alone
        // describes a single 384 x 288 camera.
        const QJsonValue cameras = o.contains("cameras") ? o.value("cameras") : QJsonValue(QJsonArray{QJsonObject()});
        if (!cameras.isArray() || cameras.toArray().size() > 32)
            return fail("bad camera list");
        int index = 0;
        for (const QJsonValue& entry : cameras.toArray()) {
            QJsonObject merged = entry.toObject();
            // A shared key wins over the camera's own value. That lets {"base": "two256", "fps":
            // [50]} change both cameras of the base without repeating its list.
            for (auto it = shared.begin(); it != shared.end(); ++it)
                merged.insert(it.key(), it.value());
            CameraConfig c;
            if (!camera(merged, index++, c))
                return false;
            s.cameras.push_back(c);
        }
        // The && chain stops at the first failure, so a later part cannot overwrite its message in
        // error.
        return field(o, "pace_ms", -1, 60000, s.pace_ms) && field(o, "frame_timeout_ms", 0, 60000, s.frame_timeout_ms) &&
               hooks(o.value("fail"), false, s) && hooks(o.value("delay"), true, s);
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }
};

} // namespace

bool parse_scenario(const std::string& spec, Scenario& out, std::string& error)
{
    QByteArray json;
    // Built-in names come first, so a file of the same name needs a path such as "./aba". Inline
    // JSON must start with the brace itself; with a leading space the text is taken as a file
    // name.
    const auto builtin = builtins().find(spec);
    if (builtin != builtins().end()) {
        json = builtin->second;
    } else if (!spec.empty() && spec[0] == '{') {
        json = QByteArray::fromStdString(spec);
    } else {
        QFile file(QString::fromStdString(spec));
        if (!file.open(QIODevice::ReadOnly)) {
            error = "no built-in scenario and no readable file: " + spec;
            return false;
        }
        json = file.readAll();
    }
    QJsonParseError parse_error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse_error);
    // A syntax error yields a null document and fails here, as does valid JSON whose top level is
    // an array.
    if (!doc.isObject()) {
        error = "not a JSON object: " + parse_error.errorString().toStdString();
        return false;
    }
    Parser parser;
    Scenario scenario;
    if (!parser.document(doc.object(), scenario)) {
        error = parser.error;
        return false;
    }
    out = std::move(scenario);
    return true;
}

} // namespace simcam
