/*
 * Lists, opens and closes the camera, with one binding that finds devices and describes their
 * streams and another that opens the module. scan fills the device list; open takes an entry of
 * it, looks up product type and streams, opens the module and builds the stream list, so a scan
 * has to come first. Each device entry keeps the index of its scan record, which open uses in the
 * record arrays of both bindings. Closing and the palette query hold cmd_lock, the mutex that
 * command handles also receive.
 */
#include "transfer.h"

#include "camera_log.h"

#include <mutex>

#include <cstring>

namespace {

// The array reference lets the compiler supply N, so a plain pointer is not accepted as target. At
// most N - 1 bytes are copied, 7 into a char[8], which keeps the terminator; a null source gives
// an empty text.
template <size_t N>
void copy_text(char (&to)[N], const char* from)
{
    std::memset(to, 0, N);
    if (from)
        std::strncpy(to, from, N - 1);
}

} // namespace

Transfer::Transfer() { kt552_uvc_trans_asic_384_640.log_level_set(0); }

Transfer::~Transfer()
{
    // The record's blocks and shape nodes.
    picture_reader.release(&picture);
}

int Transfer::scan()
{
    camera_log("debug", "Transfer::scan");
    std::memset(devices, 0, sizeof devices);
    std::memset(basic_devices, 0, sizeof basic_devices);
    if (!kt552_uvc_trans_basic.scan(basic_devices)) {
        camera_log("error", "Transfer::scan kt552_uvc_trans_basic scan failed");
        return 0;
    }
    int count = 0;
    for (int i = 0; i < DEVICE_CFG_NUM; ++i) {
        const device_cfg_t& record = basic_devices[i];
        if (!record.valid || !is_supported_device(record.pid, record.vid))
            continue;
        // Accepted cameras are packed to the front: if records 0 and 2 pass, entries 0 and 1 hold
        // record_index 0 and 2.
        device_entry_t& entry = devices[count++];
        entry.record_index = i;
        entry.dev_class = 1;
        // The type is looked up in open, by identify_product.
        entry.product_type = PRODUCT_TYPE_UNKNOWN;
        copy_text(entry.name, record.name);
        entry.same_id_idx = record.same_id_idx;
    }
    camera_log("debug", "Transfer::scan,device num:%d", count);
    return count;
}

void Transfer::identify_product(device_entry_t& entry)
{
    std::memset(stream_info, 0, sizeof stream_info);
    device_cfg_t& record = basic_devices[entry.record_index];
    // Types 1 to 14 are kept and others become 0, so 15 is stored as 0.
    if (kt552_uvc_trans_basic.product_type_and_stream_info_get(&record, stream_info))
        entry.product_type = (record.product_type >= 1 && record.product_type <= 14) ? record.product_type : 0;
}

// Needs open_device to be set, as it takes the record index from there.
void Transfer::fill_stream_list()
{
    std::memset(streams, 0, sizeof streams);
    // The filter works on a copy, so stream_info keeps the unfiltered list.
    std::memcpy(filtered_stream_info, stream_info, sizeof filtered_stream_info);
    kt552_uvc_trans_basic.stream_info_filter(basic_devices[open_device.record_index].product_type,
                                             filtered_stream_info);
    int count = 0;
    for (int i = 0; i < STREAM_INFO_NUM; ++i) {
        const stream_info_t& info = filtered_stream_info[i];
        if (!info.valid)
            continue;
        stream_entry_t& entry = streams[count++];
        entry.stream_info_index = i;
        entry.dev_class = 1;
        // Points at the member copy, which a later scan does not clear.
        entry.device = &open_device;
        copy_text(entry.format, info.format);
        entry.width = info.width;
        entry.height = info.height;
        entry.image_frame_size = info.image_frame_size;
        entry.temp_frame_size = info.temp_frame_size;
        entry.fps = info.fps;
    }
}

