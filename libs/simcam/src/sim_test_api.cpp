// The test interface of simcam.h.
#include "simcam.h"

#include "sim_errors.h"
#include "sim_firmware.h"
#include "sim_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

using namespace simcam;

namespace {

// The guard is returned by value, so State stays locked until the caller's variable goes out of
// scope. It is a unique_lock because simcam_wait_blocked hands it to a condition wait, which has
// to unlock and relock it.
std::unique_lock<std::mutex> locked(State& s) { return std::unique_lock<std::mutex>(s.lock); }

QJsonObject settings_json(const Settings& v)
{
    QJsonObject o;
    o["gain"] = v.gain;
    o["palette"] = v.palette;
    o["mirror_flip"] = v.mirror_flip;
    o["brightness"] = v.brightness;
    o["contrast"] = v.contrast;
    o["snr"] = v.snr;
    o["tnr"] = v.tnr;
    o["dde"] = v.dde;
    o["agc_mode"] = v.agc_mode;
    o["agc_onoff"] = v.agc_onoff;
    o["auto_shutter_onoff"] = v.auto_shutter_onoff;
    o["auto_shutter_min_interval"] = v.auto_shutter_min_interval;
    o["auto_shutter_max_interval"] = v.auto_shutter_max_interval;
    o["auto_shutter_vtemp_threshold"] = v.auto_shutter_vtemp_threshold;
    QJsonArray tpd;
    for (uint16_t t : v.tpd)
        tpd.append(t);
    o["tpd"] = tpd;
    o["zoom"] = double(v.zoom);
    o["stream_source"] = v.stream_source;
    return o;
}

QJsonObject camera_json(const Camera& c)
{
    QJsonObject o;
    o["plugged"] = c.plugged;
    // An owner other than basic or module is reported as "none".
    o["open"] = c.owner == Owner::basic ? "basic" : c.owner == Owner::module ? "module" : "none";
    o["streaming"] = c.stream.running;
    o["frames"] = double(c.stream.delivered);
    o["frames_since_ffc"] = double(c.frames_since_ffc);
    o["shutter_closed"] = c.shutter_closed;
    o["cam_side_preview"] = c.cam_side_preview;
    o["fw_version"] = QJsonArray{c.fw_version[0], c.fw_version[1]};
    o["fw_updates"] = c.fw_updates;
    o["settings"] = settings_json(c.current);
    o["saved"] = settings_json(c.saved);
    QJsonObject st;
    st["format"] = QString::fromStdString(c.stream.format);
    st["width"] = c.stream.width;
    st["image_height"] = c.stream.image_height;
    st["with_temp"] = c.stream.with_temp;
    st["frame_size"] = c.stream.frame_size;
    st["fps"] = c.stream.fps;
    o["stream"] = st;
    return o;
}

// Takes no lock itself: the caller must hold s.lock for the whole call, as simcam_stats does, or
// the lists could change while they are walked.
QJsonObject stats_json(const State& s)
{
    QJsonObject o;
    QJsonArray calls;
    for (const std::string& c : s.calls)
        calls.append(QString::fromStdString(c));
    o["calls"] = calls;
    QJsonObject counts;
    for (const auto& c : s.call_counts)
        counts[QString::fromStdString(c.first)] = c.second;
    o["counts"] = counts;
    o["last_open_name"] = QString::fromStdString(s.last_open_name);
    // Without a valid request the "stream" key is left out, not filled with zeros, so a reader has
    // to test for it.
    if (s.last_stream.valid) {
        const StreamRequest& r = s.last_stream;
        QJsonObject st;
        st["pid"] = int(r.pid);
        st["vid"] = int(r.vid);
        st["name"] = QString::fromStdString(r.name);
        st["format"] = QString::fromStdString(r.format);
        st["width"] = r.width;
        st["height"] = r.height;
        st["frame_size"] = r.frame_size;
        st["fps"] = r.fps;
        st["last_value"] = r.last_value;
        st["reserved"] = double(r.reserved);
        st["ctx_ok"] = r.ctx_ok;
        o["stream"] = st;
    }
    QJsonArray i2c;
    for (const I2cRecord& r : s.i2c) {
        QJsonObject x;
        x["write"] = r.write;
        x["dev"] = r.dev_addr;
        x["reg"] = r.reg;
        x["length"] = r.length;
        x["timeout"] = r.timeout_ms;
        // Bytes become lower-case hex pairs with spaces, so 0x0F 0x02 reads "0f 02". A write holds
        // the bytes sent; for a read, i2c_read adds the bytes it returned.
        x["data"] = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(r.data.data()), int(r.data.size())).toHex(' '));
        i2c.append(x);
    }
    o["i2c"] = i2c;
    o["camlink_log_level"] = s.camlink_log_level;
    o["devctl_log_level"] = s.devctl_log_level;
    o["fw_received"] = double(s.fw_received);
    o["fw_progress"] = s.fw_progress;
    o["basic_initialised"] = s.basic_initialised;
    o["basic_open"] = s.basic_open;
    o["handles"] = int(s.handles.size());
    o["command_handles"] = int(s.command_handles.size());
    QJsonArray cameras;
    for (const Camera& c : s.cameras)
        cameras.append(camera_json(c));
    o["cameras"] = cameras;
    return o;
}

} // namespace

