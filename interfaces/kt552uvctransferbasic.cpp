/*
 * Finds cameras through the basic build of the camera library and works out the product type and
 * streams of each. A scan fills the caller's records; a record is then opened briefly to read its
 * chip id and, if wanted, its formats, which become one stream entry per size and frame rate. The
 * filter afterwards reduces those entries to the sizes the product supports and splits off the
 * temperature part. The library is loaded once in the constructor, and exports are looked up again
 * at each use. A successful open_and_identify leaves the camera open, so its caller has to close
 * it.
 */
#include "kt552uvctransferbasic.h"

#include "camera_list.h"
#include "camera_log.h"
#include "kt552_library_paths.h"

#include <cstring>

// A load failure is only logged: construction still completes and no error state is kept, so
// callers learn of trouble from the results of later calls.
Kt552UvcTransferBasic::Kt552UvcTransferBasic()
{
    library.setFileName(KT552_BASIC_CAMLINK_PATH);
    if (!library.load()) {
        camera_log("error", "Kt552UvcTransferBasic libcamlnik load fail");
        return;
    }
    camera_log("debug", "Kt552UvcTransferBasic libcamlnik load success");
    QString version;
    version_get(version);
    camera_log("debug", "Kt552UvcTransferBasic libcamlink version:%s", version.toUtf8().constData());
}

// The library stays loaded for the rest of the run.
Kt552UvcTransferBasic::~Kt552UvcTransferBasic() = default;

// Sets up the library, lists the cameras and copies what it finds into records. A camera keeps its
// list position, so records needs CAMLINK_DEV_LIST_NUM entries. Positions without a camera are
// skipped and not cleared, so the caller should pass zeroed records.
bool Kt552UvcTransferBasic::scan(device_cfg_t* records)
{
    if (!records)
        return false;
    dev_cfg_t list[CAMLINK_DEV_LIST_NUM] = {};
    auto devs_init = ZQ_LIBRARY_EXPORT(library, devs_cfg_init);
    if (!devs_init)
        return false;
    // The list has to be initialised before uvc_camera_list fills it, and is handed back with the
    // same length at the end.
    int rc = devs_init(list, CAMLINK_DEV_LIST_NUM);
    if (rc != 0) {
        camera_log("error", "func_devs_init error:%d", rc);
        return false;
    }
    auto init = ZQ_LIBRARY_EXPORT(library, uvc_camera_init);
    if (!init)
        return false;
    if ((rc = init()) != 0) {
        camera_log("error", "func_init error:%d", rc);
        return false;
    }
    auto vdcmd = ZQ_LIBRARY_EXPORT(library, vdcmd_init);
    if (!vdcmd)
        return false;
    if ((rc = vdcmd()) != 0) {
        camera_log("error", "func_vdcmd_reg error:%d", rc);
        return false;
    }
    auto list_cameras = ZQ_LIBRARY_EXPORT(library, uvc_camera_list);
    if (!list_cameras)
        return false;
    if ((rc = list_cameras(list)) != 0) {
        camera_log("error", "func_cam_list error:%d", rc);
        return false;
    }
    for (int i = 0; i < CAMLINK_DEV_LIST_NUM; ++i) {
        if (!is_camera_entry(list[i]))
            continue;
        device_cfg_t& r = records[i];
        r.valid = 1;
        r.pid = list[i].pid;
        r.vid = list[i].vid;
        // Names are copied into the record's own array because the list is released below, while
        // the records live on.
        copy_field(r.name, sizeof r.name, list[i].name, SIZE_MAX);
        r.same_id_idx = same_id_index(list, i);
    }
    auto release = ZQ_LIBRARY_EXPORT(library, devs_cfg_release);
    if (!release)
        return false;
    // A failed release makes the scan answer false even though the records are already filled.
    if ((rc = release(list, CAMLINK_DEV_LIST_NUM)) != 0) {
        camera_log("error", "func_devs_release error:%d", rc);
        return false;
    }
    return true;
}

// Sends the chip id command and returns the library's code, leaving the bytes in answer. The array
// reference makes the compiler enforce the buffer length.
int Kt552UvcTransferBasic::read_chip_id(uint8_t (&answer)[CHIP_ID_CMD_LEN])
{
    std::memset(answer, 0, sizeof answer);
    // The command is sent from a local copy, so the shared constant stays unmodified.
    uint8_t cmd[CHIP_ID_CMD_LEN];
    std::memcpy(cmd, CHIP_ID_CMD, sizeof cmd);
    auto read = ZQ_LIBRARY_EXPORT(library, standard_cmd_read);
    return read ? read(cmd, CHIP_ID_CMD_LEN, answer) : 0;
}

