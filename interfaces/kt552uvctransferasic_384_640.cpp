/*
 * Drives one camera through two libraries loaded at run time, one for the camera and its stream,
 * the other for commands. Exports are looked up by name at each use, and an operation whose export
 * is missing returns false. The usual path is scan to fill the records, open with one of them,
 * stream_start, repeated frame_get, stream_close and close, all on the same cam_handle. Vendor
 * reads build a packet, send it with two register writes and fetch the answer with a register
 * read.
 */
#include "kt552uvctransferasic_384_640.h"

#include "camera_list.h"
#include "camera_log.h"
#include "kt552_library_paths.h"

#include "devctl_abi.h"

#include <chrono>
#include <cstring>
#include <string>

namespace {

void put_be16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// The high half goes first, so 0x12345678 is stored as the bytes 12 34 56 78.
void put_be32(uint8_t* p, uint32_t v)
{
    put_be16(p, uint16_t(v >> 16));
    put_be16(p + 2, uint16_t(v));
}

// Vendor addresses travel with their two 16-bit halves exchanged.
uint32_t swap_halves(uint32_t v) { return v << 16 | v >> 16; }

// The transfer only points at the caller's bytes, so data must stay alive until the register call
// has returned.
i2c_usb_xfer_t register_xfer(uint16_t reg, uint16_t length, uint8_t* data)
{
    i2c_usb_xfer_t xfer = {};
    xfer.dev_addr = VDCMD_I2C_DEV_ADDR;
    xfer.reg_addr = reg;
    xfer.length = length;
    xfer.data = data;
    xfer.timeout_ms = VDCMD_I2C_TIMEOUT_MS;
    return xfer;
}

} // namespace

// A library that fails to load is only logged, and construction carries on; the later operations
// then report failure through their missing exports.
Kt552UvcTransferAsic_384_640::Kt552UvcTransferAsic_384_640()
{
    QString version;
    camera_library.setFileName(KT552_MODULE_CAMLINK_PATH);
    if (camera_library.load()) {
        camera_log("debug", "Kt552UvcTransferAsic_384_640 libcamlnik load success");
        camlink_version_get(version);
        camera_log("debug", "Kt552UvcTransferAsic_384_640 libcamlink version:%s", version.toUtf8().constData());
    } else {
        camera_log("error", "Kt552UvcTransferAsic_384_640 libcamlnik load failed");
    }
    command_library.setFileName(KT552_MODULE_DEVCTL_PATH);
    if (command_library.load()) {
        camera_log("debug", "Kt552UvcTransferAsic_384_640 libdevctl load success");
        // Without this, a missing devctl_version would log the camera library's version under the
        // command library's name.
        version.clear();
        devctl_version_get(version);
        camera_log("debug", "Kt552UvcTransferAsic_384_640 libdevctl version:%s", version.toUtf8().constData());
    } else {
        camera_log("error", "Kt552UvcTransferAsic_384_640 libdevctl load failed");
    }
    auto create = ZQ_LIBRARY_EXPORT(camera_library, camlink_create_handle);
    if (create)
        cam_handle = create();
    if (!cam_handle)
        camera_print("func_handle_create error");
}

// The libraries stay loaded for the rest of the run.
Kt552UvcTransferAsic_384_640::~Kt552UvcTransferAsic_384_640()
{
    auto destroy = ZQ_LIBRARY_EXPORT(camera_library, camlink_delete_handle);
    if (destroy)
        destroy(cam_handle);
}

// Leaves the text unchanged when the export is missing; a null version becomes an empty text.
bool Kt552UvcTransferAsic_384_640::camlink_version_get(QString& text)
{
    auto version = ZQ_LIBRARY_EXPORT(camera_library, camlink_version);
    if (!version)
        return false;
    const char* v = version();
    text = QString::fromLocal8Bit(v ? v : "");
    return true;
}

bool Kt552UvcTransferAsic_384_640::devctl_version_get(QString& text)
{
    auto version = ZQ_LIBRARY_EXPORT(command_library, devctl_version);
    if (!version)
        return false;
    const char* v = version();
    text = QString::fromLocal8Bit(v ? v : "");
    return true;
}

bool Kt552UvcTransferAsic_384_640::log_level_set(int level)
{
    if (level < 0 || level > 2) {
        camera_print("error level input");
        return false;
    }
    // Level 0 is passed on as 2, level 1 as 1 and level 2 as 0.
    const int library_level = 2 - level;   // the libraries count the other way round
    auto camlink_register = ZQ_LIBRARY_EXPORT(camera_library, camlink_log_register);
    if (!camlink_register)
        return false;
    camlink_register(library_level);
    auto devctl_register = ZQ_LIBRARY_EXPORT(command_library, devctl_log_register);
    if (!devctl_register)
        return false;
    devctl_register(library_level);
    return true;
}

