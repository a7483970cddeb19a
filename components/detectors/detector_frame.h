#pragma once

#include <cstdint>

// °C to the raw unit of the temperature part (1/16 K), truncated toward zero.
int32_t celsius_to_raw(float celsius);

// Frame rate and frame size shared by the detectors; the size packs into the
// frame-analysis library's resolution value (width low, height high 16 bits).
struct DetectorFrame {
    int32_t fps = 0;
    uint16_t width = 0;
    uint16_t height = 0;

    // fps > 0, else logs "invalid parameter value!" and keeps the old value.
    bool set_fps(int value);
    // 0 < w, h <= 65535, else logs "invalid parameter value!" and keeps the old size.
    bool set_resolution(int w, int h);
    // Enabling needs a size, else logs "invalid resolution value!"; disabling always passes.
    bool allows_enabled(bool on) const;
    uint32_t resolution() const { return uint32_t(width) | uint32_t(height) << 16; }
    void clear() { fps = 0; width = 0; height = 0; }
};
