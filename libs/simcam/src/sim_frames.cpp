// Streams of the module build: start, close and the paced frame read.
#include "sim_devices.h"
#include "sim_errors.h"
#include "sim_exports.h"
#include "sim_scene.h"

#include <algorithm>
#include <cstring>

namespace simcam {

namespace {

const FormatConfig* offered_format(const Camera& camera, const camlink_stream_param_t& p)
{
    for (const FormatConfig& f : camera.cfg.formats) {
        if (f.name != copy_text(p.format) || int(f.width) != p.width || int(f.height) != p.height)
            continue;
        // The clamp to 0 keeps a negative rate from turning into a huge unsigned one. Name, size
        // and rate must all match the same entry.
        if (std::find(f.fps.begin(), f.fps.end(), uint32_t(std::max(p.fps, 0))) != f.fps.end())
            return &f;
    }
    return nullptr;
}

// Time between two frames; zero for an unpaced scenario.
Clock::duration frame_period(const State& s, int fps)
{
    if (s.scenario.pace_ms >= 0)
        return std::chrono::milliseconds(s.scenario.pace_ms);
    // 25 fps gives 40000 us; a rate below 1 counts as 1, which avoids a division by zero.
    return std::chrono::microseconds(1000000 / std::max(fps, 1));
}

} // namespace

namespace module {

int stream_start(void* handle, camlink_stream_param_t* param, camlink_stream_ctx_t* ctx)
{
    Call c("camlink_camera_stream_start");
    if (c.failed)
        return c.failure_code;
    State& s = c.s;
    if (!param || !ctx)
        return E_INVAL;
    StreamRequest& r = s.last_stream;
    // The request is recorded before it is checked, so last_stream also shows one that is refused
    // below.
    r.valid = true;
    r.pid = param->pid;
    r.vid = param->vid;
    r.name = copy_text(param->name);
    r.format = copy_text(param->format);
    r.width = param->width;
    r.height = param->height;
    r.frame_size = param->frame_size;
    r.fps = param->fps;
    r.last_value = param->last_value;
    r.reserved = param->reserved;
    r.ctx_ok = ctx->handle == handle && !ctx->reserved0 && !ctx->reserved1;

    const int index = module_camera(s, handle);
    if (index < 0)
        return index;
    Camera& camera = s.cameras[size_t(index)];
    // The context check made above takes effect only here, so a handle without an open camera
    // answers E_NODEV first.
    if (!r.ctx_ok || param->pid != camera.cfg.pid || param->vid != camera.cfg.vid)
        return E_INVAL;
    if (camera.stream.running)
        return E_BUSY;
    const FormatConfig* format = offered_format(camera, *param);
    // Frames have two bytes per pixel, so 384 x 640 needs a frame_size of 491520. The product is
    // taken in 64 bits so that large sizes cannot overflow an int.
    if (!format || int64_t(param->frame_size) != int64_t(param->width) * param->height * 2)
        return E_INVAL;

    Stream& st = camera.stream;
    st.running = true;
    // A new id for each start lets a frame_get still waiting on the previous stream see that its
    // own has ended.
    st.id = new_id(s);
    st.format = format->name;
    st.width = param->width;
    // Twice the sensor's rows means image plus temperature rows: for a sensor of 288 rows, a
    // height of 576 gives an image_height of 288.
    st.with_temp = uint32_t(param->height) == 2 * camera.cfg.sensor_height;
    st.image_height = st.with_temp ? param->height / 2 : param->height;
    st.frame_size = param->frame_size;
    st.fps = param->fps;
    st.delivered = 0;
    st.next_due = Clock::now() + frame_period(s, st.fps);
    st.scene = std::make_shared<const std::vector<uint16_t>>(scene_values(st.width, st.image_height));
    st.cache.reset();
    camera.cam_side_preview = true;
    return E_OK;
}

int stream_close(void* handle, int mode)
{
    Call c("camlink_camera_stream_close");
    if (c.failed)
        return c.failure_code;
    const int index = module_camera(c.s, handle);
    if (index < 0)
        return index;
    if (mode != CLOSE_CAM_SIDE_PREVIEW && mode != KEEP_CAM_SIDE_PREVIEW)
        return E_INVAL;
    Stream& st = c.s.cameras[size_t(index)].stream;
    // Closing when nothing runs still answers E_OK. Otherwise the new id and the notification wake
    // a waiting frame_get, which then answers E_PIPE.
    if (st.running) {
        st.running = false;
        st.id = new_id(c.s);
        c.s.changed.notify_all();
    }
    return E_OK;
}

int frame_get(void* handle, uint8_t* frame)
{
    Call c("camlink_frame_get");
    if (c.failed)
        return c.failure_code;
    State& s = c.s;
    if (!frame)
        return E_INVAL;
    const int index = module_camera(s, handle);
    if (index < 0)
        return index;
    if (!s.cameras[size_t(index)].stream.running)
        return E_PIPE;

    // These copies identify the session and stream this read belongs to, for comparison after each
    // wait.
    const uint64_t session = s.cameras[size_t(index)].session;
    const uint64_t stream_id = s.cameras[size_t(index)].stream.id;
    // The camera and its stream may end (close, unplug, reset) during any wait.
    auto camera_alive = [&] {
        // The size is tested first because the list of cameras may have become shorter during a
        // wait.
        return index < int(s.cameras.size()) && s.cameras[size_t(index)].session == session;
    };
    auto stream_alive = [&] {
        return camera_alive() && s.cameras[size_t(index)].stream.running &&
               s.cameras[size_t(index)].stream.id == stream_id;
    };
    // E_PIPE when only the stream ended, E_NODEV when the camera's session is gone as well.
    auto ended = [&] { return camera_alive() ? E_PIPE : E_NODEV; };

    const CameraConfig& cfg = s.cameras[size_t(index)].cfg;
    const int64_t delivered = int64_t(s.cameras[size_t(index)].stream.delivered);
    const Clock::duration period = frame_period(s, s.cameras[size_t(index)].stream.fps);
    // With fail_after at 3, reads one to three succeed and the fourth fails without waiting. This
    // limit goes before the stall and the unplugging.
    if (cfg.fail_after >= 0 && delivered >= cfg.fail_after)
        return E_IO;
    if (cfg.stop_after >= 0 && delivered >= cfg.stop_after) {
        // A stalled camera holds the reader for the full frame time-out unless the stream ends
        // sooner.
        s.changed.wait_for(c.guard, std::chrono::milliseconds(s.scenario.frame_timeout_ms),
                           [&] { return !stream_alive(); });
        return stream_alive() ? E_TIMEDOUT : ended();
    }
    if (cfg.unplug_after >= 0 && delivered >= cfg.unplug_after) {
        // Half a period puts the unplugging in the middle of a read, capped at 20 ms: at 10 fps
        // the wait is 20 ms rather than 50.
        const Clock::duration half = std::min<Clock::duration>(period / 2, std::chrono::milliseconds(20));
        s.changed.wait_for(c.guard, half, [&] { return !stream_alive(); });
        if (stream_alive())
            unplug(s, index);
        return E_NODEV;
    }
    if (period > Clock::duration::zero()) {
        const Clock::time_point due = s.cameras[size_t(index)].stream.next_due;
        s.changed.wait_until(c.guard, due, [&] { return !stream_alive(); });
        if (!stream_alive())
            return ended();
        const Clock::time_point now = Clock::now();
        // Counting from the due time keeps the rate from drifting, while a reader more than one
        // period late starts afresh instead of getting a burst. With a period of 40 and a frame
        // due at 100, a read at 110 sets 140 and one at 150 sets 190.
        s.cameras[size_t(index)].stream.next_due = now > due + period ? now + period : due + period;
    }

    Camera& camera = s.cameras[size_t(index)];
    Stream& st = camera.stream;
    const RenderKey key = render_key(camera);
    // A frame is rendered again only when its key differs from the cached one; otherwise reads
    // share the same buffer.
    if (!st.cache || !(st.cache_key == key)) {
        st.cache = std::make_shared<const std::vector<uint8_t>>(
            render_frame(*st.scene, st.width, st.image_height, st.with_temp, key));
        st.cache_key = key;
    }
    // This shared pointer keeps the buffer alive after the unlock, even if a new stream_start
    // resets the cache.
    const std::shared_ptr<const std::vector<uint8_t>> rendered = st.cache;
    const uint32_t sequence = uint32_t(st.delivered);
    const int size = std::min<int>(st.frame_size, int(rendered->size()));
    ++st.delivered;
    ++camera.frames_since_ffc;
    // The copy runs without the lock so it does not hold up other calls; from here on only locals
    // and the caller's buffer may be used.
    c.guard.unlock();

    std::memcpy(frame, rendered->data(), size_t(size));
    // The number goes into the caller's copy, leaving the cached frame unchanged. It starts at 0
    // for each stream.
    stamp_sequence(frame, size, sequence);
    return E_OK;
}

} // namespace module
} // namespace simcam
