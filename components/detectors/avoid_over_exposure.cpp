/*
 * Checks frames for overexposure and, when it lasts, emits a signal to close the shutter and
 * starts a one-shot timer that ends the closed period with sig_ffc. Frames are ignored while
 * shutter_closed is set. A frame rate has to be set before set_params(), which turns seconds into
 * frames, and a gain before analysis, as it selects the threshold.
 */
#include "avoid_over_exposure.h"

#include "gainwatch.h"
#include "logger.h"

#include <QDebug>

namespace {
const int32_t kCheckEvery = 10;  // the library runs on every tenth frame
}

AvoidOverExposure::AvoidOverExposure(QObject* parent) : QObject(parent)
{
    reopen_timer.setSingleShot(true);
    connect(&reopen_timer, &QTimer::timeout, this, &AvoidOverExposure::open_shutter);
}

AvoidOverExposure::~AvoidOverExposure() = default;

void AvoidOverExposure::reset()
{
    // Stopping the timer keeps a pending reopening from emitting sig_ffc after the reset.
    reopen_timer.stop();
    enabled = false;
    counter = 0;
    // -1 means unknown: until set_gain() is called, checks end with an error before the library is
    // asked.
    gain = -1;
    frame.clear();
    shutter_closed = false;
}

bool AvoidOverExposure::set_fps(int fps) { return frame.set_fps(fps); }

bool AvoidOverExposure::set_resolution(int w, int h) { return frame.set_resolution(w, h); }

bool AvoidOverExposure::set_params(const OverExposureParams& params)
{
    if (frame.fps < 1) {
        write_log("error", "invalid fps value!");
        return false;
    }
    threshold_high_gain = celsius_to_raw(params.threshold_high_gain);
    threshold_low_gain = celsius_to_raw(params.threshold_low_gain);
    ratio = params.ratio;
    trigger_frames = frame.fps * params.trigger_seconds;
    shutter_closed_ms = params.shutter_closed_seconds * 1000;
    return true;
}

bool AvoidOverExposure::set_gain(int value)
{
    if (value != 0 && value != 1) {
        write_log("error", "invalid parameter value!");
        return false;
    }
    gain = value;
    return true;
}

bool AvoidOverExposure::set_enabled(bool on)
{
    if (!frame.allows_enabled(on))
        return false;
    enabled = on;
    return true;
}

void AvoidOverExposure::process_frame(const uint16_t* temp)
{
    if (!enabled || shutter_closed)
        return;
    // The counter also advances on frames that aren't checked, so it measures time in frames
    // rather than in checks.
    if (++counter % kCheckEvery != 0)
        return;

    int32_t threshold = 0;
    if (gain == 1) {
        threshold = threshold_high_gain;
    } else if (gain == 0) {
        threshold = threshold_low_gain;
    } else {
        write_log("error", "unknown gain!");
        return;
    }

    uint8_t result = 0;
    const int r = overexposure_detect(temp, frame.resolution(), threshold, ratio, &result);
    if (r != 0) {
        write_log("error", "overexposure_detect() fail![error code = %d]", r);
        // The counter is kept, so a failed check doesn't restart the measured time.
        return;
    }
    if (result != 1) {
        // A single check without overexposure starts the measured time again from zero.
        counter = 0;
        return;
    }
    // Only multiples of ten get here. At 25 fps and 2 seconds the limit is 50, which 50 itself
    // doesn't exceed, so the shutter signal comes at 60.
    if (counter > trigger_frames) {
        qDebug("OVEREXPOSURE!!");
        emit sig_close_shutter();
        shutter_closed = true;
        counter = 0;
        reopen_timer.start(shutter_closed_ms);
    }
}

// Runs when the timer ends. Clearing the flag lets process_frame() count again, from the zero set
// at closing.
void AvoidOverExposure::open_shutter()
{
    emit sig_ffc();
    shutter_closed = false;
}
