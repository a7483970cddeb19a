/*
 * Turns camera commands into calls on the module binding, made while the handle's command lock is
 * held. An entry wraps its binding call in a lambda and gives it to run_entry, which checks the
 * handle, takes the lock, makes the call and passes the result back. Entries with a pointer
 * argument use the overload that turns down null first. A false answer can therefore mean a
 * refused handle, a null argument or a failed binding call. make_dev_cmd_table collects the
 * entries for callers that use function pointers.
 */
#include "dev_cmd_table.h"

#include "camera_log.h"
#include "kt552uvctransferasic_384_640.h"

#include <mutex>

namespace {

// A usable handle has dev_class 1, busy 0, a binding and a lock. The null test must stay first, as
// the others read through the handle.
bool refused(const dev_cmd_handle_t* handle)
{
    return !handle || handle->dev_class != 1 || handle->busy != 0 || !handle->module_binding || !handle->cmd_lock;
}

// Runs one binding call under the handle's command lock.
template <typename Call>
bool run_entry(dev_cmd_handle_t* handle, Call call)
{
    // Comes before locking, because the lock itself is reached through the handle.
    if (refused(handle))
        return false;
    // Held until the binding call has returned, so entries sharing this lock run one after
    // another. std::mutex is not recursive: a binding call must not come back into an entry with
    // the same lock.
    std::lock_guard<std::mutex> guard(*handle->cmd_lock);
    return call(*handle->module_binding);
}

// The same for entries that write through an argument pointer.
template <typename P, typename Call>
bool run_entry(dev_cmd_handle_t* handle, P* argument, Call call)
{
    // A null argument answers false before the handle is looked at, which lets the lambdas
    // dereference the pointer without a test of their own.
    return argument && run_entry(handle, call);
}

using Binding = Kt552UvcTransferAsic_384_640;

} // namespace

bool dev_cmd_firmware_download(dev_cmd_handle_t* handle, QString path)
{
    // Capturing by reference is enough here and below, because run_entry runs the lambda before it
    // returns.
    return run_entry(handle, [&](Binding& b) { return b.firmware_download(path); });
}

bool dev_cmd_set_ffc_auto(dev_cmd_handle_t* handle, ffc_auto_params_t* params)
{
    return run_entry(handle, params, [&](Binding& b) { return b.auto_shutter_set(*params); });
}

bool dev_cmd_get_ffc_auto(dev_cmd_handle_t* handle, ffc_auto_params_t* params)
{
    return run_entry(handle, params, [&](Binding& b) { return b.auto_shutter_get(params); });
}

bool dev_cmd_ffc_manual(dev_cmd_handle_t* handle)
{
    return run_entry(handle, [](Binding& b) { return b.shutter_update(); });
}

bool dev_cmd_shutter_switch(dev_cmd_handle_t* handle)
{
    return run_entry(handle, [](Binding& b) { return b.shutter_manual_switch(); });
}

bool dev_cmd_save_params(dev_cmd_handle_t* handle)
{
    return run_entry(handle, [](Binding& b) { return b.algorithm_param_save(); });
}

bool dev_cmd_restore_params(dev_cmd_handle_t* handle)
{
    return run_entry(handle, [](Binding& b) { return b.restore_def_algorithm_param(); });
}

bool dev_cmd_vdcmd_read_8611(dev_cmd_handle_t* handle, vdcmd_read1_t* read)
{
    return run_entry(handle, read, [&](Binding& b) { return b.vdcmd_read_8611(read); });
}

bool dev_cmd_vdcmd_read_8911(dev_cmd_handle_t* handle, vdcmd_read7_t* read)
{
    return run_entry(handle, read, [&](Binding& b) { return b.vdcmd_read_8911(read); });
}

bool dev_cmd_vdcmd_read_8c11(dev_cmd_handle_t* handle, vdcmd_read7_t* read)
{
    return run_entry(handle, read, [&](Binding& b) { return b.vdcmd_read_8c11(read); });
}

bool dev_cmd_get_frame_temp_info(dev_cmd_handle_t* handle, void* info)
{
    // The type and size of info are unknown here; the caller must supply what
    // tpd_get_frame_temp_info expects.
    return run_entry(handle, info, [&](Binding& b) { return b.tpd_get_frame_temp_info(info); });
}

