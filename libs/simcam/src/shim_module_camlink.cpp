// Exports of the module camera-streaming build ("kt552_asic_384_640/libcamlink").
// Built a second time with SIMCAM_PARTIAL, which leaves some exports out.
#include "sim_exports.h"

using namespace simcam;

extern "C" {

// The wrappers hand every argument on unchanged and return the core's answer as it is, so a handle
// stays opaque here and checks belong in the module functions.
void* camlink_create_handle(void) { return module::create_handle(); }
void camlink_delete_handle(void* handle) { module::delete_handle(handle); }
int camlink_log_register(int level) { return module::log_register(level); }
int camlink_camera_init(void* handle) { return module::camera_init(handle); }
int camlink_camera_list(void* handle, dev_cfg_t* list) { return module::camera_list(handle, list); }
int camlink_camera_open_same(void* handle, dev_cfg_t cfg, int same_idx)
{
    // cfg is copied by value, but its name still points to the caller's text, which must outlive
    // the call.
    return module::camera_open_same(handle, cfg, same_idx);
}
int camlink_camera_info_get(void* handle, dev_cfg_t cfg, camera_format_info_t* info)
{
    return module::camera_info_get(handle, cfg, info);
}
void camlink_camera_release(void* handle) { module::camera_release(handle); }
int camlink_camera_stream_start(void* handle, camlink_stream_param_t* param, camlink_stream_ctx_t* ctx)
{
    return module::stream_start(handle, param, ctx);
}
int camlink_camera_stream_close(void* handle, int mode) { return module::stream_close(handle, mode); }
int camlink_frame_get(void* handle, uint8_t* frame) { return module::frame_get(handle, frame); }
// These two exports carry no camlink_ prefix; with C linkage the name is the symbol a client looks
// up, so it must stay as written.
int i2c_usb_data_write(void* handle, i2c_usb_xfer_t* xfer) { return module::i2c_write(handle, xfer); }
int i2c_usb_data_read(void* handle, i2c_usb_xfer_t* xfer) { return module::i2c_read(handle, xfer); }
#ifndef SIMCAM_PARTIAL
// In the partial build a lookup of these two symbols fails, while camlink_camera_release exists in
// both builds.
const char* camlink_version(void) { return module::version(); }
void camlink_camera_close(void* handle) { module::camera_close(handle); }
#endif

} // extern "C"
