#pragma once
// Process-wide state of the simulated camera, shared by the three export
// libraries through this core library. Every export takes the one lock for
// its whole call, except while it waits (pacing, stalls, delays, blocks),
// when the lock is released so that other calls go on.

#include "sim_config.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace simcam {

using Clock = std::chrono::steady_clock;

// What makes two rendered frames of one stream differ, apart from the
// sequence number.
struct RenderKey {
    uint16_t gain = 1;
    int drift = 0;                   // 1/16 K
    bool shutter_closed = false;
    uint16_t mirror_flip = 0;
    bool operator==(const RenderKey& o) const
    {
        return gain == o.gain && drift == o.drift && shutter_closed == o.shutter_closed &&
               mirror_flip == o.mirror_flip;
    }
};

struct Stream {
    bool running = false;
    uint64_t id = 0;                 // changes at every start and close
    std::string format;
    int width = 0;
    int image_height = 0;
    bool with_temp = false;
    int frame_size = 0;
    int fps = 0;
    uint64_t delivered = 0;
    Clock::time_point next_due;
    std::shared_ptr<const std::vector<uint16_t>> scene;    // 1/16 K, image part
    RenderKey cache_key;
    std::shared_ptr<const std::vector<uint8_t>> cache;     // rendered raw frame
};

enum class Owner { none, basic, module };

struct Camera {
    CameraConfig cfg;
    bool plugged = true;
    Settings current;
    Settings saved;
    Owner owner = Owner::none;
    uint64_t session = 0;            // id of the open session, 0 when closed
    uint64_t owner_handle = 0;       // module handle id of the owner
    bool shutter_closed = false;
    uint64_t frames_since_ffc = 0;
    uint8_t fw_version[2] = {0, 0};
    int fw_updates = 0;
    bool cam_side_preview = true;
    Stream stream;
};

struct ModuleHandle {
    bool initialised = false;
    int camera = -1;
    uint64_t session = 0;
    std::vector<std::unique_ptr<char[]>> list_names;   // names of the last list, owned by the handle
};

struct CommandHandle {
    uint64_t camera_handle = 0;
    int camera = -1;
    uint64_t session = 0;
};

struct I2cRecord {
    bool write = false;
    uint8_t dev_addr = 0;
    uint16_t reg = 0;
    uint16_t length = 0;
    uint16_t timeout_ms = 0;
    std::vector<uint8_t> data;
};

struct StreamRequest {
    bool valid = false;
    uint32_t pid = 0;
    uint32_t vid = 0;
    std::string name;
    std::string format;
    int width = 0;
    int height = 0;
    int frame_size = 0;
    int fps = 0;
    int last_value = 0;
    uint32_t reserved = 0;
    bool ctx_ok = false;
};

struct State {
    std::mutex lock;
    std::condition_variable changed;

    bool loaded = false;
    bool override_active = false;    // simcam_load set the scenario
    std::string env_value;           // the environment value the scenario came from
    Scenario scenario;
    std::vector<Camera> cameras;
    uint64_t epoch = 1;              // changes at every reset and scenario load
    uint64_t next_id = 1;

    // basic build
    bool basic_initialised = false;
    int basic_open = -1;

    std::map<uint64_t, ModuleHandle> handles;
    std::map<uint64_t, CommandHandle> command_handles;

    // test hooks
    std::map<std::string, Failure> failures;
    std::map<std::string, int> delays;
    std::set<std::string> blocked;
    std::map<std::string, int> blocked_callers;
    std::map<uint32_t, uint16_t> vendor_memory;

    // vendor-command channel
    uint8_t packet_low[8] = {};
    std::vector<uint8_t> vendor_answer;
    std::map<uint16_t, std::vector<uint8_t>> registers;

    // records for the statistics
    std::vector<std::string> calls;              // in order, frame reads left out
    std::map<std::string, int> call_counts;      // every export
    std::string last_open_name;
    StreamRequest last_stream;
    std::vector<I2cRecord> i2c;
    int camlink_log_level = -1;
    int devctl_log_level = -1;
    int fw_progress = 0;
    uint32_t fw_received = 0;
};

// The one state object.
State& state();

// The guard every export starts with: takes the lock, loads the scenario on
// first use, records the call, then honours the test hooks (block, delay) and
// tells whether a failure was injected for it.
class Call
{
public:
    explicit Call(const char* export_name);
    State& s;
    std::unique_lock<std::mutex> guard;
    bool failed = false;             // an injected failure applies
    int failure_code = 0;

    // Waits up to ms with the lock released; false when a reset or scenario
    // load happened meanwhile.
    bool wait_ms(int ms);
};

// Reads SIMCAM_SCENARIO again and reloads the scenario when its value changed
// and no test override is active. Lock held.
void reload_from_environment(State& s);

// Replaces the cameras by those of the scenario; every session, stream and
// handle binding ends. Lock held.
void apply_scenario(State& s, Scenario scenario);

// Camera of the list entry (pid, vid) with the same-id index among all
// plugged cameras with that pair, or -1.
int find_camera(const State& s, uint32_t pid, uint32_t vid, int same_idx);

// Opens a session on the camera of the list entry (pid, vid, same_idx) for
// owner (owner_handle: the module handle id, 0 for the basic library):
// the camera's index, E_NODEV when there is none, E_BUSY when another
// session holds it. Lock held.
int claim_camera(State& s, uint32_t pid, uint32_t vid, int same_idx, Owner owner, uint64_t owner_handle);

// Ends the camera's session and stream and wakes its waiting readers. Lock held.
void close_session(State& s, Camera& camera);

// Marks the camera unplugged (closing its session). Lock held.
void unplug(State& s, int camera);

// A new unique id (for handles, sessions and streams). Lock held.
uint64_t new_id(State& s);

// Handle tokens handed to the callers.
void* token_of(uint64_t id);
uint64_t id_of(const void* token);

// Copies at most max bytes of a caller's text.
std::string copy_text(const char* text, size_t max = 256);


} // namespace simcam
