#pragma once

#include "temp_span.h"

#include <cstdint>

// Grey values that the stretch maps to 0 and 255.
struct image_span_t
{
    uint8_t minimum = 0;
    uint8_t maximum = 0;
};

// Stretches an 8-bit grey frame so that the grey values of the pixels whose
// temperatures lie nearest inside a temperature span fill 0 ... 255.
// Buffers belong to the caller: grey and out hold the frame's pixel count of
// bytes, temp holds temp_count raw values (1/16 K); fewer values than pixels
// are refused.
class ColorBar
{
public:
    bool is_enabled() const { return enabled; }
    void set_enabled(bool on) { enabled = on; }
    void init(int width, int height);
    // Ends of the span in degrees Celsius.
    void set_span(double low_celsius, double high_celsius);

    // The per-frame stretch: a copy of grey when disabled. A failed search
    // gives false and an all-0 frame, all 255 when every pixel is hotter
    // than the span; too short temperature data gives false and a copy.
    bool image_colorbar(const uint16_t temp[], int temp_count, const uint8_t grey[], uint8_t out[]);
    // The search alone: stores the grey limits.
    bool search_image_limit(const uint16_t temp[], int temp_count, const uint8_t grey[]);
    // The stretch alone, with the stored grey limits.
    bool stretch_frame(const uint8_t grey[], uint8_t out[]);

    int pixel_count() const { return count; }
    temp_span_t span() const { return temp_span; }
    image_span_t image_limits() const { return image_span; }

private:
    enum search_e { search_found, search_not_found, search_scene_above, search_short_data };
    search_e search(const uint16_t temp[], int temp_count, const uint8_t grey[]);
    bool scene_above_span(const uint16_t temp[]) const;

    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;
    temp_span_t temp_span;
    image_span_t image_span;
    bool enabled = false;
};