// Derives the product type from the chip's sub id and keeps that id in the sub_id member. On a
// failed read neither type nor sub_id changes.
bool Kt552UvcTransferBasic::device_info_get(product_type_e* type)
{
    if (!type)
        return false;
    uint8_t answer[CHIP_ID_CMD_LEN];
    const int rc = read_chip_id(answer);
    if (rc != 0) {
        camera_log("error", "Kt552UvcTransferBasic::device_info_get() standard_cmd_read fail! Error code:%d", rc);
        camera_print("read chip id failed!");
        return false;
    }
    sub_id = answer[CHIP_ID_ANSWER_SUB_ID];
    camera_print("main_id:%x, sub_id:%x", answer[CHIP_ID_ANSWER_MAIN_ID], answer[CHIP_ID_ANSWER_SUB_ID]);
    *type = product_type_of_chip(sub_id);
    return true;
}

// Writes two bytes, main id then sub id, so out must have room for both. It also refreshes sub_id,
// as device_info_get does.
bool Kt552UvcTransferBasic::custom_id_get(uint8_t* out)
{
    if (!out) {
        camera_log("error", "Kt552UvcTransferBasic::custom_id_get() error parameter");
        return false;
    }
    uint8_t answer[CHIP_ID_CMD_LEN];
    const int rc = read_chip_id(answer);
    if (rc != 0) {
        camera_log("error", "Kt552UvcTransferBasic::custom_id_get() standard_cmd_read fail! Error code:%d", rc);
        return false;
    }
    out[0] = answer[CHIP_ID_ANSWER_MAIN_ID];
    out[1] = answer[CHIP_ID_ANSWER_SUB_ID];
    sub_id = answer[CHIP_ID_ANSWER_SUB_ID];
    return true;
}

// Opens the camera of a record and stores its product type there. The name buffer belongs to the
// caller because cfg points into it and is used again for the format query after this returns.
// with_streams only selects the log texts.
bool Kt552UvcTransferBasic::open_and_identify(device_cfg_t* r, char (&name)[DEVICE_NAME_LEN], dev_cfg_t& cfg,
                                              bool with_streams)
{
    auto init = ZQ_LIBRARY_EXPORT(library, uvc_camera_init);
    if (!init)
        return false;
    const int rc = init();
    if (rc != 0) {
        camera_log("error", "func_init error:%d", rc);
        return false;
    }
    copy_field(name, sizeof name, r->name, sizeof r->name);
    cfg = dev_cfg_t{r->pid, r->vid, name};
    if (with_streams)
        // The function name in this text is part of the fixed log text.
        camera_log("debug", "Kt552UvcTransferBasic::product_type_and_stream_info_get device_cfg:%x,%x,%s,%s,%d,%d,%d",
                   r->pid, r->vid, name, name, r->same_id_idx, r->reserved, r->stream_idx);
    else
        // The function name in this text is part of the fixed log text.
        camera_log("debug", "Kt552UvcTransferBasic::product_type_get device_cfg:%x,%x,%s,%d,%d,%d", r->pid, r->vid,
                   name, r->same_id_idx, r->reserved, r->stream_idx);
    auto open = ZQ_LIBRARY_EXPORT(library, uvc_camera_open_same);
    if (!open)
        return false;
    const int opened = open(cfg, r->same_id_idx);
    if (opened != 0) {
        if (with_streams)
            camera_log("error", "func_cam_open_same error:%d", opened);
        else
            // The function name in this text is part of the fixed log text.
            camera_log("error", "Kt552UvcTransferBasic::product_type_get func_cam_open_same error:%d", opened);
        return false;
    }
    // The camera is already open here, so a failed identification has to close it; callers close
    // only after a true result.
    if (!device_info_get(&r->product_type)) {
        close();
        return false;
    }
    return true;
}

// Turns the format block into a flat stream list, one entry per format and frame rate. Entries
// beyond the last one filled are not touched. Each entry points back to record, which must
// therefore outlive the list.
void Kt552UvcTransferBasic::expand_formats(const camera_format_info_t* block, device_cfg_t* record,
                                           stream_info_t* streams)
{
    int next = 0;
    for (int f = 0; f < CAMLINK_FORMAT_NUM; ++f) {
        const camera_format_info_t& format = block[f];
        // Two bytes per pixel, computed in 64 bits so that sizes too big for the int32 field can
        // be noticed: 384 x 640 gives 491520, while 40000 x 40000 gives 3200000000 and is skipped.
        const int64_t size = int64_t(format.width) * int64_t(format.height) * 2;
        if (format.width == 0 || format.height == 0 || size > INT32_MAX)
            continue;
        for (int r = 0; r < CAMLINK_FPS_NUM; ++r) {
            if (format.fps[r] == 0 || format.fps[r] > uint32_t(INT32_MAX))
                continue;
            // Tested only once a usable rate is found, so a list that fits exactly ends without
            // the message. When it is full, the entries so far are kept.
            if (next == STREAM_INFO_NUM) {
                // The function name in this text is part of the fixed log text.
                camera_log("debug", "Kt552UvcTransferBasic::product_type_and_stream_info_get stream block full");
                return;
            }
            stream_info_t& s = streams[next++];
            s.valid = 1;
            s.device = record;
            copy_field(s.format, sizeof s.format, format.format, SIZE_MAX);
            s.width = int32_t(format.width);
            s.height = int32_t(format.height);
            s.has_temp = 0;
            s.image_frame_size = int32_t(size);
            s.temp_frame_size = 0;
            s.fps = int32_t(format.fps[r]);
            s.last_value = STREAM_LAST_VALUE;
        }
    }
}

