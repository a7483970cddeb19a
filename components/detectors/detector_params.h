#pragma once

#include <cstdint>

// Configuration of AutoSwitchGain (20 bytes).
#pragma pack(push, 1)
struct GainSwitchParams {
    float to_low_gain_temp;     // °C: pixels above it count towards low gain
    float to_low_gain_share;    // handed to the library unchanged
    float to_high_gain_temp;    // °C: pixels above it count against high gain
    float to_high_gain_share;   // handed to the library unchanged
    int32_t seconds;            // how long the same advice must last
};

// Configuration of AvoidOverExposure (20 bytes).
struct OverExposureParams {
    float threshold_high_gain;  // °C, used at gain 1
    float threshold_low_gain;   // °C, used at gain 0
    float ratio;                // handed to the library unchanged
    int32_t trigger_seconds;    // how long over-exposure must last
    int32_t shutter_closed_seconds;
};
#pragma pack(pop)

static_assert(sizeof(GainSwitchParams) == 20, "GainSwitchParams is 20 bytes");
static_assert(sizeof(OverExposureParams) == 20, "OverExposureParams is 20 bytes");