// Only a negative result counts as an error. Both scan and open run this before they use the
// camera handle.
bool Kt552UvcTransferAsic_384_640::camera_init()
{
    auto init = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_init);
    if (!init)
        return false;
    const int rc = init(cam_handle);
    if (rc < 0) {
        camera_print("func_init error:%d", rc);
        return false;
    }
    return true;
}

// Fills the record at the same position as each listed camera, so records needs room for
// CAMLINK_DEV_LIST_NUM entries. Slots without a camera are skipped and keep what the record held
// before.
bool Kt552UvcTransferAsic_384_640::scan(module_device_cfg_t* records)
{
    if (!records)
        return false;
    dev_cfg_t list[CAMLINK_DEV_LIST_NUM] = {};
    if (!camera_init())
        return false;
    auto list_cameras = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_list);
    if (!list_cameras)
        return false;
    const int rc = list_cameras(cam_handle, list);
    if (rc < 0) {
        camera_print("func_cam_list error:%d", rc);
        return false;
    }
    for (int i = 0; i < CAMLINK_DEV_LIST_NUM; ++i) {
        if (!is_camera_entry(list[i]))
            continue;
        module_device_cfg_t& r = records[i];
        r.pid = list[i].pid;
        r.vid = list[i].vid;
        // Counted over the library's list and not over the records, because open passes this
        // number back to the library to tell cameras with equal identifiers apart.
        r.same_id_idx = same_id_index(list, i);
        // A camera without a name gets its identifiers stored, but its name and valid flag are not
        // touched.
        if (list[i].name) {
            // The list gives no length for the name, so SIZE_MAX leaves its terminator as the only
            // end of reading; the copy is still cut to 63 characters by the field size.
            copy_field(r.name, sizeof r.name, list[i].name, SIZE_MAX);
            r.valid = 1;
        }
    }
    return true;
}

// Closes the camera first and then releases it. It also serves as the cleanup for the steps of
// open that fail once the camera has been opened.
bool Kt552UvcTransferAsic_384_640::close_camera()
{
    auto camera_close = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_close);
    if (!camera_close)
        return false;
    camera_close(cam_handle);
    auto release = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_release);
    if (!release)
        return false;
    release(cam_handle);
    return true;
}

// Initialises the library, opens the camera by identifiers, name and same-identifier index,
// creates the command handle on top of the open camera, and finally reads the camera's
// information. The order matters because the command handle is made from cam_handle. A failure
// after open_same closes the camera again before returning false.
bool Kt552UvcTransferAsic_384_640::open(module_device_cfg_t* r)
{
    if (!r)
        return false;
    // Only receives what the information call writes; open itself looks at nothing but the return
    // code.
    camera_format_info_t block[CAMLINK_FORMAT_NUM] = {};
    if (!camera_init())
        return false;
    int rc = 0;
    char name[DEVICE_NAME_LEN] = {};
    // Makes a terminated copy even if the record's name fills its whole field; cfg points into
    // this buffer, so it must outlive the calls below.
    copy_field(name, sizeof name, r->name, sizeof r->name);
    const dev_cfg_t cfg = {r->pid, r->vid, name};
    camera_log("debug", "Kt552UvcTransferAsic_384_640::open device_cfg:%x,%x,%s,%d,%d,%d", r->pid, r->vid, name,
               r->same_id_idx, r->reserved, r->stream_idx);
    auto open_same = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_open_same);
    if (!open_same)
        return false;
    if ((rc = open_same(cam_handle, cfg, r->same_id_idx)) < 0) {
        camera_log("error", "Kt552UvcTransferAsic_384_640::open  func_cam_open_same error:%d", rc);
        return false;
    }
    camera_log("debug", "Kt552UvcTransferAsic_384_640::open  func_cam_open_same rst:%d", rc);
    auto create = ZQ_LIBRARY_EXPORT(command_library, devctl_create_handle);
    cmd_handle = create ? create(cam_handle, DEVCTL_HANDLE_MODE) : nullptr;
    if (!cmd_handle) {
        // A missing export has already been reported by the lookup, so only a failed creation is
        // logged here.
        if (create)
            camera_log("error", "func_handle_create error");
        close_camera();
        return false;
    }
    auto info_get = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_info_get);
    // The -1 sends a missing export down the same cleanup path as a failed call.
    rc = info_get ? info_get(cam_handle, cfg, block) : -1;
    if (rc < 0) {
        close_camera();
        if (info_get)
            camera_log("error", "func_camlink_camera_info_get error:%d", rc);
        return false;
    }
    return true;
}

