/*
 * Stores checked frame settings and converts temperatures; a width or height of 0 stands for a
 * size not yet set.
 */
#include "detector_frame.h"

#include "logger.h"

int32_t celsius_to_raw(float celsius)
{
    // 25 °C gives 298.15 * 16 = 4770.4, stored as 4770; the sum runs in double before the cut.
    return int32_t((double(celsius) + 273.15) * 16);
}

bool DetectorFrame::set_fps(int value)
{
    if (value <= 0) {
        write_log("error", "invalid parameter value!");
        return false;
    }
    fps = value;
    return true;
}

bool DetectorFrame::set_resolution(int w, int h)
{
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) {
        write_log("error", "invalid parameter value!");
        return false;
    }
    width = uint16_t(w);
    height = uint16_t(h);
    return true;
}

bool DetectorFrame::allows_enabled(bool on) const
{
    if (on && (width == 0 || height == 0)) {
        write_log("error", "invalid resolution value!");
        return false;
    }
    return true;
}
