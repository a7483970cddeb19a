// The camera-command library: every command runs on the camera that its
// command handle was made for, while that camera's session lasts.
#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"
#include "sim_scene.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace simcam {
namespace devctl {

namespace {

// Runs body on the command handle's camera; a failed camera lookup or an
// injected failure answers first.
int on_camera(const char* export_name, void* handle, const std::function<int(Call&, Camera&)>& body)
{
    Call c(export_name);
    if (c.failed)
        return c.failure_code;
    const int index = command_camera(c.s, handle);
    if (index < 0)
        return index;
    // The body runs under the lock that c holds. Its Camera reference is good only until the body
    // waits; after that the camera must be looked up again, as settle does.
    return body(c, c.s.cameras[size_t(index)]);
}

// Waits ms with the lock released, then finds the camera again; a negative
// error when it went away meanwhile.
int settle(Call& c, void* handle, int ms)
{
    // A duration of 0 skips the wait but still repeats the lookup.
    if (ms > 0 && !c.wait_ms(ms))
        return E_NODEV;
    return command_camera(c.s, handle);
}

// A settings cell; a set accepts values up to max_set.
struct CellSpec {
    const char* name;
    // A pointer to member lets the one lambda in cell read and write whichever field the row
    // names.
    uint16_t Settings::*value;
    // An int, so that 0xFFFF as the limit lets every 16-bit value through.
    int max_set;
};

// cell searches these rows by export name, and the same name goes to on_camera, so it must match
// the export exactly. Gain is absent because its set takes time and cell handles it apart.
const CellSpec kCells[] = {
    {"basic_auto_shutter_onoff", &Settings::auto_shutter_onoff, 1},
    {"basic_auto_shutter_min_interval", &Settings::auto_shutter_min_interval, 0xFFFF},
    {"basic_auto_shutter_max_interval", &Settings::auto_shutter_max_interval, 0xFFFF},
    {"basic_auto_shutter_vtemp_threshold", &Settings::auto_shutter_vtemp_threshold, 0xFFFF},
    {"basic_image_params_brightness", &Settings::brightness, 0xFFFF},
    {"basic_image_params_contrast", &Settings::contrast, 0xFFFF},
    {"test_image_params_snr", &Settings::snr, 0xFFFF},
    {"test_image_params_tnr", &Settings::tnr, 0xFFFF},
    {"basic_image_params_dde", &Settings::dde, 0xFFFF},
    {"adv_image_params_agc_mode", &Settings::agc_mode, 0xFFFF},
    {"test_image_params_agc_onoff", &Settings::agc_onoff, 1},
    {"basic_image_mirror_flip", &Settings::mirror_flip, 3},
    {"basic_pseudo_color", &Settings::palette, 11},
};

int copy_text_out(const std::string& text, uint8_t* buffer)
{
    const size_t n = std::min<size_t>(text.size(), DEVCTL_DEVICE_INFO_LEN);
    std::memcpy(buffer, text.data(), n);
    // Only a text shorter than DEVCTL_DEVICE_INFO_LEN gets a terminator. One that fills the buffer
    // has none, so readers must limit themselves to that length.
    if (n < DEVCTL_DEVICE_INFO_LEN)
        buffer[n] = 0;
    return E_OK;
}

} // namespace

const char* version()
{
    Call c("devctl_version");
    return "simcam-devctl 1.0";
}

int log_register(int level)
{
    Call c("devctl_log_register");
    if (c.failed)
        return c.failure_code;
    if (level < 0 || level > 2)
        return E_INVAL;
    c.s.devctl_log_level = level;
    return E_OK;
}

void* create_handle(void* camera_handle, int mode)
{
    Call c("devctl_create_handle");
    // The pointer result has no room for an error code: an injected failure, a wrong mode and a
    // camera that is not open all give null.
    if (c.failed || mode != DEVCTL_HANDLE_MODE)
        return nullptr;
    const int index = module_camera(c.s, camera_handle);
    if (index < 0)
        return nullptr;
    const uint64_t id = new_id(c.s);
    // The camera's session number is stored with the index, and command_camera compares the two on
    // each use. A handle made in session 7 answers E_NODEV once the same camera is open as session
    // 9.
    c.s.command_handles[id] = CommandHandle{id_of(camera_handle), index, c.s.cameras[size_t(index)].session};
    return token_of(id);
}

int shutter_update(void* handle)
{
    return on_camera("basic_shutter_update", handle, [handle](Call& c, Camera& camera) {
        // The calibration time passes with the lock released, so other calls go on meanwhile. If
        // the session ends during the wait, the error is returned and nothing is reset.
        const int index = settle(c, handle, camera.cfg.ffc_ms);
        if (index < 0)
            return index;
        // Fetched anew by index, because the reference passed in dates from before the wait.
        Camera& cam = c.s.cameras[size_t(index)];
        // frame_get counts this up by one for each delivered frame.
        cam.frames_since_ffc = 0;
        cam.shutter_closed = false;
        return int(E_OK);
    });
}

int shutter_manual_switch(void* handle, int on)
{
    return on_camera("test_shutter_manual_switch", handle, [on](Call&, Camera& camera) {
        if (on != 0 && on != 1)
            return int(E_INVAL);
        // A shutter closed here is also opened again by shutter_update.
        camera.shutter_closed = on == 1;
        return int(E_OK);
    });
}

int algorithm_param_save(void* handle)
{
    return on_camera("basic_algorithm_param_save", handle, [](Call&, Camera& camera) {
        camera.saved = camera.current;
        return int(E_OK);
    });
}

int restore_def_algorithm_param(void* handle)
{
    return on_camera("basic_restore_def_algorithm_param", handle, [](Call&, Camera& camera) {
        // The values come from the scenario's defaults, not from camera.saved, and the saved copy
        // stays as it was. Keeping them there takes a separate algorithm_param_save.
        camera.current = camera.cfg.defaults;
        return int(E_OK);
    });
}

// One function serves all the 16-bit exchanges: value is the output for a get and the input for a
// set. The export name picks the setting and is also the name under which on_camera looks for
// injected failures.
int cell(const char* export_name, void* handle, int op, uint16_t* value)
{
    if (std::strcmp(export_name, "basic_prop_tpd_sel_gain") == 0) {
        return on_camera(export_name, handle, [handle, op, value](Call& c, Camera& camera) {
            if (!value || (op != DEVCTL_OP_GET && op != DEVCTL_OP_SET))
                return int(E_INVAL);
            if (op == DEVCTL_OP_GET) {
                *value = camera.current.gain;
                return int(E_OK);
            }
            // Read before the wait, so the caller's cell is not touched again once the lock has
            // been released.
            const uint16_t gain = *value;
            if (gain > 1)
                return int(E_INVAL);
            const int index = settle(c, handle, camera.cfg.gain_ms);   // the detector switches its range
            if (index < 0)
                return index;
            // The new gain is stored only after the wait, so other calls see the old one during
            // the switch, and a session that ended meanwhile changes nothing.
            c.s.cameras[size_t(index)].current.gain = gain;
            return int(E_OK);
        });
    }
    const CellSpec* spec = nullptr;
    for (const CellSpec& s : kCells)
        if (std::strcmp(export_name, s.name) == 0)
            spec = &s;
    // An unknown name is answered without creating a Call, so no injected failure applies to it.
    if (!spec)
        return E_INVAL;
    return on_camera(spec->name, handle, [spec, op, value](Call&, Camera& camera) {
        if (!value || (op != DEVCTL_OP_GET && op != DEVCTL_OP_SET))
            return int(E_INVAL);
        uint16_t* stored = &(camera.current.*(spec->value));
        if (op == DEVCTL_OP_GET) {
            *value = *stored;
            return int(E_OK);
        }
        // A refused value leaves the stored one alone: with a max_set of 3,
        // basic_image_mirror_flip takes 3 and answers E_INVAL to 4.
        if (*value > spec->max_set)
            return int(E_INVAL);
        *stored = *value;
        return int(E_OK);
    });
}

int cur_vtemp_get(void* handle, uint16_t* value)
{
    return on_camera("test_cur_vtemp_get", handle, [value](Call&, Camera& camera) {
        if (!value)
            return int(E_INVAL);
        *value = camera.cfg.vtemp;
        return int(E_OK);
    });
}

int zoom_center_factor_set(void* handle, float factor)
{
    return on_camera("basic_zoom_center_factor_set", handle, [factor](Call&, Camera& camera) {
        // Written as a negated range so that NaN is refused too, since every comparison with NaN
        // is false.
        if (!(factor >= 1.0f && factor <= 8.0f))
            return int(E_INVAL);
        camera.current.zoom = factor;
        return int(E_OK);
    });
}

int y16_preview(void* handle, int source_code)
{
    return on_camera("basic_y16_preview", handle, [source_code](Call&, Camera& camera) {
        if (source_code < 0 || source_code > 4)
            return int(E_INVAL);
        camera.current.stream_source = source_code;
        return int(E_OK);
    });
}

int tpd_get_frame_temp_info(void* handle, void* info)
{
    return on_camera("basic_tpd_get_frame_temp_info", handle, [info](Call&, Camera& camera) {
        if (!info)
            return int(E_INVAL);
        const Stream& st = camera.stream;
        // With a stream running, the summary covers its scene and image rows without the
        // temperature rows. Otherwise a scene of the sensor's size is made for this call, so the
        // command works without a stream.
        const int width = st.running ? st.width : int(camera.cfg.sensor_width);
        const int height = st.running ? st.image_height : int(camera.cfg.sensor_height);
        const tpd_frame_temp_info_t summary = frame_temp_info(
            st.running ? *st.scene : scene_values(width, height), width, height, render_key(camera));
        // info is untyped, so the caller must provide room for a whole tpd_frame_temp_info_t; the
        // byte copy asks for no alignment.
        std::memcpy(info, &summary, sizeof summary);
        return int(E_OK);
    });
}

int get_prop_tpd_params(void* handle, int id, uint16_t* value)
{
    return on_camera("test_get_prop_tpd_params", handle, [id, value](Call&, Camera& camera) {
        // The id indexes tpd directly, which has five entries.
        if (!value || id < 0 || id > 4)
            return int(E_INVAL);
        *value = camera.current.tpd[id];
        return int(E_OK);
    });
}

int set_prop_tpd_params(void* handle, int id, int value)
{
    return on_camera("test_set_prop_tpd_params", handle, [id, value](Call&, Camera& camera) {
        // Tested ahead of the range check, so id 0 answers E_PERM whatever the value is.
        if (id == 0)
            return int(E_PERM);   // read only
        if (id < 1 || id > 4 || value < 0 || value > 0xFFFF)
            return int(E_INVAL);
        camera.current.tpd[id] = uint16_t(value);
        return int(E_OK);
    });
}

int get_device_info(void* handle, int which, uint8_t* buffer)
{
    return on_camera("basic_get_device_info", handle, [which, buffer](Call&, Camera& camera) {
        if (!buffer)
            return int(E_INVAL);
        switch (which) {
        case DEVCTL_INFO_FW_VERSION:
            // Minor comes first: the bytes 3, 2 mean version 2.3. update_fw stores its new version
            // in the same order.
            buffer[0] = camera.fw_version[0];
            buffer[1] = camera.fw_version[1];
            buffer[2] = 0;
            buffer[3] = 0;
            return int(E_OK);
        case DEVCTL_INFO_PN: return copy_text_out(camera.cfg.pn, buffer);
        case DEVCTL_INFO_SN: return copy_text_out(camera.cfg.sn, buffer);
        default: return int(E_INVAL);
        }
    });
}

int ir_read_id(void* handle, uint8_t* buffer)
{
    return on_camera("test_ir_read_id", handle, [buffer](Call&, Camera& camera) {
        if (!buffer)
            return int(E_INVAL);
        // These are raw bytes with no terminator, so the buffer needs DEVCTL_SENSOR_ID_LEN bytes.
        std::memcpy(buffer, camera.cfg.sensor_id, DEVCTL_SENSOR_ID_LEN);
        return int(E_OK);
    });
}

} // namespace devctl
} // namespace simcam