extern "C" void simcam_reset(void)
{
    State& s = state();
    auto guard = locked(s);
    // Sessions are closed while the cameras still exist, because close_session works on the
    // elements that the next step destroys.
    for (Camera& camera : s.cameras)
        close_session(s, camera);
    s.cameras.clear();
    s.handles.clear();
    s.command_handles.clear();
    // Makes the next simcam_stats call reload_from_environment before it reports.
    s.loaded = false;
    s.override_active = false;
    s.env_value.clear();
    s.scenario = Scenario();
    s.basic_initialised = false;
    s.basic_open = -1;
    s.failures.clear();
    s.delays.clear();
    s.blocked.clear();
    s.vendor_memory.clear();
    std::memset(s.packet_low, 0, sizeof s.packet_low);
    s.vendor_answer.clear();
    s.registers.clear();
    s.calls.clear();
    s.call_counts.clear();
    s.last_open_name.clear();
    s.last_stream = StreamRequest();
    s.i2c.clear();
    s.camlink_log_level = -1;
    s.devctl_log_level = -1;
    s.fw_progress = 0;
    s.fw_received = 0;
    ++s.epoch;
    // The lock is still held here, so a woken thread sees the state only after the reset is
    // complete.
    s.changed.notify_all();
}

// Parses into a local scenario before taking the lock, so null or malformed text returns E_INVAL
// and leaves the state as it was.
extern "C" int simcam_load(const char* scenario)
{
    Scenario parsed;
    std::string error;
    if (!scenario || !parse_scenario(scenario, parsed, error))
        return E_INVAL;
    State& s = state();
    auto guard = locked(s);
    apply_scenario(s, std::move(parsed));
    s.override_active = true;
    return E_OK;
}

// Indexes count from 0: with two cameras, 0 and 1 are accepted, while -1 and 2 give E_NODEV.
// Unlike simcam_stats, this does not load the environment first, so right after simcam_reset every
// index is refused.
extern "C" int simcam_unplug(int camera)
{
    State& s = state();
    auto guard = locked(s);
    if (camera < 0 || camera >= int(s.cameras.size()))
        return E_NODEV;
    unplug(s, camera);
    return E_OK;
}

extern "C" int simcam_plug(int camera)
{
    State& s = state();
    auto guard = locked(s);
    if (camera < 0 || camera >= int(s.cameras.size()))
        return E_NODEV;
    Camera& c = s.cameras[size_t(camera)];
    // Plugging in a camera that is already plugged succeeds and changes nothing, so its unsaved
    // settings survive.
    if (!c.plugged) {
        c.plugged = true;
        c.current = c.saved;   // power-on
        c.shutter_closed = false;
        c.frames_since_ffc = 0;
        c.cam_side_preview = true;
    }
    return E_OK;
}

