// Exports of the basic camera-streaming build ("kt552_basic/libcamlink").
// Built a second time with SIMCAM_PARTIAL, which leaves some exports out.
#include "sim_exports.h"

using namespace simcam;

extern "C" {

// The basic:: qualifier matters: without it, an export whose name matches its target, like this
// one, would call itself.
int devs_cfg_init(dev_cfg_t* list, int count) { return basic::devs_cfg_init(list, count); }
int uvc_camera_init(void) { return basic::camera_init(); }
int vdcmd_init(void) { return basic::vdcmd_init(); }
// No entry count is passed, so the list relies on the agreed size of CAMLINK_DEV_LIST_NUM, 32
// entries.
int uvc_camera_list(dev_cfg_t* list) { return basic::camera_list(list); }
int devs_cfg_release(dev_cfg_t* list, int count) { return basic::devs_cfg_release(list, count); }
int uvc_camera_open_same(dev_cfg_t cfg, int same_idx) { return basic::camera_open_same(cfg, same_idx); }
int uvc_camera_info_get_same(dev_cfg_t cfg, int same_idx, camera_format_info_t* info)
{
    return basic::camera_info_get_same(cfg, same_idx, info);
}
void uvc_camera_close(void) { basic::camera_close(); }
void uvc_camera_release(void) { basic::camera_release(); }
#ifndef SIMCAM_PARTIAL
// These two are absent from the SIMCAM_PARTIAL build, so a lookup by name finds neither there.
int standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer) { return basic::standard_cmd_read(cmd, len, answer); }
const char* libcamlink_version(void) { return basic::version(); }
#endif

} // extern "C"
