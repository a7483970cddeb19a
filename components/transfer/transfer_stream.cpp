/*
 * Starts and stops the open camera's stream, hands its frames to the caller and answers size and
 * format queries. While file_opened is set, frames and queries are served from the opened picture
 * instead. stream_start allocates raw_frame, starts the module and then sets cur_stream_idx and
 * streaming; stream_get delivers a live frame only when all three are in place. frame_lock guards
 * raw_frame, while cmd_lock is held around the close call.
 */
#include "transfer.h"

#include "camera_log.h"
#include "rawsplit.h"

#include <mutex>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int keep_cam_side_preview = 1;

} // namespace

const stream_entry_t* Transfer::current_stream() const
{
    // Loaded once, so the value that passes the range check is also the one used as index, even if
    // another thread stores a new one meanwhile.
    const int index = cur_stream_idx.load();
    if (index < 0 || index >= STREAM_ENTRY_NUM || streams[index].dev_class != 1)
        return nullptr;
    return &streams[index];
}

stream_start_param_t Transfer::stream_request(const stream_entry_t& stream) const
{
    const stream_info_t& info = filtered_stream_info[stream.stream_info_index];
    stream_start_param_t request{};
    request.valid = info.valid;
    request.device = module_devices[open_device.record_index];
    // At most size - 1 characters are copied into the zeroed request, so the format stays
    // NUL-terminated even when the source fills the field.
    std::strncpy(request.format, info.format, sizeof request.format - 1);
    request.width = info.width;
    request.height = info.height;
    request.has_temp = info.has_temp;
    request.image_frame_size = info.image_frame_size;
    request.temp_frame_size = info.temp_frame_size;
    request.fps = info.fps;
    request.last_value = info.last_value;
    return request;
}

bool Transfer::stream_start()
{
    camera_log("debug", "Transfer::stream_start cur_dev_idx:%d", cur_dev_idx.load());
    if (cur_dev_idx.load() < 0 || !connected.load()) {
        camera_log("error", "Transfer::stream_start failed because cur_dev_idx<0");
        return false;
    }
    // A repeated start succeeds without touching raw_frame, which a running stream_get may be
    // filling.
    if (streaming.load()) {
        camera_log("debug", "Transfer::stream_start already streamed");
        return true;
    }
    if (open_device.dev_class != 1) {
        camera_log("error", "Transfer::stream_start failed because device class is %d", open_device.dev_class);
        return false;
    }
    // The stream is taken from the module record, not from cur_stream_idx, which receives this
    // index after a successful start.
    const int s = open_module_record().stream_idx;
    camera_log("debug", "Transfer::stream_start stream_idx:%d", s);
    if (s < 0 || s >= STREAM_ENTRY_NUM || streams[s].dev_class != 1) {
        camera_log("error", "Transfer::stream_start failed because stream_idx<0");
        return false;
    }
    const stream_entry_t& stream = streams[s];
    {
        std::lock_guard<std::mutex> guard(frame_lock);
        // Both sizes are widened before the addition, so the sum cannot overflow int32_t. A 256 x
        // 192 stream with temperatures needs 98304 + 98304 = 196608 bytes.
        raw_frame.reset(new uint8_t[size_t(stream.image_frame_size) + size_t(stream.temp_frame_size)]);
    }
    stream_start_param_t request = stream_request(stream);
    camera_log("debug", "Transfer::stream_start stream_start parameter:%s,%d,%d,%d,%d,%d,%d,%d", request.format,
                  request.width, request.height, request.fps, request.has_temp, request.image_frame_size,
                  request.temp_frame_size, request.last_value);
    if (!kt552_uvc_trans_asic_384_640.stream_start(&request)) {
        camera_log("error", "Transfer::stream_start kt552_uvc_trans_asic_384_640.stream_start failed");
        // Without the buffer stream_get returns false; cur_stream_idx and streaming have not been
        // changed yet.
        std::lock_guard<std::mutex> guard(frame_lock);
        raw_frame.reset();
        return false;
    }
    // Stored before streaming, so the flag does not become true until there is a stream to go with
    // it.
    cur_stream_idx = s;
    streaming = true;
    camera_log("debug", "Transfer::stream_start success:%d", s);
    return true;
}

// Without a connection this reports success and changes nothing; a connected camera with no
// current stream gives false.
bool Transfer::stream_stop()
{
    if (!connected.load()) {
        camera_print("device is disconnect");
        return true;
    }
    if (!current_stream())
        return false;
    return stop_selected_stream();
}