// Keeps one entry per name; a later call replaces both the code and the count. A count of 0
// removes the entry, a positive count is stored as given, and negative counts all become -1, so -5
// and -1 mean the same.
extern "C" void simcam_fail(const char* export_name, int code, int count)
{
    if (!export_name)
        return;
    State& s = state();
    auto guard = locked(s);
    if (count == 0)
        s.failures.erase(export_name);
    else
        s.failures[export_name] = Failure{code, count < 0 ? -1 : count};
}

// A delay of 250 is stored for the name until another value replaces it; 0 or a negative value
// removes it.
extern "C" void simcam_delay(const char* export_name, int ms)
{
    if (!export_name)
        return;
    State& s = state();
    auto guard = locked(s);
    if (ms <= 0)
        s.delays.erase(export_name);
    else
        s.delays[export_name] = ms;
}

// Blocks do not nest: one simcam_release ends the block however often it was set for the name.
extern "C" void simcam_block(const char* export_name)
{
    if (!export_name)
        return;
    State& s = state();
    auto guard = locked(s);
    s.blocked.insert(export_name);
}

extern "C" void simcam_release(const char* export_name)
{
    if (!export_name)
        return;
    State& s = state();
    auto guard = locked(s);
    s.blocked.erase(export_name);
    // Threads waiting for different names share this condition variable, so all are woken and each
    // has to test its own condition again.
    s.changed.notify_all();
}

// Lets a test block a name, start the call on another thread and wait here until it is held up,
// before going on to simcam_release. Returns 1 once a caller is counted under the name, 0 on
// timeout or a null name.
extern "C" int simcam_wait_blocked(const char* export_name, int timeout_ms)
{
    if (!export_name)
        return 0;
    State& s = state();
    auto guard = locked(s);
    const std::string name(export_name);
    // The wait gives up the lock while it sleeps; otherwise no other thread could change the
    // count. The condition is tested before the first sleep, so a timeout of 0 works as a poll.
    return s.changed.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                              [&] { return s.blocked_callers[name] > 0; })
               ? 1
               : 0;
}

// Fills the memory that run_vendor_command reads; addresses never set answer 0. After setting
// 0x1234 at an address, command 0x8611 for it with length 2 answers the bytes 12 34, high byte
// first.
extern "C" void simcam_vendor_set(uint32_t address, uint16_t value)
{
    State& s = state();
    auto guard = locked(s);
    s.vendor_memory[address] = value;
}

extern "C" int simcam_fw_progress(void)
{
    State& s = state();
    auto guard = locked(s);
    return s.fw_progress;
}

extern "C" int simcam_fw_image(const uint8_t* payload, uint32_t size, uint8_t minor, uint8_t major, uint8_t* out,
                               uint32_t capacity)
{
    // A null payload is accepted only together with size 0.
    if (!payload && size > 0)
        return E_INVAL;
    const std::vector<uint8_t> image = firmware_image(payload, size, minor, major);
    // The image is copied whole or not at all. The size is returned either way, so a first call
    // with a null out tells how much room is needed.
    if (out && image.size() <= capacity)
        std::memcpy(out, image.data(), image.size());
    return int(image.size());
}

extern "C" int simcam_stats(char* buffer, int capacity)
{
    State& s = state();
    auto guard = locked(s);
    if (!s.loaded)
        reload_from_environment(s);
    const QByteArray json = QJsonDocument(stats_json(s)).toJson(QJsonDocument::Compact);
    // The comparison is strict because the terminating zero is copied too: 500 characters need a
    // capacity of 501. The returned length leaves out the zero, so a result equal to or above the
    // capacity means nothing was written.
    if (buffer && json.size() < capacity)
        std::memcpy(buffer, json.constData(), size_t(json.size()) + 1);
    return json.size();
}