bool Kt552UvcTransferBasic::product_type_and_stream_info_get(device_cfg_t* record, stream_info_t* streams)
{
    if (!record || !streams)
        return false;
    camera_format_info_t block[CAMLINK_FORMAT_NUM] = {};
    char name[DEVICE_NAME_LEN];
    dev_cfg_t cfg;
    if (!open_and_identify(record, name, cfg, true))
        return false;
    auto info_get = ZQ_LIBRARY_EXPORT(library, uvc_camera_info_get_same);
    // The -1 stands in for a missing export, so both failures share one path that closes the
    // camera; only a real library error is logged.
    const int rc = info_get ? info_get(cfg, record->same_id_idx, block) : -1;
    if (rc != 0) {
        close();
        if (info_get)
            camera_log("error", "func_uvc_camera_info_get error:%d", rc);
        return false;
    }
    expand_formats(block, record, streams);
    close();
    return true;
}

// Takes the same steps without returning streams. The formats are still queried, and that query
// must succeed for a true result, but block is not used afterwards.
bool Kt552UvcTransferBasic::product_type_get(device_cfg_t* record)
{
    if (!record)
        return false;
    camera_format_info_t block[CAMLINK_FORMAT_NUM] = {};
    char name[DEVICE_NAME_LEN];
    dev_cfg_t cfg;
    if (!open_and_identify(record, name, cfg, false))
        return false;
    auto info_get = ZQ_LIBRARY_EXPORT(library, uvc_camera_info_get_same);
    const int rc = info_get ? info_get(cfg, record->same_id_idx, block) : -1;
    close();
    if (rc != 0) {
        if (info_get)
            camera_log("error", "func_uvc_camera_info_get error:%d", rc);
        return false;
    }
    return true;
}

// Keeps the streams whose size the product supports and marks the others invalid. Run it once on a
// freshly expanded list: it rewrites the heights it compares, so a second pass could reject
// streams that matched before. A null list counts as success.
bool Kt552UvcTransferBasic::stream_info_filter(product_type_e type, stream_info_t* streams)
{
    if (!streams)
        return true;
    const product_streams_t supported = product_streams(type);
    for (int i = 0; i < STREAM_INFO_NUM; ++i) {
        stream_info_t& s = streams[i];
        if (!s.valid)
            continue;
        const product_stream_size_t* match = nullptr;
        for (int c = 0; c < supported.count && !match; ++c) {
            const product_stream_size_t& size = supported.sizes[c];
            // With temperature data the stream is twice as high as the image. A supported 256 x
            // 192 size with temperature thus matches a 256 x 384 stream.
            if (size.width == s.width && (size.with_temp ? 2 * size.height : size.height) == s.height)
                match = &size;
        }
        if (!match) {
            s.valid = 0;
            continue;
        }
        s.width = match->width;
        s.height = match->height;
        s.has_temp = match->with_temp ? 1 : 0;
        // Sizes now describe one part each: for that 256 x 384 stream, image and temperature take
        // 256 * 192 * 2 = 98304 bytes apiece.
        s.image_frame_size = s.width * s.height * 2;
        s.temp_frame_size = match->with_temp ? s.width * s.height * 2 : 0;
        if (s.device)
            s.device->stream_idx = supported.default_stream_idx;
    }
    return true;
}

// Closes the camera first and releases the library's camera state second; without the close export
// the release is not attempted.
bool Kt552UvcTransferBasic::close()
{
    auto camera_close = ZQ_LIBRARY_EXPORT(library, uvc_camera_close);
    if (!camera_close)
        return false;
    camera_close();
    auto release = ZQ_LIBRARY_EXPORT(library, uvc_camera_release);
    if (!release)
        return false;
    release();
    return true;
}

bool Kt552UvcTransferBasic::version_get(QString& text)
{
    auto version = ZQ_LIBRARY_EXPORT(library, libcamlink_version);
    if (!version)
        return false;
    const char* v = version();
    // A null version becomes an empty text. QString makes its own copy, so the library's string is
    // not held on to.
    text = QString::fromLocal8Bit(v ? v : "");
    return true;
}

// Passes a raw command through and returns the library's code; a missing export gives -1, so
// callers can treat nonzero as failure.
int Kt552UvcTransferBasic::standard_cmd_read(uint8_t* cmd, uint16_t len, uint8_t* answer)
{
    auto read = ZQ_LIBRARY_EXPORT(library, standard_cmd_read);
    return read ? read(cmd, len, answer) : -1;
}
