/*
 * Finds the most frequent infrared grey level, blends it into a reference kept between passes,
 * then turns each pixel's distance from that reference into hue and saturation, with lightness
 * taken from the visible image. The reference makes passes depend on their order when smoothing is
 * not 0.
 */
#include "hue_coloring.h"

#include "fusion_base.h"

#include <opencv2/core.hpp>

#include <array>
#include <cmath>

// The chroma c is split around lightness to give the lowest and highest channel. Hue 30,
// saturation 255, lightness 128 gives c = 253, lo = 1, hi = 254 and rising = 127, so the result is
// (254, 127, 1).
void hsl_to_rgb(int hue, int saturation, int lightness, std::uint8_t rgb[3])
{
    const int c = ((lightness < 128 ? lightness : 255 - lightness) * saturation) >> 7;
    const int lo = lightness - (c + 1) / 2;
    const int hi = lightness + c / 2;
    // The second remainder brings negative hues into range: -30 becomes 330.
    const int h = ((hue % 360) + 360) % 360;
    const int into = h % 60;
    const int rising = lo + c * into / 60;
    const int falling = lo + c * (60 - into) / 60;
    int r = lo, g = lo, b = lo;
    switch (h / 60) {
    case 0: r = hi; g = rising; break;
    case 1: r = falling; g = hi; break;
    case 2: g = hi; b = rising; break;
    case 3: g = falling; b = hi; break;
    case 4: r = rising; b = hi; break;
    default: r = hi; b = falling; break;
    }
    rgb[0] = static_cast<std::uint8_t>(r);
    rgb[1] = static_cast<std::uint8_t>(g);
    rgb[2] = static_cast<std::uint8_t>(b);
}

void HueColoring::process(const Image<3>& visible, const Image<1>& infrared,
                          const Temperature& temperature, std::uint32_t* out)
{
    if (!same_grid(visible, infrared, temperature) || infrared.empty())
        return;
    const int n = infrared.rows * infrared.cols;
    std::array<int, 256> histogram{};
    for (int i = 0; i < n; ++i)
        ++histogram[infrared.data[i]];
    // The strict comparison gives a tie to the darkest level.
    int mode = 0;
    for (int g = 1; g < 256; ++g)
        if (histogram[g] > histogram[mode])
            mode = g;
    // With mode 100, a previous reference of 60 and smoothing 128, the new reference is 80.
    reference = reference < 0 ? mode : (mode * (256 - smoothing) + reference * smoothing) >> 8;

    const int ref = reference;
    const TempRange range{range_enabled, range_low, range_high};
    cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& part) {
        for (int i = part.start; i < part.end; ++i) {
            if (!visible.is_valid(i)) {
                out[i] = kBlack;
                continue;
            }
            // Squeezes luminance 0...255 into 64...191, which leaves room for colour in black and
            // white areas.
            const int lightness = (luminance(visible.data + 3 * i) + 128) >> 1;
            int hue = 0;
            int sat = 0;
            if (infrared.is_valid(i) && range.coloured(temperature.data[i])) {
                const int g = infrared.data[i];
                // The divisors cannot be 0 and keep t strictly between -1 and 1. With ref 100 and
                // g 178, t is 78 / 156 = 0.5, giving hue 60 and saturation 141 at the default
                // settings.
                const double t = g > ref ? double(g - ref) / (256 - ref) : double(g - ref) / (ref + 1);
                const double beyond = (std::abs(t) - threshold) / (1.0 - threshold);
                if (t > threshold) {
                    hue = static_cast<int>(warm.hue + (hottest.hue - warm.hue) * beyond);
                    sat = hottest.saturation;
                } else if (t > 0) {
                    hue = warm.hue;
                    sat = static_cast<int>(t * warm.saturation / threshold);
                } else if (t > -threshold) {
                    hue = cold.hue;
                    sat = static_cast<int>(-t * cold.saturation / threshold);
                } else {
                    hue = static_cast<int>(cold.hue + (coldest.hue - cold.hue) * beyond);
                    sat = coldest.saturation;
                }
            }
            std::uint8_t rgb[3];
            hsl_to_rgb(hue, sat, lightness, rgb);
            out[i] = pack_pixel(rgb[0], rgb[1], rgb[2]);
        }
    });
}
