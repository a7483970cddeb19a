// The module build: every call takes a camera handle.
#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"

#include <cstring>

namespace simcam {
namespace module {

const char* version()
{
    Call c("camlink_version");
    return "simcam-camlink 1.0";
}

void* create_handle()
{
    // Injected delays and blocks apply here too, but version() does not look at c.failed, so an
    // injected failure leaves its result unchanged.
    Call c("camlink_create_handle");
    if (c.failed)
        return nullptr;
    const uint64_t id = new_id(c.s);
    // Indexing inserts a default entry: not initialised and bound to no camera. The caller gets
    // only the token built from the id, such as 0x18 for id 1, and no pointer into the map.
    c.s.handles[id];
    return token_of(id);
}

void delete_handle(void* handle)
{
    Call c("camlink_delete_handle");
    State& s = c.s;
    const int camera = module_camera(s, handle);
    // Closing goes through the camera while the handle entry still exists, because close_session
    // looks the owner up in s.handles to clear its binding.
    if (camera >= 0)
        close_session(s, s.cameras[size_t(camera)]);
    const uint64_t id = id_of(handle);
    s.handles.erase(id);
    // Command handles made on this module handle go with it. erase returns the next iterator, so
    // the loop stays valid while it removes entries.
    for (auto it = s.command_handles.begin(); it != s.command_handles.end();)
        it = it->second.camera_handle == id ? s.command_handles.erase(it) : std::next(it);
}

int log_register(int level)
{
    Call c("camlink_log_register");
    if (c.failed)
        return c.failure_code;
    if (level < 0 || level > 2)
        return E_INVAL;
    c.s.camlink_log_level = level;
    return E_OK;
}

int camera_init(void* handle)
{
    Call c("camlink_camera_init");
    if (c.failed)
        return c.failure_code;
    ModuleHandle* h = module_handle(c.s, handle);
    if (!h)
        return E_NODEV;
    // A changed SIMCAM_SCENARIO takes effect at this point, which closes every session and unbinds
    // every handle. The handle is checked first, so an unknown one does not trigger this reload.
    reload_from_environment(c.s);
    h = module_handle(c.s, handle);
    h->initialised = true;
    return E_OK;
}

int camera_list(void* handle, dev_cfg_t* list)
{
    Call c("camlink_camera_list");
    if (c.failed)
        return c.failure_code;
    ModuleHandle* h = module_handle(c.s, handle);
    if (!h)
        return E_NODEV;
    if (!h->initialised)
        return E_PERM;
    if (!list)
        return E_INVAL;
    // The names handed out by the previous list call are freed here, so a caller may use them only
    // until the next camera_list or delete_handle on this handle.
    h->list_names.clear();
    fill_list(c.s, list, [h](const std::string& name) {
        h->list_names.emplace_back(new char[name.size() + 1]);
        char* copy = h->list_names.back().get();
        std::memcpy(copy, name.c_str(), name.size() + 1);
        return copy;
    });
    return E_OK;
}

int camera_open_same(void* handle, dev_cfg_t cfg, int same_idx)
{
    Call c("camlink_camera_open_same");
    if (c.failed)
        return c.failure_code;
    State& s = c.s;
    // The name is recorded before the handle checks, so an open that ends in E_NODEV, E_PERM or
    // E_BUSY still shows up in last_open_name.
    s.last_open_name = copy_text(cfg.name);
    ModuleHandle* h = module_handle(s, handle);
    if (!h)
        return E_NODEV;
    if (!h->initialised)
        return E_PERM;
    if (module_camera(s, handle) >= 0)
        return E_BUSY;
    const int index = claim_camera(s, cfg.pid, cfg.vid, same_idx, Owner::module, id_of(handle));
    if (index < 0)
        return index;
    // Index and session id are stored together. The index alone could later mean a camera that was
    // closed and claimed again, while session ids are not reused.
    h->camera = index;
    h->session = s.cameras[size_t(index)].session;
    return E_OK;
}

int camera_info_get(void* handle, dev_cfg_t cfg, camera_format_info_t* info)
{
    Call c("camlink_camera_info_get");
    if (c.failed)
        return c.failure_code;
    if (!info)
        return E_INVAL;
    const int index = module_camera(c.s, handle);
    if (index < 0)
        return index;
    const Camera& camera = c.s.cameras[size_t(index)];
    // The caller's list entry must have the ids of the camera open on this handle; another
    // attached camera cannot be queried this way.
    if (camera.cfg.pid != cfg.pid || camera.cfg.vid != cfg.vid)
        return E_INVAL;
    fill_formats(camera, info);
    return E_OK;
}

void camera_close(void* handle)
{
    Call c("camlink_camera_close");
    const int index = module_camera(c.s, handle);
    // The handle stays initialised, so camera_open_same may follow without another camera_init.
    if (index >= 0)
        close_session(c.s, c.s.cameras[size_t(index)]);
}

void camera_release(void* handle)
{
    Call c("camlink_camera_release");
    ModuleHandle* h = module_handle(c.s, handle);
    if (h)
        h->initialised = false;
}

} // namespace module
} // namespace simcam
