/*
 * Counts consecutive frames with the same gain advice, signals a switch once the run exceeds the
 * confirmation time, and then ignores frames for a hold-off period. set_params() turns seconds
 * into frames, so set_fps() has to come before it, and a later change of rate needs set_params()
 * again.
 */
#include "auto_switch_gain.h"

#include "logger.h"

AutoSwitchGain::AutoSwitchGain(QObject* parent) : QObject(parent)
{
    // Lets the enum travel as a signal argument through queued connections.
    qRegisterMetaType<AutoSwitchGain::SwitchGainType_e>();
}

AutoSwitchGain::~AutoSwitchGain() = default;

void AutoSwitchGain::reset()
{
    enabled = false;
    frame.clear();
}

bool AutoSwitchGain::set_fps(int fps) { return frame.set_fps(fps); }

bool AutoSwitchGain::set_resolution(int w, int h) { return frame.set_resolution(w, h); }

bool AutoSwitchGain::set_params(const GainSwitchParams& params)
{
    if (frame.fps < 1) {
        write_log("error", "invalid fps value!");
        return false;
    }
    block.to_low_gain_share = params.to_low_gain_share;
    block.to_low_gain_temp = celsius_to_raw(params.to_low_gain_temp);
    block.to_high_gain_share = params.to_high_gain_share;
    block.to_high_gain_temp = celsius_to_raw(params.to_high_gain_temp);
    // At 25 fps and 2 seconds this gives 50 frames to confirm and 100 to hold off.
    confirm_frames = frame.fps * params.seconds;
    hold_off_frames = frame.fps * (params.seconds + 2);
    return true;
}

bool AutoSwitchGain::set_enabled(bool on)
{
    if (!frame.allows_enabled(on))
        return false;
    enabled = on;
    return true;
}

void AutoSwitchGain::process_frame(const uint16_t* temp)
{
    if (!enabled)
        return;
    if (hold_off) {
        // With a hold-off of 100, the 101st frame ends it but is itself skipped; analysis resumes
        // with the 102nd.
        if (++hold_off_counter > hold_off_frames) {
            hold_off = false;
            hold_off_counter = 0;
        }
        return;
    }

    uint8_t result = 0;
    const int r = gain_switch_detect(temp, frame.resolution(), &block, &result);
    if (r != 0) {
        write_log("error", "gain_switch_detect() fail![error code = %d]", r);
        // Both counts stay as they were, so a failed call doesn't break a run.
        return;
    }
    switch (result) {
    case GAINWATCH_ADVICE_LOW_GAIN:
        ++low_gain_count;
        high_gain_count = 0;
        break;
    case GAINWATCH_ADVICE_HIGH_GAIN:
        low_gain_count = 0;
        ++high_gain_count;
        break;
    default:
        low_gain_count = 0;
        high_gain_count = 0;
        break;
    }
    // With 50 frames to confirm, the 51st advice in a row triggers the switch.
    const bool to_low = result == GAINWATCH_ADVICE_LOW_GAIN && low_gain_count > confirm_frames;
    const bool to_high = result == GAINWATCH_ADVICE_HIGH_GAIN && high_gain_count > confirm_frames;
    if (to_low || to_high) {
        low_gain_count = 0;
        high_gain_count = 0;
        hold_off = true;
        hold_off_counter = 0;
        // Emitted last, so a directly connected slot finds the counts cleared and the hold-off
        // begun.
        emit sig_switch_gain(to_low ? SWITCH_TO_LOW_GAIN : SWITCH_TO_HIGH_GAIN);
    }
}
