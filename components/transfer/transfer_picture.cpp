// The picture side of the frame source: an opened radiometric picture,
// rendered when it carries visible light and replayed as frames.
#include "transfer.h"

#include "camera_log.h"
#include "fusion.h"

#include <QThread>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

// Pauses after a replayed pair, which cap replay at 20 fused or 50 infrared frames a second.
constexpr unsigned long fused_frame_ms = 50;
constexpr unsigned long infrared_frame_ms = 20;
// Larger fused images than this are refused: the size comes from the file.
constexpr qint64 max_fused_bytes = qint64(4096) * 4096 * 3;

bool has_block(uint64_t size, const uint8_t* data) { return size != 0 && data != nullptr; }

bool is_dual_light(const Thpix_AllData_t& r) { return has_block(r.ir_data_size, r.ir_data) && has_block(r.vl_data_size, r.vl_data); }

bool is_picture_in_picture(int mode) { return mode == FUSION_MODE_PIP_VL_MAIN || mode == FUSION_MODE_PIP_IR_MAIN; }

// Kelvin cut to whole degrees, times the scale of the temperature data.
uint16_t raw_of(double celsius, int scale) { return uint16_t(int(celsius + 273.15) * scale); }

} // namespace

bool Transfer::picture_is_dual_light() const { return file_opened.load() && is_dual_light(picture); }

// The two picture-in-picture modes replay the infrared block even when the picture has visible
// light.
bool Transfer::replays_fused(int mode) const { return is_dual_light(picture) && !is_picture_in_picture(mode); }

QSize Transfer::fused_size() const
{
    std::lock_guard<std::mutex> guard(replay_lock);
    return file_opened.load() && replays_fused(fusion_mode) ? fused_image_size : QSize();
}

void Transfer::set_buffer_sizes(int image_bytes, int temp_bytes)
{
    std::lock_guard<std::mutex> guard(replay_lock);
    // Negative sizes become 0, because replay_picture casts these to unsigned and a negative one
    // would turn into a huge capacity. Until sizes are set both are 0 and nothing is copied.
    buffer_image_bytes = std::max(image_bytes, 0);
    buffer_temp_bytes = std::max(temp_bytes, 0);
}

bool Transfer::openfile(const QString& path)
{
    const QByteArray name = path.toUtf8();
    camera_log("debug", "Transfer::openfile %s", name.constData());
    if (path.isEmpty()) {
        camera_log("error", "Transfer::openfile failed because thpix_path is empty");
        return false;
    }
    // Read into a record of its own: a file that cannot be read leaves the
    // open picture (or the camera's orientation and shapes) as they are.
    Thpix_AllData_t read{};
    // From here to the exchange below, read owns its blocks, so each early return has to release
    // it.
    if (picture_reader.open(path, &read) != 0) {
        picture_reader.release(&read);
        camera_log("error", "Transfer::openfile %s cannot be read", name.constData());
        return false;
    }
    // The infrared block is required because replay falls back to it whenever no fused image
    // applies.
    if (!has_block(read.ir_data_size, read.ir_data) || read.ir_width == 0 || read.ir_height == 0) {
        picture_reader.release(&read);
        camera_log("error", "Transfer::openfile %s holds no infrared image", name.constData());
        return false;
    }
    // Without a stored fusion size there is nothing to render into.
    const bool dual = is_dual_light(read) && read.fusion_width != 0 && read.fusion_height != 0;
    const QSize size = dual ? ImageProcessor::picture_size(read) : QSize();
    const qint64 fused_bytes = dual ? ImageProcessor::picture_buffer_size(read) : 0;
    // The limit is 50331648 bytes, checked before anything of that size is allocated.
    if (fused_bytes > max_fused_bytes) {
        picture_reader.release(&read);
        camera_log("error", "Transfer::openfile %s fused size %d x %d is too large", name.constData(), size.width(),
                   size.height());
        return false;
    }
    try {
        // Allocated before the exchange, so running out of memory here leaves the open picture in
        // place.
        fused_back.assign(size_t(fused_bytes), 0);
    } catch (const std::bad_alloc&) {
        picture_reader.release(&read);
        camera_log("error", "Transfer::openfile no memory for the fused image");
        return false;
    }

    Thpix_AllData_t previous;
    {
        std::lock_guard<std::mutex> guard(replay_lock);
        if (file_opened.load())
            camera_log("debug", "Transfer::open_file close opened file first");
        // Both copies are bitwise, so ownership of the blocks moves with the pointers: previous
        // now owns the old ones and picture the new ones. read must not be released after this.
        std::memcpy(&previous, &picture, sizeof picture);
        std::memcpy(&picture, &read, sizeof picture);
        // Zero-filled, so a poller that gets the lock before the first rendering copies black
        // pixels and not the former picture.
        fused_image.assign(size_t(fused_bytes), 0);
        fused_image_size = size;
        file_opened = true;
    }
    // Freed outside the lock. Replay reaches blocks through picture while holding the lock, so
    // after the exchange it can no longer meet the old ones.
    picture_reader.release(&previous);
    print_picture_info();
    if (is_dual_light(picture))
        render_fused();
    return true;
}

