// The basic build: no handle; it acts on the one camera it opened last.
#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"

#include <cstdlib>
#include <cstring>

namespace simcam {
namespace basic {

int devs_cfg_init(dev_cfg_t* list, int count)
{
    Call c("devs_cfg_init");
    if (c.failed)
        return c.failure_code;
    // The exact count matters because fill_list writes CAMLINK_DEV_LIST_NUM entries without being
    // told a length.
    if (!list || count != CAMLINK_DEV_LIST_NUM)
        return E_INVAL;
    std::memset(list, 0, sizeof(dev_cfg_t) * size_t(count));
    return E_OK;
}

int camera_init()
{
    Call c("uvc_camera_init");
    if (c.failed)
        return c.failure_code;
    reload_from_environment(c.s);
    c.s.basic_initialised = true;
    return E_OK;
}

int vdcmd_init()
{
    Call c("vdcmd_init");
    if (c.failed)
        return c.failure_code;
    // Nothing is set up here; the call only checks that camera_init came first.
    return c.s.basic_initialised ? E_OK : E_PERM;
}

int camera_list(dev_cfg_t* list)
{
    Call c("uvc_camera_list");
    if (c.failed)
        return c.failure_code;
    if (!c.s.basic_initialised)
        return E_PERM;
    if (!list)
        return E_INVAL;
    // strdup gives each entry its own heap copy, which devs_cfg_release frees. Filling the same
    // list again without a release loses the earlier names.
    fill_list(c.s, list, [](const std::string& name) { return strdup(name.c_str()); });
    return E_OK;
}

int devs_cfg_release(dev_cfg_t* list, int count)
{
    Call c("devs_cfg_release");
    // The arguments are checked ahead of c.failed, the reverse of the other functions, because the
    // loop has to run on an injected failure too.
    if (!list || count != CAMLINK_DEV_LIST_NUM)
        return E_INVAL;
    for (int i = 0; i < count; ++i) {
        std::free(list[i].name);
        // Clearing the name makes a second release of the list harmless, since free accepts null.
        list[i] = dev_cfg_t{0, 0, nullptr};
    }
    return c.failed ? c.failure_code : E_OK;   // an injected failure still releases the names
}

int camera_open_same(dev_cfg_t cfg, int same_idx)
{
    Call c("uvc_camera_open_same");
    if (c.failed)
        return c.failure_code;
    State& s = c.s;
    // Recorded ahead of the checks below, so it also shows the name of an open that is then
    // refused.
    s.last_open_name = copy_text(cfg.name);
    if (!s.basic_initialised)
        return E_PERM;
    // basic_open is an index into s.cameras, negative when nothing is open. A second open is
    // refused even if it asks for another camera.
    if (s.basic_open >= 0)
        return E_BUSY;
    const int index = claim_camera(s, cfg.pid, cfg.vid, same_idx, Owner::basic, 0);
    if (index < 0)
        return index;
    s.basic_open = index;
    return E_OK;
}

int standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer)
{
    Call c("standard_cmd_read");
    if (c.failed)
        return c.failure_code;
    if (!cmd || !answer || len != CHIP_ID_CMD_LEN || std::memcmp(cmd, CHIP_ID_CMD, CHIP_ID_CMD_LEN) != 0)
        return E_INVAL;
    if (c.s.basic_open < 0)
        return E_NODEV;
    const Camera& camera = c.s.cameras[size_t(c.s.basic_open)];
    // The answer is as long as the command, so the caller's buffer needs CHIP_ID_CMD_LEN bytes;
    // all but the two id bytes are zero.
    std::memset(answer, 0, CHIP_ID_CMD_LEN);
    answer[CHIP_ID_ANSWER_SUB_ID] = camera.cfg.sub_id;
    answer[CHIP_ID_ANSWER_MAIN_ID] = camera.cfg.main_id;
    return E_OK;
}

int camera_info_get_same(dev_cfg_t cfg, int same_idx, camera_format_info_t* info)
{
    Call c("uvc_camera_info_get_same");
    if (c.failed)
        return c.failure_code;
    if (!info)
        return E_INVAL;
    // The lookup goes by ids and same_idx, so no camera has to be open.
    const int index = find_camera(c.s, cfg.pid, cfg.vid, same_idx);
    if (index < 0)
        return E_NODEV;
    fill_formats(c.s.cameras[size_t(index)], info);
    return E_OK;
}

void camera_close()
{
    Call c("uvc_camera_close");
    // c.failed is not looked at: there is no return value to report it, and the session is closed
    // regardless.
    if (c.s.basic_open >= 0)
        close_session(c.s, c.s.cameras[size_t(c.s.basic_open)]);
}

void camera_release()
{
    Call c("uvc_camera_release");
    if (c.s.basic_open >= 0)
        close_session(c.s, c.s.cameras[size_t(c.s.basic_open)]);
    // From here on camera_list and camera_open_same answer E_PERM until camera_init runs again.
    c.s.basic_initialised = false;
}

const char* version()
{
    Call c("libcamlink_version");
    return "simcam-camlink-basic 1.0";
}

} // namespace basic
} // namespace simcam