// The kind picks both the binding call and the one field that is read: zoom for IMAGE_LEVEL_ZOOM,
// enable for the AGC_ONOFF, FLIP and MIRROR kinds, level for the rest. With IMAGE_LEVEL_FLIP,
// enable goes to image_params_set_flip_en, and level and zoom are ignored.
bool dev_cmd_set_image_level(dev_cmd_handle_t* handle, image_level_t* level)
{
    return run_entry(handle, level, [&](Binding& b) {
        switch (level->kind) {
        case IMAGE_LEVEL_BRIGHTNESS: return b.image_params_set_brightness(level->level);
        case IMAGE_LEVEL_CONTRAST: return b.image_params_set_contrast(level->level);
        case IMAGE_LEVEL_SNR: return b.image_params_set_snr(level->level);
        case IMAGE_LEVEL_TNR: return b.image_params_set_tnr(level->level);
        case IMAGE_LEVEL_DDE: return b.image_params_set_dde(level->level);
        case IMAGE_LEVEL_AGC_MODE: return b.image_params_set_agc_mode(level->level);
        case IMAGE_LEVEL_ZOOM: return b.zoom_center_factor_set(level->zoom);
        case IMAGE_LEVEL_AGC_ONOFF: return b.image_params_set_agc_en(level->enable);
        case IMAGE_LEVEL_FLIP: return b.image_params_set_flip_en(level->enable);
        case IMAGE_LEVEL_MIRROR: return b.image_params_set_mirror_en(level->enable);
        // Reached only once the handle is accepted and the lock taken, so a refused handle does
        // not log this error.
        default:
            camera_log("error", "wrong parameter!");
            return false;
        }
    });
}

// The caller sets kind first, and the binding gets the address of the matching field, level or
// enable, in the same structure. IMAGE_LEVEL_ZOOM has no case here, so asking for it logs an error
// and answers false.
bool dev_cmd_get_image_level(dev_cmd_handle_t* handle, image_level_t* level)
{
    return run_entry(handle, level, [&](Binding& b) {
        switch (level->kind) {
        case IMAGE_LEVEL_BRIGHTNESS: return b.image_params_get_brightness(&level->level);
        case IMAGE_LEVEL_CONTRAST: return b.image_params_get_contrast(&level->level);
        case IMAGE_LEVEL_SNR: return b.image_params_get_snr(&level->level);
        case IMAGE_LEVEL_TNR: return b.image_params_get_tnr(&level->level);
        case IMAGE_LEVEL_DDE: return b.image_params_get_dde(&level->level);
        case IMAGE_LEVEL_AGC_MODE: return b.image_params_get_agc_mode(&level->level);
        case IMAGE_LEVEL_AGC_ONOFF: return b.image_params_get_agc_en(&level->enable);
        case IMAGE_LEVEL_FLIP: return b.image_params_get_flip_en(&level->enable);
        case IMAGE_LEVEL_MIRROR: return b.image_params_get_mirror_en(&level->enable);
        default:
            camera_log("error", "wrong parameter!");
            return false;
        }
    });
}

bool dev_cmd_set_palette(dev_cmd_handle_t* handle, int palette)
{
    return run_entry(handle, [&](Binding& b) { return b.pseudo_color_set(palette); });
}

bool dev_cmd_get_palette(dev_cmd_handle_t* handle, int* palette)
{
    return run_entry(handle, palette, [&](Binding& b) { return b.pseudo_color_get(palette); });
}

bool dev_cmd_set_gain(dev_cmd_handle_t* handle, gain_e gain)
{
    return run_entry(handle, [&](Binding& b) { return b.tpd_sel_gain_set(gain); });
}

bool dev_cmd_get_gain(dev_cmd_handle_t* handle, gain_e* gain)
{
    return run_entry(handle, gain, [&](Binding& b) { return b.tpd_sel_gain_get(gain); });
}

bool dev_cmd_switch_stream_src(dev_cmd_handle_t* handle, stream_src_type_e source)
{
    // run_entry repeats this check; making it here first keeps a refused handle from logging a
    // wrong parameter.
    if (refused(handle))
        return false;
    // Indexed by the source and giving the code for y16_preview: 1 becomes 3, 2 becomes 1, 3
    // becomes 2, while 0 and 4 stay. Renumbering stream_src_type_e means reordering this table.
    static const int source_codes[] = {0, 3, 1, 2, 4};
    if (source < 0 || source > 4) {
        camera_log("error", "wrong parameter");
        return false;
    }
    const int code = source_codes[source];
    return run_entry(handle, [&](Binding& b) { return b.y16_preview(code); });
}

