#pragma once

#include <cstdint>

// A temperature in degrees Celsius as a raw value of the frame's
// temperature data (1/16 kelvin): round((t + 273.15) * 16), halves away
// from zero, clamped to 0 ... 65535 (NaN gives 0).
uint16_t celsius_to_raw(double celsius);

// Low and high end of a temperature span, raw.
struct temp_span_t
{
    uint16_t low = 0;
    uint16_t high = 0;
};

temp_span_t make_temp_span(double low_celsius, double high_celsius);
