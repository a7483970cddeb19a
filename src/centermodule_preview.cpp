// Live preview and the per-frame display pipeline of the central module.
#include "centermodule.h"

#include "fusion.h"
#include "logger.h"

#include <QDebug>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {

// Shapes are measured on one frame in 20, for example every 0.8 s at 25 frames per second.
constexpr int measure_every = 20;
// Steps of at least 1 ms each, so preview_stop waits about 3 s or somewhat longer for a busy
// poller.
constexpr int busy_wait_steps = 3000;

} // namespace

// Starts the flow for the source already open in trans. Callers run preview_stop first, because a
// poller still running makes this return without starting anything.
void CenterModule::preview_start()
{
    qDebug() << "preview_start";
    write_log("debug", "preview_start");
    const int w = trans.width();
    const int h = trans.height();
    if (w < 1 || h < 1) {
        write_log("error", "width or height is 0(%d,%d)", w, h);
        return;
    }
    if (polling_thread.isRunning()) {
        // A poller that did not end at the last stop still owns its buffers.
        write_log("error", "preview_start the frame poller is still running");
        return;
    }
    reply(UiInteration::UI_TEMP_SIG_SET_IMG_SIZE, QVariantList{w, h});
    // Resizes and clears the copy in one call. The qMax matters: fill takes a size of -1 as "keep
    // the present size".
    temp_frame_copy.fill('\0', qMax(0, trans.temp_frame_size()));
    temperature.set_image_size(uint(w), uint(h));
    processor.set_frame_size(QSize(w, h));

    // The unique connection keeps a repeated start from connecting twice, which would run
    // get_frame twice per frame.
    connect(&polling_thread, &PollingFrameThread::sig_one_frame_got, this, &CenterModule::get_frame,
            Qt::UniqueConnection);
    polling_thread.set_transfer(&trans);
    polling_thread.alloc_buffers();
    // Sizes as they were when the buffers were allocated. get_frame limits its reads by them,
    // since the sizes trans reports can change while the flow runs.
    flow_image_bytes = qMax(0, trans.image_frame_size());
    flow_temp_bytes = qMax(0, trans.temp_frame_size());
    polling_thread.set_running(true);
    polling_thread.start(QThread::InheritPriority);

    dev_cmd_handle_t* handle = nullptr;
    // Each start makes a new command handle; if that fails, cmd_handle keeps the one it had.
    if (trans.create_cmd_handle(&handle)) {
        trans.bind_cmd_handle(handle);
        cmd_handle.replace(handle);
    }

    processor.set_resolution(w, h);
    processor.set_fps(trans.fps());
    color_bar.init(w, h);
    isotherm.init(w, h);
    // Overrides any earlier choice, so open_picture and set_fusion_mode_from_ui set their palette
    // after preview_start returns.
    palette_selector.set_palette(300);
}

// Ends the current flow before the source or frame size changes. With nothing running it still
// advances the generation, cancels an armed capture and resets the processor.
void CenterModule::preview_stop()
{
    write_log("debug", "preview_stop");
    // Lets select_device notice a change during its wait: if it noted 4 and a stop makes this 5,
    // it gives up reading the device.
    ++flow_generation;
    // A capture armed for this flow's next frame is never completed by
    // another source's frame.
    if (capture.cancel())
        reply(UiInteration::UI_CAP_START, false);
    if (trans.is_streaming() || trans.is_file_opened() || polling_thread.isRunning()) {
        // Disconnected first, so the poller's last frames start no new processing while it winds
        // down.
        disconnect(&polling_thread, &PollingFrameThread::sig_one_frame_got, this, &CenterModule::get_frame);
        polling_thread.set_running(false);
        polling_thread.quit();
        for (int i = 0; i < busy_wait_steps && polling_thread.is_busy(); ++i)
            QThread::msleep(1);
        // Waits (bounded) for the thread and drops the pairs it announced.
        polling_thread.free_buffers();
        // With both sizes at 0, get_frame would count no readable bytes.
        flow_image_bytes = 0;
        flow_temp_bytes = 0;
    }
    processor.reset();
}

bool CenterModule::frame_is_fused() const
{
    return trans.picture_is_dual_light() && fusion_mode != FUSION_MODE_PIP_VL_MAIN
           && fusion_mode != FUSION_MODE_PIP_IR_MAIN;
}