bool dev_cmd_read_fw_ver(dev_cmd_handle_t* handle, QString* text)
{
    // The binding works on the caller's own string, here and in the four entries below. A refusal
    // leaves the old text in it, so check the result before using it.
    return run_entry(handle, text, [&](Binding& b) { return b.fw_ver_get(*text); });
}

bool dev_cmd_read_sn(dev_cmd_handle_t* handle, QString* text)
{
    return run_entry(handle, text, [&](Binding& b) { return b.sn_get(*text); });
}

bool dev_cmd_read_pn(dev_cmd_handle_t* handle, QString* text)
{
    return run_entry(handle, text, [&](Binding& b) { return b.pn_get(*text); });
}

bool dev_cmd_read_sensor_id(dev_cmd_handle_t* handle, QString* text)
{
    return run_entry(handle, text, [&](Binding& b) { return b.ir_read_id(*text); });
}

bool dev_cmd_read_vtemp(dev_cmd_handle_t* handle, QString* text)
{
    return run_entry(handle, text, [&](Binding& b) { return b.cur_vtemp_get(*text); });
}

bool dev_cmd_set_tpd_prop(dev_cmd_handle_t* handle, tpd_prop_t* prop)
{
    return run_entry(handle, prop, [&](Binding& b) { return b.tpd_params_set(*prop); });
}

bool dev_cmd_get_tpd_prop(dev_cmd_handle_t* handle, tpd_prop_t* prop)
{
    // As with the texts, a refused call leaves *prop unchanged.
    return run_entry(handle, prop, [&](Binding& b) { return b.tpd_params_get(prop); });
}

dev_cmd_table_t make_dev_cmd_table()
{
    // The braces null every pointer, and the unused positions stay that way. An entry forgotten
    // below would also stay null, and the code would still compile.
    dev_cmd_table_t table{};
    // Assignment is by name, so positions come from the structure's declaration and the order of
    // these lines does not matter.
    table.dev_cmd_firmware_download = dev_cmd_firmware_download;
    table.dev_cmd_set_ffc_auto = dev_cmd_set_ffc_auto;
    table.dev_cmd_get_ffc_auto = dev_cmd_get_ffc_auto;
    table.dev_cmd_ffc_manual = dev_cmd_ffc_manual;
    table.dev_cmd_shutter_switch = dev_cmd_shutter_switch;
    table.dev_cmd_save_params = dev_cmd_save_params;
    table.dev_cmd_restore_params = dev_cmd_restore_params;
    table.dev_cmd_vdcmd_read_8611 = dev_cmd_vdcmd_read_8611;
    table.dev_cmd_vdcmd_read_8911 = dev_cmd_vdcmd_read_8911;
    table.dev_cmd_vdcmd_read_8c11 = dev_cmd_vdcmd_read_8c11;
    table.dev_cmd_get_frame_temp_info = dev_cmd_get_frame_temp_info;
    table.dev_cmd_set_image_level = dev_cmd_set_image_level;
    table.dev_cmd_get_image_level = dev_cmd_get_image_level;
    table.dev_cmd_set_palette = dev_cmd_set_palette;
    table.dev_cmd_get_palette = dev_cmd_get_palette;
    table.dev_cmd_set_gain = dev_cmd_set_gain;
    table.dev_cmd_get_gain = dev_cmd_get_gain;
    table.dev_cmd_switch_stream_src = dev_cmd_switch_stream_src;
    table.dev_cmd_read_fw_ver = dev_cmd_read_fw_ver;
    table.dev_cmd_read_sn = dev_cmd_read_sn;
    table.dev_cmd_read_pn = dev_cmd_read_pn;
    table.dev_cmd_read_sensor_id = dev_cmd_read_sensor_id;
    table.dev_cmd_read_vtemp = dev_cmd_read_vtemp;
    table.dev_cmd_set_tpd_prop = dev_cmd_set_tpd_prop;
    table.dev_cmd_get_tpd_prop = dev_cmd_get_tpd_prop;
    return table;
}