bool Kt552UvcTransferAsic_384_640::close() { return close_camera(); }

// Translates the request into the library's stream parameters. The request describes image and
// temperature parts separately, while the library is given one frame that holds both.
bool Kt552UvcTransferAsic_384_640::stream_start(const stream_start_param_t* p)
{
    if (!p)
        return false;
    // strnlen keeps the read inside the field, and the string adds a terminator. Both strings live
    // until this function returns, so the pointers stored in param stay valid during the start
    // call.
    std::string name(p->device.name, strnlen(p->device.name, sizeof p->device.name));
    std::string format(p->format, strnlen(p->format, sizeof p->format));
    camlink_stream_param_t param = {};
    param.pid = p->device.pid;
    param.vid = p->device.vid;
    param.name = name.data();
    param.format = format.data();
    param.width = p->width;
    // The temperature part has as many rows as the image and doubles the height. A 640 by 512
    // image with temperature is requested as 640 by 1024, with a frame size of 655360 + 655360 =
    // 1310720 bytes.
    param.height = p->has_temp ? p->height * 2 : p->height;
    param.frame_size = p->image_frame_size + p->temp_frame_size;
    param.fps = p->fps;
    param.last_value = p->last_value;
    param.reserved = 0;
    // Rebuilt for each start. It is a member and not a local, so the address given to the library
    // stays valid after this function returns.
    stream_ctx = camlink_stream_ctx_t{cam_handle, nullptr, nullptr};
    camera_log("debug", "Kt552UvcTransferAsic_384_640::stream_start:%s,%d,%d,%d,%d,%d", format.c_str(), param.width,
               param.height, param.fps, param.frame_size, param.last_value);
    auto start = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_stream_start);
    return start && start(cam_handle, &param, &stream_ctx) == 0;
}

// Stops the stream in the library first. With CLOSE_CAM_SIDE_PREVIEW the camera also gets a
// register write, and the result then depends on that write; for other modes the library's answer
// alone decides.
bool Kt552UvcTransferAsic_384_640::stream_close(int mode)
{
    auto stream_close_fn = ZQ_LIBRARY_EXPORT(camera_library, camlink_camera_stream_close);
    if (!stream_close_fn)
        return false;
    const int rc = stream_close_fn(cam_handle, mode);
    if (rc != 0) {
        camera_log("error", "camlink_camera_stream_close(KEEP_CAM_SIDE_PREVIEW) failed! Error code = %d", rc);
        return false;
    }
    if (mode != CLOSE_CAM_SIDE_PREVIEW)
        return true;
    if (!cam_handle) {
        camera_log("error", "handle is empty");
        return false;
    }
    uint8_t preview_off[8] = {0x0F, 0x02, 0, 0, 0, 0, 0, 0};
    i2c_usb_xfer_t xfer = register_xfer(VDCMD_REG_PREVIEW, sizeof preview_off, preview_off);
    return register_write(&xfer);
}

// Fetches one frame into the caller's buffer and returns true only when the library answers 0.
// Failures pass through frame_fail_log, which limits the log lines but not the false results.
bool Kt552UvcTransferAsic_384_640::frame_get(uint8_t* frame)
{
    auto get = ZQ_LIBRARY_EXPORT(camera_library, camlink_frame_get);
    if (!get)
        return false;
    const int rc = get(cam_handle, frame);
    if (rc != 0) {
        // A camera that stops delivering fails every read: at most one line a
        // second, and one for each change of the error code.
        int held_back = 0;
        // The steady clock does not jump when the system time is changed, so the spacing of the
        // log lines holds.
        const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch()).count();
        if (frame_fail_log.pass(now, &held_back, false, rc)) {
            // held_back is the number of failures left out of the log, reported with the next line
            // that gets through.
            if (held_back > 0)
                camera_log("error", "camlink_frame_get failed! error code = %d (%d more failed reads)", rc,
                           held_back);
            else
                camera_log("error", "camlink_frame_get failed! error code = %d", rc);
        }
        return false;
    }
    return true;
}

// Only a result of exactly 0 is success here, unlike camera_init and open, where just negative
// values are errors.
bool Kt552UvcTransferAsic_384_640::register_write(i2c_usb_xfer_t* xfer)
{
    auto write = ZQ_LIBRARY_EXPORT(camera_library, i2c_usb_data_write);
    return write && write(cam_handle, xfer) == 0;
}

