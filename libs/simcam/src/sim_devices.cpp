/*
 * Turns the tokens that clients hold into camera indexes and describes a camera's formats. A
 * token's id finds an entry in the state's tables, and the entry reaches its camera only while
 * both carry the same session number, so handles go stale when a session ends. The result is an
 * index rather than a pointer, which callers look up again after each wait.
 */
#include "sim_devices.h"

#include "sim_errors.h"

#include <cstring>
#include <set>

namespace simcam {

namespace {

// Format names live for the whole process: callers may keep the pointers.
char* interned(const std::string& text)
{
    // The set is never destroyed and its nodes do not move, so earlier pointers stay valid as
    // names are added; equal names share one entry.
    static std::set<std::string>* names = new std::set<std::string>;
    return const_cast<char*>(names->insert(text).first->c_str());
}

} // namespace

ModuleHandle* module_handle(State& s, const void* token)
{
    auto it = s.handles.find(id_of(token));
    return it == s.handles.end() ? nullptr : &it->second;
}

int module_camera(State& s, const void* token)
{
    const ModuleHandle* handle = module_handle(s, token);
    if (!handle || handle->camera < 0 || handle->camera >= int(s.cameras.size()))
        return E_NODEV;
    const Camera& camera = s.cameras[size_t(handle->camera)];
    // Session 0 means the camera is not open. Unlike command_camera, this lookup does not ask
    // whether it is still plugged.
    if (camera.session == 0 || camera.session != handle->session)
        return E_NODEV;
    return handle->camera;
}

int command_camera(State& s, const void* token)
{
    auto it = s.command_handles.find(id_of(token));
    if (it == s.command_handles.end())
        return E_NODEV;
    const CommandHandle& h = it->second;
    if (h.camera < 0 || h.camera >= int(s.cameras.size()))
        return E_NODEV;
    const Camera& camera = s.cameras[size_t(h.camera)];
    if (!camera.plugged || camera.session == 0 || camera.session != h.session)
        return E_NODEV;
    return h.camera;
}

void fill_formats(const Camera& camera, camera_format_info_t* info)
{
    std::memset(info, 0, sizeof(camera_format_info_t) * CAMLINK_FORMAT_NUM);
    size_t k = 0;
    for (const FormatConfig& f : camera.cfg.formats) {
        // Formats beyond the block's size are left out, as are frame rates beyond CAMLINK_FPS_NUM.
        if (k == CAMLINK_FORMAT_NUM)
            break;
        info[k].format = interned(f.name);
        info[k].width = f.width;
        info[k].height = f.height;
        for (size_t r = 0; r < f.fps.size() && r < CAMLINK_FPS_NUM; ++r)
            info[k].fps[r] = f.fps[r];
        ++k;
    }
}

} // namespace simcam
