#pragma once

#include "detector_frame.h"
#include "detector_params.h"
#include "gainwatch.h"

#include <QObject>

// Asks for the other gain range when the frame-analysis library gives the
// same advice for longer than the configured time, then looks away for two
// seconds more than that time.
class AutoSwitchGain : public QObject
{
    Q_OBJECT
public:
    enum SwitchGainType_e {
        SWITCH_TO_LOW_GAIN = 0,
        SWITCH_TO_HIGH_GAIN = 1,
    };
    Q_ENUM(SwitchGainType_e)

    explicit AutoSwitchGain(QObject* parent = nullptr);
    ~AutoSwitchGain() override;

    // Disabled, fps and resolution cleared; counts and hold-off are kept.
    void reset();
    bool set_fps(int fps);
    bool set_resolution(int w, int h);
    bool set_params(const GainSwitchParams& params);
    bool set_enabled(bool on);
    void process_frame(const uint16_t* temp);

signals:
    void sig_switch_gain(AutoSwitchGain::SwitchGainType_e switch_type);

private:
    bool enabled = false;
    int32_t low_gain_count = 0;   // consecutive advice GAINWATCH_ADVICE_LOW_GAIN
    int32_t high_gain_count = 0;  // consecutive advice GAINWATCH_ADVICE_HIGH_GAIN
    int32_t confirm_frames = 0;
    bool hold_off = false;
    int32_t hold_off_counter = 0;
    int32_t hold_off_frames = 0;
    gain_switch_block_t block{};
    DetectorFrame frame;
};
