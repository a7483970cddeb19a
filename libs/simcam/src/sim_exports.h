/*
 * Declares the functions behind three libraries, one namespace each. The basic ones take no handle
 * and share one open camera, the module ones work on a handle from module::create_handle, and the
 * devctl ones on a command handle derived from such a module handle. A camera must therefore be
 * open through the module handle before commands can reach it.
 */
#pragma once
// The core's implementation of every library export; the export libraries
// forward to these under the export names.

#include "camlink_abi.h"
#include "devctl_abi.h"

namespace simcam {

namespace basic {
int devs_cfg_init(dev_cfg_t* list, int count);
int camera_init();
int vdcmd_init();
int camera_list(dev_cfg_t* list);
// Frees the names that camera_list allocated; count must be the full list length.
int devs_cfg_release(dev_cfg_t* list, int count);
int camera_open_same(dev_cfg_t cfg, int same_idx);
int standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer);
int camera_info_get_same(dev_cfg_t cfg, int same_idx, camera_format_info_t* info);
void camera_close();
void camera_release();
const char* version();
} // namespace basic

namespace module {
const char* version();
void* create_handle();
void delete_handle(void* handle);
int log_register(int level);
int camera_init(void* handle);
int camera_list(void* handle, dev_cfg_t* list);
int camera_open_same(void* handle, dev_cfg_t cfg, int same_idx);
int camera_info_get(void* handle, dev_cfg_t cfg, camera_format_info_t* info);
void camera_close(void* handle);
void camera_release(void* handle);
int stream_start(void* handle, camlink_stream_param_t* param, camlink_stream_ctx_t* ctx);
int stream_close(void* handle, int mode);
// frame must hold the frame_size given to stream_start. The call blocks until the next frame is
// due.
int frame_get(void* handle, uint8_t* frame);
int i2c_write(void* handle, i2c_usb_xfer_t* xfer);
int i2c_read(void* handle, i2c_usb_xfer_t* xfer);
} // namespace module

namespace devctl {
const char* version();
int log_register(int level);
// Null unless camera_handle has a camera open; the result stops working when that session ends.
void* create_handle(void* camera_handle, int mode);
int shutter_update(void* handle);
int shutter_manual_switch(void* handle, int on);
int algorithm_param_save(void* handle);
int restore_def_algorithm_param(void* handle);
// The 16-bit cell exchanges, told apart by the export name.
int cell(const char* export_name, void* handle, int op, uint16_t* cell);
int cur_vtemp_get(void* handle, uint16_t* cell);
int zoom_center_factor_set(void* handle, float factor);
int y16_preview(void* handle, int source_code);
int tpd_get_frame_temp_info(void* handle, void* info);
int get_prop_tpd_params(void* handle, int id, uint16_t* cell);
int set_prop_tpd_params(void* handle, int id, int value);
int get_device_info(void* handle, int which, uint8_t* buffer);
int ir_read_id(void* handle, uint8_t* buffer);
// Blocks for the whole simulated download.
int update_fw(void* handle, const uint8_t* data, uint32_t length);
} // namespace devctl

} // namespace simcam
