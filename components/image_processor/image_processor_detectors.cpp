// ImageProcessor's part in the gain-switch and over-exposure detectors.
#include "image_processor.h"

namespace {

// A template lets both detectors share one switching sequence although their parameter types
// differ.
template <typename Detector, typename Params>
bool enable_detector(Detector& detector, bool on, const Params& params, int width, int height, int fps)
{
    // Switching off skips the setup, so params is ignored then. The chain stops at the first
    // refusal: settings accepted before it stay in the detector, and set_enabled is not reached.
    if (on && !(detector.set_resolution(width, height) && detector.set_fps(fps) && detector.set_params(params)))
        return false;
    return detector.set_enabled(on);
}

} // namespace

bool ImageProcessor::enable_gain_switch(bool on, const GainSwitchParams& params)
{
    return enable_detector(gain_switch, on, params, width, height, fps);
}

bool ImageProcessor::enable_overexposure_guard(bool on, const OverExposureParams& params)
{
    return enable_detector(over_exposure, on, params, width, height, fps);
}

bool ImageProcessor::set_exposure_gain(int gain) { return over_exposure.set_gain(gain); }

bool ImageProcessor::exposure_gain_known() const { return over_exposure.gain_known(); }

bool ImageProcessor::process_frame(const uint16_t temp[])
{
    gain_switch.process_frame(temp);
    over_exposure.process_frame(temp);
    return true;
}

void ImageProcessor::connect_detectors()
{
    // A second plain connection would emit each signal twice; UniqueConnection makes the repeated
    // connect fail instead. It can recognise the duplicate because the target is a member
    // function, which would not work with a lambda.
    connect(&gain_switch, &AutoSwitchGain::sig_switch_gain, this, &ImageProcessor::sig_switch_gain,
            Qt::UniqueConnection);
    connect(&over_exposure, &AvoidOverExposure::sig_close_shutter, this, &ImageProcessor::sig_close_shutter,
            Qt::UniqueConnection);
    connect(&over_exposure, &AvoidOverExposure::sig_ffc, this, &ImageProcessor::sig_ffc, Qt::UniqueConnection);
}