// Turns one image and temperature pair into the shown picture, then measures, captures and
// displays it. An early return skips all of that for the frame, the frame count included.
void CenterModule::get_frame(uint8_t* image_frame, uint8_t* temp_frame)
{
    // The pair holds what the poller's buffers hold, whatever the sizes say.
    const int image_bytes = std::min(flow_image_bytes, qMax(0, trans.image_frame_size()));
    // Temperatures are 16-bit, so bytes are halved: 98304 bytes give 49152 values, one for each
    // pixel of 256 x 192.
    const int temp_values = std::min(flow_temp_bytes, qMax(0, trans.temp_frame_size())) / 2;
    const auto* temp = reinterpret_cast<const uint16_t*>(temp_frame);

    QImage main_image;
    QImage inset;
    QByteArray grey;
    if (frame_is_fused()) {
        // The finished fused image: no grey, colour or adjustment steps.
        const QSize size = trans.fused_size();
        // The product is computed in 64 bits and compared with the bytes really held; 640 x 480
        // needs 921600. A larger claim drops the frame instead of reading past the buffer.
        if (size.isEmpty() || qint64(size.width()) * size.height() * 3 > image_bytes)
            return;
        // The image owns its pixels, so it outlives the poller's buffer. Source rows are tightly
        // packed while QImage lines may be padded, hence the copy by row.
        main_image = QImage(size.width(), size.height(), QImage::Format_RGB888);
        const size_t row_bytes = size_t(size.width()) * 3;
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(main_image.scanLine(y), image_frame + size_t(y) * row_bytes, row_bytes);
        // A fused frame has no grey pixels, so the capture gets zeros of the same byte count.
        grey = QByteArray(image_bytes, '\0');
    } else {
        const int w = trans.width();
        const int h = trans.height();
        const int n = (w > 0 && h > 0) ? w * h : 0;
        if (n == 0) {
            write_log("error", "CenterModule::get_frame pix_num is 0");
            return;
        }
        frame_render.make_grey(trans.image_format(), image_frame, image_bytes, n);
        main_image = frame_render.colour(color_bar, palette_selector, isotherm, temp, temp_values, w, h);
        main_image = processor.adjust_contrast(main_image);
        main_image = processor.adjust_sharpness(main_image);
        // The grey hand-off: the grey pixels first, zero after them.
        grey = QByteArray(reinterpret_cast<const char*>(frame_render.grey()),
                          std::min(frame_render.grey_size(), std::max(image_bytes, n)));
        // Picture-in-picture, only with an open picture's visible image.
        if (trans.picture_is_dual_light() && !picture_visible.isNull()) {
            if (fusion_mode == FUSION_MODE_PIP_VL_MAIN) {
                // The infrared image must move to the inset before main_image is replaced by the
                // visible one.
                inset = main_image;
                main_image = picture_visible;
            } else if (fusion_mode == FUSION_MODE_PIP_IR_MAIN) {
                inset = picture_visible;
            }
        }
        hand_to_relief(frame_render.grey(), w, h, main_image);
    }

    // The counter is raised before the test, so the first measurement comes at frame 20, not at
    // frame 1.
    if (++frame_counter % measure_every == 0)
        reply(UiInteration::UI_CMD_SIG_SET_TEMP_POS, temperature.measure_all(temp, size_t(temp_values)));

    // Limited by both the copy and the frame; bytes beyond a short frame keep their earlier
    // content. This has to precede capture_record_step, which stores the copy.
    const int copy_bytes = std::min(temp_frame_copy.size(), temp_values * 2);
    if (copy_bytes > 0)
        std::memcpy(temp_frame_copy.data(), temp_frame, size_t(copy_bytes));
    capture_record_step(main_image, grey, temp_frame_copy);

    display_area->send_image(main_image);
    if (!inset.isNull())
        picture_in_picture->send_image(inset);

    if (picture_just_opened) {
        // Cleared at once so that only the first frame after opening reports the stored view. The
        // rotation is kept in quarter turns: 3 is reported as 270.
        picture_just_opened = false;
        const Thpix_AllData_t& view = trans.picture_record();
        reply(UiInteration::UI_SIG_IMAGE_ROTATE_ANGLE, int(view.image_rotate) * 90);
        reply(UiInteration::UI_SIG_IMAGE_FLIP_STATUS, int(view.image_mir_flip));
    }
}

// Gives an interface grab the record's orientation. The mirror comes before the rotation, and
// swapping them would change the result for quarter turns.
QImage CenterModule::orient_image(QImage image)
{
    const Thpix_AllData_t& view = trans.picture_record();
    switch (view.image_mir_flip) {
    case THPIX_MIRFLP_X: image = image.mirrored(true, false); break;
    case THPIX_MIRFLP_Y: image = image.mirrored(false, true); break;
    case THPIX_MIRFLP_XY: image = image.mirrored(true, true); break;
    default: break;
    }
    switch (view.image_rotate) {
    case THPIX_ROTATE_90:
    case THPIX_ROTATE_180:
    case THPIX_ROTATE_270:
        // Quarter turns move whole pixels, so the fast mode loses no detail; 90 and 270 degrees
        // swap the sides, 256 x 192 becoming 192 x 256.
        image = image.transformed(QTransform().rotate(90.0 * view.image_rotate), Qt::FastTransformation);
        break;
    default: break;
    }
    return image;
}
