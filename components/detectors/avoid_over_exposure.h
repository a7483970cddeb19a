#pragma once

#include "detector_frame.h"
#include "detector_params.h"

#include <QObject>
#include <QTimer>

// Asks for the shutter to be closed when the frame-analysis library reports
// over-exposure for longer than the trigger time, and after the
// shutter-closed time for it to be opened again with a shutter calibration.
class AvoidOverExposure : public QObject
{
    Q_OBJECT
public:
    explicit AvoidOverExposure(QObject* parent = nullptr);
    ~AvoidOverExposure() override;

    // Back to the constructed state; a pending reopening is dropped.
    void reset();
    bool set_fps(int fps);
    bool set_resolution(int w, int h);
    bool set_params(const OverExposureParams& params);
    // 0 low gain, 1 high gain.
    bool set_gain(int gain);
    bool gain_known() const { return gain != -1; }
    bool set_enabled(bool on);
    void process_frame(const uint16_t* temp);

signals:
    void sig_close_shutter();
    void sig_ffc();

private slots:
    void open_shutter();

private:
    bool enabled = false;
    int32_t counter = 0;
    int32_t trigger_frames = 0;
    int32_t shutter_closed_ms = 0;
    int32_t threshold_high_gain = 0;  // raw, gain 1
    int32_t threshold_low_gain = 0;   // raw, gain 0
    float ratio = 0.0f;
    int32_t gain = -1;
    DetectorFrame frame;
    bool shutter_closed = false;
    QTimer reopen_timer;
};