bool Transfer::open(int dev_idx)
{
    camera_log("debug", "Transfer::open dev_idx:%d", dev_idx);
    if (dev_idx < 0) {
        camera_log("error", "Transfer::open failed because dev_idx<0");
        return false;
    }
    if (dev_idx >= DEVICE_ENTRY_NUM) {
        camera_log("error", "Transfer::open failed because dev_idx>=%d", int(DEVICE_ENTRY_NUM));
        return false;
    }
    // An index out of range has been refused by now and leaves the open camera running. The stream
    // is stopped before its device is closed.
    if (connected.load()) {
        camera_log("debug", "Transfer::open stop stream and close device first(%d,%d)", dev_idx,
                      cur_dev_idx.load());
        if (cur_stream_idx.load() >= 0)
            stop_selected_stream();
        close_camera();
    }
    device_entry_t& entry = devices[dev_idx];
    // Slots that scan did not fill are zeroed and end here.
    if (entry.dev_class != 1)
        return false;

    identify_product(entry);
    if (!kt552_uvc_trans_asic_384_640.scan(module_devices)) {
        camera_log("error", "Transfer::open kt552_uvc_trans_asic_384_640 scan failed");
        return false;
    }
    // The index comes from the other binding's scan, so both scans must put a camera at the same
    // position.
    if (!kt552_uvc_trans_asic_384_640.open(&module_devices[entry.record_index])) {
        camera_log("error", "Transfer::open kt552_uvc_trans_asic_384_640 open failed");
        return false;
    }
    // Copied after identify_product has written the product type into the entry. fill_stream_list
    // and open_module_record below both read this copy.
    open_device = entry;
    cur_dev_idx = dev_idx;
    cur_stream_idx = -1;
    connected = true;
    fill_stream_list();
    open_module_record().stream_idx = basic_devices[entry.record_index].stream_idx;
    return true;
}

bool Transfer::close()
{
    if (!connected.load()) {
        camera_log("debug", "Transfer::close:no device connected");
        return true;
    }
    if (open_device.dev_class != 1)
        return false;
    return close_camera();
}

bool Transfer::close_camera()
{
    bool closed;
    {
        std::lock_guard<std::mutex> guard(cmd_lock);
        closed = kt552_uvc_trans_asic_384_640.close();
    }
    // The state is reset even when the binding reports a failed close; the caller learns of that
    // from the result.
    streaming = false;
    connected = false;
    cur_dev_idx = -1;
    return closed;
}

module_device_cfg_t& Transfer::open_module_record() { return module_devices[open_device.record_index]; }

QString Transfer::product_type()
{
    if (!connected.load()) {
        camera_log("error", "Transfer::product_type not connected");
        return QStringLiteral("No connected");
    }
    return QString::fromUtf8(product_type_name(open_device.product_type));
}

bool Transfer::set_log_level(int level)
{
    if (level < 0 || level > 2) {
        camera_print("error level input");
        return false;
    }
    kt552_uvc_trans_asic_384_640.log_level_set(level);
    return true;
}

QStringList Transfer::palette_names()
{
    std::lock_guard<std::mutex> guard(cmd_lock);
    const int sub_id = kt552_uvc_trans_basic.chip_sub_id();
    QStringList names;
    if (sub_id == 0x20 || sub_id == 0x2A) {
        static const char* const own_names[] = {
            QT_TR_NOOP("白热"),  QT_TR_NOOP("色板3"), QT_TR_NOOP("色板4"), QT_TR_NOOP("色板5"),
            QT_TR_NOOP("色板6"), QT_TR_NOOP("色板7"), QT_TR_NOOP("色板8"), QT_TR_NOOP("色板9"),
            QT_TR_NOOP("色板10"), QT_TR_NOOP("黑热"),
        };
        // QT_TR_NOOP merely marks the texts for translation; tr looks them up at each call, in the
        // language then installed.
        for (const char* name : own_names)
            names << tr(name);
    } else {
        kt552_uvc_trans_asic_384_640.palette_names(names);
    }
    return names;
}

bool Transfer::close_file()
{
    // The picture's memory stays allocated until openfile replaces the record or the destructor
    // releases it.
    file_opened = false;
    return true;
}
