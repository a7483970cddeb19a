// Capture, album and recording messages of the central module, the per-frame
// capture and recording hand-off, and the packing of pictures.
#include "centermodule.h"

#include "capture_settings.h"
#include "logger.h"
#include "raw_dump_picture.h"
#include "shape_messages.h"
#include "ui_path.h"

#include <QTime>

#include <cstring>

// Serves the interface's capture, album and recording requests, and does the capture and recording
// part of the work for each displayed frame. A capture takes two steps: the request arms it with
// the interface's own grab, and capture_record_step, reached from get_frame, fills the shared
// packer with that frame, writes it and answers. A recording is fed in a loop: each frame asks the
// interface for a grab, which comes back as a message and is scaled, oriented and added. Both
// start only while a camera streams and no picture file is open, which is what camera_streaming
// tests.
bool CenterModule::camera_streaming() const { return trans.is_streaming() && !trans.is_file_opened(); }

void CenterModule::dispatch_capture_record(int type, QVariant data)
{
    switch (type) {
    case UiInteration::UI_CAP_START:
        // Answered once the next frame's picture is written (or failed).
        if (camera_streaming()) {
            // The grab gets the record's mirror and rotation first, and it is stored before the
            // capture is armed, so an armed capture has its image.
            capture.set_image(orient_image(data.value<QImage>()));
            capture.start(true);
        }
        break;
    case UiInteration::UI_CAP_REMOVE:
        reply(UiInteration::UI_CAP_REMOVE, capture.remove_files(data.toStringList()));
        break;
    case UiInteration::UI_CAP_RENAME: {
        const QStringList names = data.toStringList();
        // The size test comes first, so a list that does not hold exactly two names answers false
        // without being indexed.
        reply(UiInteration::UI_CAP_RENAME, names.size() == 2 && capture.rename_file(names[0], names[1]));
        break;
    }
    case UiInteration::UI_CAP_OPEN_FOLDER: {
        const QString text = data.toString();
        // The word "record" is a keyword for the temperature record folder; other text is taken as
        // a path from the interface.
        capture.open_file(text == QLatin1String("record") ? temperature.record_dir() : local_path_from_ui(text));
        break;
    }
    case UiInteration::UI_CAP_PATH: {
        const QString text = data.toString();
        // Empty text asks for the album path. Other text sets one folder for both pictures and
        // recordings; UI_REC_PATH can then move the recordings alone.
        if (text.isEmpty()) {
            reply(UiInteration::UI_CAP_PATH, capture.album_path());
        } else {
            const QString folder = local_path_from_ui(text);
            capture.set_album(folder);
            recording.setPath(folder);
        }
        break;
    }
    case UiInteration::UI_REC_START:
        if (camera_streaming()) {
            // Three times the frame size in each direction, so a 256 x 192 source records at 768 x
            // 576. UI_REC_ONE_FRAME scales its grabs with the same factor.
            recording.setResolution(3 * trans.width(), 3 * trans.height());
            recording.setFps(trans.fps());
            // Each start sets the limit back to one hour, so a UI_REC_TIME value holds only if it
            // arrives after the start.
            recording.setMaxTime(QTime(1, 0, 0));
            reply(UiInteration::UI_REC_START, recording.setRecord(true));
        }
        break;
    case UiInteration::UI_REC_ONE_FRAME: {
        const QSize size(3 * trans.width(), 3 * trans.height());
        const QImage grab = data.value<QImage>();
        // The grab is fitted inside the target without distortion: 1000 x 500 into 768 x 576
        // becomes 768 x 384.
        recording.addFrame(orient_image(grab.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        break;
    }
    case UiInteration::UI_REC_STOP: {
        // A recording's file answers once it is closed (recording_ended).
        const bool answer_later = recording.has_open_file();
        recording.setRecord(false);
        if (!answer_later)
            reply(UiInteration::UI_REC_STOP, true);
        break;
    }
    case UiInteration::UI_REC_TIME:
        recording.setMaxTime(data.toTime());
        break;
    case UiInteration::UI_REC_PATH:
        recording.setPath(local_path_from_ui(data.toString()));
        break;
    default:
        break;
    }
}

// Also a recording that ended by itself (time limit, failed write) tells
// the interface, which leaves its recording state.
void CenterModule::recording_ended(bool saved) { reply(UiInteration::UI_REC_STOP, saved); }

// Runs once per displayed frame, after get_frame has refreshed the temperature copy passed as
// temp.
void CenterModule::capture_record_step(QImage image, QByteArray grey, QByteArray temp)
{
    if (capture.is_armed()) {
        const capture_frame_t frame{image.width(), image.height(), grey, temp, palette_selector.get_palette()};
        set_capture_frame(packer, frame, trans.picture_record());
        // Completes what set_capture_frame began in the same packer; both must run before
        // save_capture writes from it.
        setup_packer();
        const bool saved = capture.save_capture(packer);
        if (saved)
            thumbnail_area->send_image(image);
        reply(UiInteration::UI_CAP_START, saved);
    }
    // This reply asks the interface for one grab. The video thumbnail is taken from the first
    // frame that finds the recording off and a stop request waiting.
    if (recording.isRecording())
        reply(UiInteration::UI_REC_ONE_FRAME, true);
    else if (recording.takeStopRequest())
        thumbnail_video->send_image(image);
}

// Uses the device texts and gain cached by read_device_info and set_gain, so a capture sends no
// camera command in the middle of a frame.
void CenterModule::setup_packer()
{
    capture_camera_t camera;
    camera.pn = dev_pn;
    camera.sn = dev_sn;
    camera.fw = dev_fw;
    camera.gain = gain_byte;
    camera.factory = factory_temp_values;
    set_fixed_capture_settings(packer, camera, trans.picture_record());
}

void CenterModule::copy_shapes_to_packer() { copy_record_shapes(packer, trans.picture_record()); }

// Returns the packer's code; save_picture treats anything but 0 as a failure.
int CenterModule::save_picture_data(QString path)
{
    // A copy of the record that shares its blocks and shape list.
    Thpix_AllData_t record;
    std::memcpy(&record, &trans.picture_record(), sizeof record);
    return packer.pack_record(path, &record);
}

int CenterModule::pack_api_data_to_thpix(QString path) { return pack_raw_dump_picture(path); }

void CenterModule::send_shapes_to_ui()
{
    for (const QVariantList& shape : shape_messages(trans.picture_record()))
        reply(UiInteration::UI_CMD_SIG_SET_TEMP_SHAPE, shape);
}
