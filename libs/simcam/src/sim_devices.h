#pragma once
// Lookups shared by the exports: handles, open cameras, lists and formats.

#include "sim_state.h"

#include "camlink_abi.h"

namespace simcam {

// The module handle of a token, or null.
ModuleHandle* module_handle(State& s, const void* token);

// Index of the camera open through a module handle, or a negative error.
int module_camera(State& s, const void* token);

// Index of the camera a command handle still reaches, or a negative error.
int command_camera(State& s, const void* token);

// Writes the plugged cameras into a 32-entry list; names come from make_name.
template <typename MakeName>
void fill_list(const State& s, dev_cfg_t* list, MakeName make_name)
{
    int k = 0;
    for (const Camera& camera : s.cameras) {
        if (!camera.plugged || k == CAMLINK_DEV_LIST_NUM)
            continue;
        list[k].pid = camera.cfg.pid;
        list[k].vid = camera.cfg.vid;
        list[k].name = make_name(camera.cfg.name);
        ++k;
    }
    for (; k < CAMLINK_DEV_LIST_NUM; ++k)
        list[k] = dev_cfg_t{0, 0, nullptr};
}

// Zero-fills a 32-entry camera-information block and describes the
// camera's formats in it.
void fill_formats(const Camera& camera, camera_format_info_t* info);

} // namespace simcam