bool Kt552UvcTransferAsic_384_640::register_read(i2c_usb_xfer_t* xfer)
{
    auto read = ZQ_LIBRARY_EXPORT(camera_library, i2c_usb_data_read);
    return read && read(cam_handle, xfer) == 0;
}

// Completes the packet whose code the caller has set, sends it and reads answer_len bytes into
// answer. Arguments are checked before the first register access, and the first failed transfer
// ends the sequence. The answer buffer may be null only when answer_len is 0.
bool Kt552UvcTransferAsic_384_640::vdcmd_transfer(vdcmd_packet_t* packet, uint16_t sub_cmd, uint32_t param1,
                                                  uint32_t param2, uint32_t answer_len, uint8_t* answer)
{
    if (!packet || (answer_len > 0 && !answer)) {
        camera_log("error", "parameter error");
        return false;
    }
    if (!cam_handle) {
        camera_log("error", "handle is empty");
        return false;
    }
    if (answer_len > VDCMD_MAX_ANSWER_LEN) {
        camera_log("error", "data length out of the limitation");
        return false;
    }
    put_be16(packet->sub_cmd, sub_cmd);
    put_be32(packet->param1, param1);
    put_be32(packet->param2, param2);
    // With a length of 0 the packet keeps the caller's bytes in this field.
    if (answer_len != 0)
        put_be32(packet->answer_len, answer_len);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(packet);
    // The packet goes out as bytes 0 to 7 and then bytes 8 to 15, each part to its own register.
    i2c_usb_xfer_t low = register_xfer(VDCMD_REG_PACKET_LOW, 8, bytes);
    if (!register_write(&low))
        return false;
    i2c_usb_xfer_t high = register_xfer(VDCMD_REG_PACKET_HIGH, 8, bytes + 8);
    if (!register_write(&high))
        return false;
    i2c_usb_xfer_t reply = register_xfer(VDCMD_REG_ANSWER, uint16_t(answer_len), answer);
    return register_read(&reply);
}

// Reads seven 16-bit values for the two addresses in the record and writes them back into the same
// record.
bool Kt552UvcTransferAsic_384_640::vdcmd_read_values(uint16_t code, vdcmd_read7_t* read)
{
    if (!read)
        return false;
    uint8_t answer[14] = {};
    vdcmd_packet_t packet = {};
    // The code travels low byte first, unlike the other packet fields: 0x8911 becomes 0x11, 0x89.
    packet.code[0] = uint8_t(code & 0xFF);
    packet.code[1] = uint8_t(code >> 8);
    // The halves are exchanged before the big-endian store, so address 0x12345678 goes out as 56
    // 78 12 34.
    const bool ok = vdcmd_transfer(&packet, 0, swap_halves(read->address1), swap_halves(read->address2),
                                   sizeof answer, answer);
    // Answers are big-endian: bytes 0x01, 0x2C give 300. The values are stored even after a failed
    // transfer, so callers must check the result; bytes that never arrived read as 0 because the
    // buffer starts zeroed.
    for (int i = 0; i < 7; ++i)
        read->values[i] = uint16_t(answer[2 * i] * 256 + answer[2 * i + 1]);
    return ok;
}

bool Kt552UvcTransferAsic_384_640::vdcmd_read_8911(vdcmd_read7_t* read) { return vdcmd_read_values(0x8911, read); }

bool Kt552UvcTransferAsic_384_640::vdcmd_read_8c11(vdcmd_read7_t* read) { return vdcmd_read_values(0x8C11, read); }

bool Kt552UvcTransferAsic_384_640::vdcmd_read_8611(vdcmd_read1_t* read)
{
    if (!read)
        return false;
    uint8_t answer[2] = {};
    vdcmd_packet_t packet = {};
    // Code 0x8611, low byte first.
    packet.code[0] = 0x11;
    packet.code[1] = 0x86;
    // This command takes one address, so the second parameter is 0.
    const bool ok = vdcmd_transfer(&packet, 0, swap_halves(read->address), 0, sizeof answer, answer);
    read->value = uint16_t(answer[0] * 256 + answer[1]);
    return ok;
}

// Appends eleven translated names in a fixed order and keeps what the list already holds, so a
// second call on the same list repeats them.
bool Kt552UvcTransferAsic_384_640::palette_names(QStringList& names)
{
    names << tr("白热") << tr("辉金") << tr("铁红") << tr("彩虹") << tr("微光") << tr("极光") << tr("红热")
          << tr("丛林") << tr("医疗") << tr("黑热") << tr("金红");
    return true;
}