bool Transfer::rerender_fusion(uint8_t* out)
{
    // Nothing to fuse counts as success, so setters also succeed for an infrared-only picture.
    if (!is_dual_light(picture))
        return true;
    if (picture.fusion_width == 0 || picture.fusion_height == 0) {
        camera_log("error", "Do not find width and height of mix image in picture");
        return false;
    }
    // The renderer takes a copy of the record; the shape list stays shared.
    const int result = picture_processor.process_picture(picture, fusion_mode, fusion_distance, fusion_strength, out);
    // Runs after a failed rendering too, which is why the result is kept first.
    fusion_release();
    return result == 0;
}

bool Transfer::render_fused()
{
    if (!file_opened.load() || !is_dual_light(picture))
        return true;
    // The buffer is empty when the picture stores no fusion size; rerender_fusion then logs that
    // and returns false before the null pointer is used.
    if (fused_image.empty())
        return rerender_fusion(nullptr);
    // The slow rendering goes into the back buffer without the lock while the poller goes on
    // copying the old image. The lock covers just the swap, and the resize keeps both buffers
    // equally long.
    fused_back.resize(fused_image.size());
    const bool rendered = rerender_fusion(fused_back.data());
    std::lock_guard<std::mutex> guard(replay_lock);
    fused_image.swap(fused_back);
    return rendered;
}

bool Transfer::set_iso_color_span(double low, double high)
{
    // Without an open picture the scale of 64 applies.
    const bool y16 = !file_opened.load() || data_format_name(picture.temp_data_format) == QLatin1String("Y16");
    const int scale = y16 ? 64 : 16;
    // For 25 degrees, 298.15 is cut to 298, giving 19072 at scale 64 and 4768 at scale 16.
    picture_processor.set_temp_range(raw_of(low, scale), raw_of(high, scale));
    return render_fused();
}

bool Transfer::set_fusion_disparity(float distance)
{
    fusion_distance = distance;
    return render_fused();
}

bool Transfer::set_fusion_mode(int mode)
{
    {
        // replay_picture chooses between fused and infrared frames by this value under the same
        // lock. The block has to end before render_fused, which locks the mutex again and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> guard(replay_lock);
        fusion_mode = mode;
    }
    return render_fused();
}

bool Transfer::set_fusion_strength(int strength)
{
    fusion_strength = strength;
    return render_fused();
}

bool Transfer::set_palette(int code)
{
    picture_processor.set_dual_palette(code);
    // Kept in the record as well, so the copy given to the renderer and the printed information
    // carry the new code.
    picture.image_cur_color = uint16_t(code);
    return render_fused();
}

bool Transfer::replay_picture(uint8_t* image_frame, uint16_t* temp_frame)
{
    unsigned long pause_ms;
    {
        // Temperature and image are copied under one lock, so a pair cannot mix two pictures.
        std::lock_guard<std::mutex> guard(replay_lock);
        // Every copy is bounded by the block it reads and the buffer it fills
        // (the packed record's fields are read into locals first).
        const uint64_t temp_size = picture.temp_data_size;
        const uint64_t ir_size = picture.ir_data_size;
        const uint64_t temp_capacity = uint64_t(buffer_temp_bytes);
        const uint64_t image_capacity = uint64_t(buffer_image_bytes);
        if (temp_frame && has_block(temp_size, picture.temp_data)) {
            if (data_format_name(picture.temp_data_format) == QLatin1String("Y16")) {
                const uint64_t stored = uint64_t(picture.temp_width) * picture.temp_height;
                // Counts values, not bytes, hence the halves. A 384 x 288 picture stores 110592
                // values in 221184 bytes; a buffer of 200000 bytes cuts that to 100000.
                const uint64_t values = std::min({stored, temp_size / 2, temp_capacity / 2});
                if (values > 0)
                    ImageProcessor::y16_to_y14(reinterpret_cast<const uint16_t*>(picture.temp_data), int(values),
                                               temp_frame);
            } else {
                std::memcpy(temp_frame, picture.temp_data, size_t(std::min(temp_size, temp_capacity)));
            }
        }
        if (replays_fused(fusion_mode)) {
            // Three bytes per pixel: 640 x 480 gives 921600. The smallest of this, the vector's
            // length and the caller's capacity is copied.
            const qint64 fused =
                fused_image_size.isEmpty() ? 0 : qint64(fused_image_size.width()) * fused_image_size.height() * 3;
            const qint64 bytes = std::min({fused, qint64(fused_image.size()), qint64(image_capacity)});
            if (image_frame && bytes > 0)
                std::memcpy(image_frame, fused_image.data(), size_t(bytes));
            pause_ms = fused_frame_ms;
        } else {
            const uint64_t bytes = std::min(ir_size, image_capacity);
            if (image_frame && picture.ir_data && bytes > 0)
                std::memcpy(image_frame, picture.ir_data, size_t(bytes));
            pause_ms = infrared_frame_ms;
        }
    }
    // Sleeps after the lock is released, so that the GUI thread can swap in an image or open a
    // picture meanwhile.
    QThread::msleep(pause_ms);
    // Also true when no block was copied; the caller's buffers then keep their former contents.
    return true;
}
