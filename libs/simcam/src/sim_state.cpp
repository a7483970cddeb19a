/*
 * Holds the one shared state and the rules for changing it: entry to an export, scenario loading,
 * and opening and closing camera sessions. A Call takes the lock, loads a scenario if none is
 * present, and applies blocks, delays and failures before the export's own work. Loading replaces
 * the cameras and raises epoch, which releases calls that are waiting. claim_camera and
 * close_session keep the two sides of a binding in step: the owner in the camera, and the camera
 * in the handle or basic_open.
 */
#include "sim_state.h"

#include "sim_errors.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace simcam {

namespace {

// Exports of the camera-command library that "commands" in a failure or
// delay hook stands for.
const std::set<std::string>& command_exports()
{
    static const std::set<std::string> names = {
        "basic_shutter_update", "test_shutter_manual_switch", "basic_algorithm_param_save",
        "basic_restore_def_algorithm_param", "basic_prop_tpd_sel_gain", "basic_auto_shutter_onoff",
        "basic_auto_shutter_min_interval", "basic_auto_shutter_max_interval",
        "basic_auto_shutter_vtemp_threshold", "basic_image_params_brightness", "basic_image_params_contrast",
        "test_image_params_snr", "test_image_params_tnr", "basic_image_params_dde", "adv_image_params_agc_mode",
        "test_image_params_agc_onoff", "basic_image_mirror_flip", "basic_pseudo_color", "test_cur_vtemp_get",
        "basic_zoom_center_factor_set", "basic_y16_preview", "basic_tpd_get_frame_temp_info",
        "test_get_prop_tpd_params", "test_set_prop_tpd_params", "basic_get_device_info", "test_ir_read_id",
        "basic_update_fw"};
    return names;
}

// A hook for the exact name takes precedence over the "commands" group. Both the delay and the
// failure maps are searched this way, and the result is end() when neither applies.
template <typename Map>
typename Map::iterator hook_for(Map& hooks, const std::string& name)
{
    auto it = hooks.find(name);
    if (it == hooks.end() && command_exports().count(name))
        it = hooks.find("commands");
    return it;
}

const size_t kCallLogMax = 20000;
const char* const kFrameGet = "camlink_frame_get";

} // namespace

State& state()
{
    static State* the_state = new State;  // never destroyed: exports may run during process exit
    return *the_state;
}

// The member order in the class matters: s is declared before guard, so the reference is bound
// when guard locks s.lock.
Call::Call(const char* export_name) : s(state()), guard(s.lock)
{
    if (!s.loaded)
        reload_from_environment(s);
    const std::string name(export_name);
    ++s.call_counts[name];
    if (name != kFrameGet) {
        // At 20000 entries the older half is dropped in one go, so the costly shift happens once
        // per 10000 calls. call_counts is not trimmed.
        if (s.calls.size() >= kCallLogMax)
            s.calls.erase(s.calls.begin(), s.calls.begin() + kCallLogMax / 2);
        s.calls.push_back(name);
    }

    if (s.blocked.count(name)) {
        const uint64_t epoch = s.epoch;
        // The count and the wake-up let another thread see that a caller has arrived at the block
        // before it goes on.
        ++s.blocked_callers[name];
        s.changed.notify_all();
        // The call goes on when the name is unblocked, when a reset or scenario load changes
        // epoch, or after 20 seconds, so a forgotten block does not hang it for good.
        s.changed.wait_for(guard, std::chrono::seconds(20),
                           [&] { return !s.blocked.count(name) || s.epoch != epoch; });
        --s.blocked_callers[name];
    }

    // Looked up after the block, because the hooks may have been replaced while the lock was
    // released. The iterator must not be used after wait_ms for the same reason.
    auto delay = hook_for(s.delays, name);
    if (delay != s.delays.end() && delay->second > 0)
        wait_ms(delay->second);

    auto failure = hook_for(s.failures, name);
    if (failure != s.failures.end()) {
        failed = true;
        failure_code = failure->second.code;
        // The code is copied before the entry can be erased. A "commands" hook has one count for
        // the whole group, so with a count of 2 any two command calls use it up.
        if (failure->second.remaining > 0 && --failure->second.remaining == 0)
            s.failures.erase(failure);
    }
}

bool Call::wait_ms(int ms)
{
    const uint64_t epoch = s.epoch;
    // changed is also notified when a session closes. The predicate looks at epoch alone, so such
    // a wake-up does not cut the wait short.
    return !s.changed.wait_for(guard, std::chrono::milliseconds(ms), [&] { return s.epoch != epoch; });
}

