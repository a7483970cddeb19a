// Exports of the camera-command library ("kt552_asic_384_640/libdevctl").
// Built a second time with SIMCAM_PARTIAL, which leaves some exports out.
#include "sim_exports.h"

using namespace simcam;

// Defines one get-or-set export and hands its own name on as text, which lets the shared cell
// function tell the settings apart. SIMCAM_CELL_EXPORT(basic_pseudo_color) becomes a function
// basic_pseudo_color that passes "basic_pseudo_color", so the symbol and the text cannot drift
// apart.
#define SIMCAM_CELL_EXPORT(name) \
    int name(void* handle, int op, uint16_t* cell) { return devctl::cell(#name, handle, op, cell); }

extern "C" {

int devctl_log_register(int level) { return devctl::log_register(level); }
// Returns a pointer, so failure shows as a null handle and not as a negative code.
void* devctl_create_handle(void* camera_handle, int mode) { return devctl::create_handle(camera_handle, mode); }
int basic_shutter_update(void* handle) { return devctl::shutter_update(handle); }
int test_shutter_manual_switch(void* handle, int on) { return devctl::shutter_manual_switch(handle, on); }
int basic_algorithm_param_save(void* handle) { return devctl::algorithm_param_save(handle); }
int basic_restore_def_algorithm_param(void* handle) { return devctl::restore_def_algorithm_param(handle); }

// Each use expands to a complete function definition, so no semicolon follows.
SIMCAM_CELL_EXPORT(basic_prop_tpd_sel_gain)
SIMCAM_CELL_EXPORT(basic_auto_shutter_onoff)
SIMCAM_CELL_EXPORT(basic_auto_shutter_min_interval)
SIMCAM_CELL_EXPORT(basic_auto_shutter_max_interval)
SIMCAM_CELL_EXPORT(basic_auto_shutter_vtemp_threshold)
SIMCAM_CELL_EXPORT(basic_image_params_brightness)
SIMCAM_CELL_EXPORT(basic_image_params_contrast)
SIMCAM_CELL_EXPORT(test_image_params_snr)
SIMCAM_CELL_EXPORT(test_image_params_tnr)
SIMCAM_CELL_EXPORT(basic_image_params_dde)
SIMCAM_CELL_EXPORT(adv_image_params_agc_mode)
SIMCAM_CELL_EXPORT(test_image_params_agc_onoff)
SIMCAM_CELL_EXPORT(basic_pseudo_color)

int test_cur_vtemp_get(void* handle, uint16_t* cell) { return devctl::cur_vtemp_get(handle, cell); }
int basic_zoom_center_factor_set(void* handle, float factor) { return devctl::zoom_center_factor_set(handle, factor); }
int basic_y16_preview(void* handle, int source_code) { return devctl::y16_preview(handle, source_code); }
int basic_tpd_get_frame_temp_info(void* handle, void* info) { return devctl::tpd_get_frame_temp_info(handle, info); }
int test_get_prop_tpd_params(void* handle, int id, uint16_t* cell) { return devctl::get_prop_tpd_params(handle, id, cell); }
// The new value travels as a plain int, while the matching read above answers through a 16-bit
// cell.
int test_set_prop_tpd_params(void* handle, int id, int value) { return devctl::set_prop_tpd_params(handle, id, value); }
int basic_get_device_info(void* handle, int which, uint8_t* buffer)
{
    // The buffer's size is not passed on; callers provide DEVCTL_DEVICE_INFO_LEN (100) bytes
    // whatever the selector.
    return devctl::get_device_info(handle, which, buffer);
}
// Here too the size is only agreed: DEVCTL_SENSOR_ID_LEN, 10 bytes.
int test_ir_read_id(void* handle, uint8_t* buffer) { return devctl::ir_read_id(handle, buffer); }
int basic_update_fw(void* handle, const uint8_t* data, uint32_t length)
{
    // The length covers the whole image, the 16-byte header included, so it is 16 more than
    // payload_len.
    return devctl::update_fw(handle, data, length);
}
#ifndef SIMCAM_PARTIAL
const char* devctl_version(void) { return devctl::version(); }
// Kept apart from the other cell exports so that the partial build lacks exactly this setting and
// the version text.
SIMCAM_CELL_EXPORT(basic_image_mirror_flip)
#endif

} // extern "C"
