/*
 * Computes what the simulated camera sees and encodes it as raw frames and temperature statistics.
 * scene_values samples the fixed scene once per size in 1/16 K. render_frame and frame_temp_info
 * then pass its pixels through the same source_index and observed_value with one RenderKey, so
 * statistics and frame agree when given the same key. Rendering depends on nothing but its
 * arguments; the changing sequence number is written afterwards by stamp_sequence.
 */
#include "sim_scene.h"

#include <algorithm>
#include <cmath>

namespace simcam {

namespace {

const int kViewWidth = 256;
const int kViewHeight = 192;

// The regions do not overlap, so the order of the tests does not affect the result. Keep that in
// mind when adding one: the first match wins.
double scene_celsius(int sx, int sy)
{
    if (sx == 10 && sy == 10)
        return -20.0;
    if ((sx == 200 || sx == 201) && (sy == 150 || sy == 151))
        return 300.0;
    if (sx >= 160 && sx <= 223 && sy >= 48 && sy <= 95)
        return 0.0;
    const int dx = sx - 64, dy = sy - 96;
    if (dx * dx + dy * dy <= 20 * 20)
        return 80.0;
    if (sy >= kViewHeight - 16)
        return 20.0 + 20.0 * sx / (kViewWidth - 1);
    return 25.0;
}

// Mirror reverses the columns, flip the rows.
int source_index(int x, int y, int width, int height, uint16_t mirror_flip)
{
    // Bit 2 reverses columns and bit 1 reverses rows. With both set on a 256 x 192 image, output
    // pixel (0, 0) reads scene index 191 * 256 + 255 = 49151.
    const int sx = (mirror_flip & 2) ? width - 1 - x : x;
    const int sy = (mirror_flip & 1) ? height - 1 - y : y;
    return sy * width + sx;
}

} // namespace

// For example 25 C is 298.15 K, times 16 is 4770.4, stored as 4770. Results fit 16 bits up to
// about 4095 K.
uint16_t kelvin16(double celsius) { return uint16_t(std::lround((celsius + 273.15) * 16.0)); }

std::vector<uint16_t> scene_values(int width, int height)
{
    std::vector<uint16_t> values(size_t(width) * size_t(height));
    // Integer scaling picks one view pixel per output pixel. At width 640 column 500 reads view
    // column 200; at width 160 columns 6 and 7 read 9 and 11, so view column 10 is not sampled.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            values[size_t(y) * size_t(width) + size_t(x)] =
                kelvin16(scene_celsius(x * kViewWidth / width, y * kViewHeight / height));
    return values;
}

RenderKey render_key(const Camera& camera)
{
    RenderKey key;
    key.gain = camera.current.gain;
    // 125 frames give a drift of 2, and from 800 frames on it stays at 16. The minimum is taken in
    // 64 bits, before the narrowing to int.
    key.drift = int(std::min<uint64_t>(camera.frames_since_ffc / 50, 16));
    key.shutter_closed = camera.shutter_closed;
    key.mirror_flip = camera.current.mirror_flip;
    return key;
}

uint16_t observed_value(uint16_t scene_value, const RenderKey& key)
{
    static const int kShutter = kelvin16(30.0);
    static const int kHighGainTop = kelvin16(150.0);
    static const int kLowGainTop = kelvin16(600.0);
    // The closed shutter replaces the scene with a uniform 30 C. Drift is added afterwards, so it
    // shows in shutter frames too, and the range limit comes last.
    int v = key.shutter_closed ? kShutter : scene_value;
    v += key.drift;
    // The 300 C spot, 9170, is cut to 6770 in high gain and becomes 9168 in low gain. Both limits
    // keep the result below 16384, so render_frame can multiply it by 4 within 16 bits.
    if (key.gain == 1)
        v = std::min(v, kHighGainTop);
    else
        v = std::min(v, kLowGainTop) & ~3;   // low gain resolves 0.25 K
    return uint16_t(v);
}

std::vector<uint8_t> render_frame(const std::vector<uint16_t>& scene, int width, int height, bool with_temp,
                                  const RenderKey& key)
{
    static const int kGreyBottom = kelvin16(-20.0);
    static const int kGreyTop = kelvin16(150.0);
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint8_t> frame(pixels * 2 * (with_temp ? 2 : 1));
    uint8_t* image = frame.data();
    uint8_t* temp = frame.data() + pixels * 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const int v = observed_value(scene[size_t(source_index(x, y, width, height, key.mirror_flip))], key);
            // 25 C gives (4770 - 4050) * 255 / 2720 = 67. Low gain can exceed 150 C, so the clamp
            // is needed before the value becomes a byte.
            const int grey = std::clamp((v - kGreyBottom) * 255 / (kGreyTop - kGreyBottom), 0, 255);
            image[2 * i] = uint8_t(grey);
            image[2 * i + 1] = 0x80;
            if (with_temp) {
                // Times 4 converts 1/16 K to the stream's 1/64 K: 4770 becomes 19080, 0x4A88, sent
                // as 0x88 then 0x4A.
                const uint16_t raw = uint16_t(v * 4);
                temp[2 * i] = uint8_t(raw & 0xFF);
                temp[2 * i + 1] = uint8_t(raw >> 8);
            }
        }
    }
    return frame;
}

void stamp_sequence(uint8_t* frame, int frame_size, uint32_t sequence)
{
    // The bytes go to offsets 1, 3, 5 and 7, lowest first, leaving the grey values alone. A frame
    // too short for all four gets those that fit.
    for (int k = 0; k < 4 && 2 * k + 1 < frame_size; ++k)
        frame[2 * k + 1] = uint8_t(sequence >> (8 * k));
}

tpd_frame_temp_info_t frame_temp_info(const std::vector<uint16_t>& scene, int width, int height,
                                      const RenderKey& key)
{
    tpd_frame_temp_info_t info = {};
    // An empty image returns all zeros, which also avoids dividing by zero for the average.
    if (width <= 0 || height <= 0)
        return info;
    uint64_t sum = 0;
    info.min_temp = 0xFFFF;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint16_t v = observed_value(scene[size_t(source_index(x, y, width, height, key.mirror_flip))], key);
            sum += v;
            // The strict comparisons keep the first pixel in row order when several share the
            // extreme. Coordinates are those of the output image, after mirror and flip.
            if (v > info.max_temp) {
                info.max_temp = v;
                info.max_x = uint16_t(x);
                info.max_y = uint16_t(y);
            }
            if (v < info.min_temp) {
                info.min_temp = v;
                info.min_x = uint16_t(x);
                info.min_y = uint16_t(y);
            }
        }
    }
    info.avg_temp = uint16_t(sum / (uint64_t(width) * uint64_t(height)));
    info.center_temp = observed_value(
        scene[size_t(source_index(width / 2, height / 2, width, height, key.mirror_flip))], key);
    return info;
}

} // namespace simcam