bool Transfer::stop_selected_stream()
{
    // Cleared first, so that a stream_get which obtains frame_lock from now on returns false
    // instead of starting another read.
    streaming = false;
    bool closed;
    {
        // frame_lock must not be held here: stream_get keeps it while it waits in frame_get, and
        // this close is what ends that wait. Taking it first could block the stop behind the read.
        std::lock_guard<std::mutex> guard(cmd_lock);
        closed = kt552_uvc_trans_asic_384_640.stream_close(keep_cam_side_preview);
    }
    // A read still in progress has been woken by the close; wait for it.
    std::lock_guard<std::mutex> guard(frame_lock);
    // cur_stream_idx is kept, so the size queries still answer for this stream after the stop.
    raw_frame.reset();
    return closed;
}

bool Transfer::stream_get(uint8_t* image_frame, uint16_t* temp_frame)
{
    if (file_opened.load())
        return replay_picture(image_frame, temp_frame);
    // Held until the frame is split, so stop_selected_stream cannot free raw_frame during the
    // read.
    std::lock_guard<std::mutex> guard(frame_lock);
    const stream_entry_t* stream = current_stream();
    if (!stream || !streaming.load() || !raw_frame)
        return false;
    if (!kt552_uvc_trans_asic_384_640.frame_get(raw_frame.get()))
        return false;
    raw_data_cut(raw_frame.get(), stream->image_frame_size, stream->temp_frame_size, image_frame, temp_frame);
    // Converts in place. The count is in 16-bit values, not bytes: 256 x 192 gives 49152 values
    // for a temp_frame_size of 98304. Streams without a temperature part skip this step.
    if (stream->temp_frame_size != 0)
        y16_to_y14(temp_frame, stream->width * stream->height, temp_frame);
    return true;
}

// Reads one member of the current stream through a member pointer; name is used only for the log.
// The result 0 stands for no stream, but is also the regular temp_frame_size of a stream without
// temperatures.
int Transfer::stream_field(const char* name, int stream_entry_t::*field)
{
    const stream_entry_t* stream = connected.load() ? current_stream() : nullptr;
    if (!stream) {
        camera_log("error", "Transfer::%s not connected or no stream index(%d,%d)", name, int(connected.load()),
                      cur_stream_idx.load());
        return 0;
    }
    return stream->*field;
}

int Transfer::width() { return file_opened.load() ? picture.ir_width : stream_field("width", &stream_entry_t::width); }

int Transfer::height()
{
    return file_opened.load() ? picture.ir_height : stream_field("height", &stream_entry_t::height);
}

int Transfer::fps() { return file_opened.load() ? 0 : stream_field("fps", &stream_entry_t::fps); }

int Transfer::image_frame_size()
{
    if (!file_opened.load())
        return stream_field("image_frame_size", &stream_entry_t::image_frame_size);
    // Fused replay counts three bytes per pixel, so 640 x 480 gives 921600; an empty size gives 0.
    if (replays_fused(fusion_mode))
        return fused_image_size.isEmpty() ? 0 : fused_image_size.width() * fused_image_size.height() * 3;
    const uint64_t size = picture.ir_data_size;
    // Limited while still 64 bits wide, so a size above INT_MAX is reported as INT_MAX instead of
    // wrapping to a wrong or negative int.
    return int(std::min<uint64_t>(size, INT_MAX));
}

int Transfer::temp_frame_size()
{
    if (!file_opened.load())
        return stream_field("temp_frame_size", &stream_entry_t::temp_frame_size);
    const uint64_t size = picture.temp_data_size;
    return int(std::min<uint64_t>(size, INT_MAX));
}

QString Transfer::image_format() const
{
    return file_opened.load() ? data_format_name(picture.ir_data_format) : QStringLiteral("YUYV");
}

QString Transfer::temp_format() const
{
    return file_opened.load() ? data_format_name(picture.temp_data_format) : QStringLiteral("Y16");
}

bool Transfer::set_stream_index(int index)
{
    // No change while streaming: stream_get splits raw_frame by the sizes of the current stream,
    // and the buffer was allocated for the stream that was started. A refused index leaves the old
    // selection in place.
    if (!connected.load() || streaming.load())
        return false;
    if (index < 0 || index >= STREAM_ENTRY_NUM || streams[index].dev_class != 1)
        return false;
    cur_stream_idx = index;
    return true;
}

QString Transfer::data_format_name(uint16_t format)
{
    static const char* const names[] = {"YUV", "YUYV", "UYVY", "RGB", "Y8", "Y10", "Y12", "Y14", "Y16", "RGBA"};
    // Codes start at 1, so 1 selects names[0], "YUV", and 10 selects "RGBA"; 0 and anything above
    // 10 are unknown.
    if (format >= 1 && format <= 10)
        return QString::fromLatin1(names[format - 1]);
    return QStringLiteral("UNKNOWN");
}