void reload_from_environment(State& s)
{
    // A scenario set by a test stays in force whatever the environment says.
    if (s.loaded && s.override_active)
        return;
    const char* env = std::getenv("SIMCAM_SCENARIO");
    const std::string value = env ? env : "";
    if (s.loaded && value == s.env_value)
        return;
    Scenario scenario;
    std::string error;
    if (!parse_scenario(value.empty() ? "one256" : value, scenario, error)) {
        std::fprintf(stderr, "simcam: SIMCAM_SCENARIO rejected, no camera attached: %s\n", error.c_str());
        scenario = Scenario();
    }
    // A rejected value is remembered as well, so the same bad text is not parsed and reported
    // again at each camera_init.
    s.env_value = value;
    apply_scenario(s, std::move(scenario));
}

void apply_scenario(State& s, Scenario scenario)
{
    // Sessions are closed while the cameras still exist, so that owners are unbound and running
    // streams get a new id. next_id is not reset, so ids from the old scenario do not come back.
    for (Camera& camera : s.cameras)
        close_session(s, camera);
    s.cameras.clear();
    for (const CameraConfig& cfg : scenario.cameras) {
        Camera camera;
        camera.cfg = cfg;
        camera.current = cfg.defaults;
        camera.saved = cfg.defaults;
        camera.fw_version[0] = cfg.fw_version[0];
        camera.fw_version[1] = cfg.fw_version[1];
        s.cameras.push_back(std::move(camera));
    }
    for (auto& handle : s.handles) {
        handle.second.camera = -1;
        handle.second.session = 0;
    }
    s.basic_open = -1;
    s.failures = scenario.failures;
    s.delays = scenario.delays;
    // The move comes last because the cameras and hooks above are read from scenario.
    s.scenario = std::move(scenario);
    s.loaded = true;
    ++s.epoch;
    s.changed.notify_all();
}

int find_camera(const State& s, uint32_t pid, uint32_t vid, int same_idx)
{
    if (same_idx < 0)
        return -1;
    int seen = 0;
    for (size_t i = 0; i < s.cameras.size(); ++i) {
        const Camera& c = s.cameras[i];
        if (!c.plugged || c.cfg.pid != pid || c.cfg.vid != vid)
            continue;
        // In the "aba" scenario, id 0x5830 with same_idx 1 skips the first match and returns list
        // index 2. Unplugged cameras are not counted, so the numbering shifts when one goes.
        if (seen++ == same_idx)
            return int(i);
    }
    return -1;
}

int claim_camera(State& s, uint32_t pid, uint32_t vid, int same_idx, Owner owner, uint64_t owner_handle)
{
    const int index = find_camera(s, pid, vid, same_idx);
    if (index < 0)
        return E_NODEV;
    Camera& camera = s.cameras[size_t(index)];
    // The state is changed only past this check, so a refused claim leaves the present owner's
    // session intact.
    if (camera.owner != Owner::none)
        return E_BUSY;
    camera.owner = owner;
    camera.owner_handle = owner_handle;
    camera.session = new_id(s);
    return index;
}

// May be called on a camera that is already closed: its fields keep their values and waiters are
// merely woken. The owner is read to clear the other side of the binding, so it has to be reset
// after that.
void close_session(State& s, Camera& camera)
{
    if (camera.stream.running) {
        camera.stream.running = false;
        // A new id, besides running being false, marks the end of the stream even if another one
        // starts before a waiting thread looks again.
        camera.stream.id = new_id(s);
    }
    if (camera.owner == Owner::module) {
        auto it = s.handles.find(camera.owner_handle);
        if (it != s.handles.end()) {
            it->second.camera = -1;
            it->second.session = 0;
        }
    }
    if (camera.owner == Owner::basic)
        s.basic_open = -1;
    camera.owner = Owner::none;
    camera.owner_handle = 0;
    camera.session = 0;
    s.changed.notify_all();
}

void unplug(State& s, int camera)
{
    if (camera < 0 || camera >= int(s.cameras.size()))
        return;
    close_session(s, s.cameras[size_t(camera)]);
    // The entry stays in the list, so the indexes held for other cameras remain valid.
    s.cameras[size_t(camera)].plugged = false;
}

uint64_t new_id(State& s) { return s.next_id++; }

// The low four bits are a fixed mark: id 1 becomes 0x18. Ids start at 1, which leaves 0 free to
// mean no id.
void* token_of(uint64_t id) { return reinterpret_cast<void*>(uintptr_t(id << 4 | 0x8)); }

uint64_t id_of(const void* token)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(token);
    // Null and pointers aligned to 16 bytes lack the mark and give 0, an id that new_id does not
    // hand out.
    return (v & 0xF) == 0x8 ? uint64_t(v >> 4) : 0;
}

std::string copy_text(const char* text, size_t max)
{
    // strnlen stops at max, so text without a terminator is not read beyond that length. A null
    // pointer gives an empty string.
    return text ? std::string(text, strnlen(text, max)) : std::string();
}

} // namespace simcam
