#pragma once

#include "temp_span.h"

#include <cstdint>

// Turns the pixels of a coloured frame whose temperatures lie outside a span
// back to grey. Buffers belong to the caller: grey holds the frame's pixel
// count of bytes, rgb_in and rgb_out three bytes a pixel (they may be the
// same buffer), temp holds temp_count raw values (1/16 K); fewer values than
// pixels are refused.
class IsothermColor
{
public:
    bool is_enabled() const { return enabled; }
    void set_enabled(bool on) { enabled = on; }
    void init(int width, int height);
    // Ends of the span in degrees Celsius.
    void set_span(double low_celsius, double high_celsius);

    bool isotherm_color(const uint16_t temp[], int temp_count, const uint8_t grey[],
                        const uint8_t rgb_in[], uint8_t rgb_out[]) const;

    int pixel_count() const { return count; }
    temp_span_t span() const { return temp_span; }

private:
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;
    temp_span_t temp_span;
    bool enabled = false;
};
