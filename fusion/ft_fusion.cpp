/*
 * Fuses the two images by spatial frequency: infrared supplies the coarse content and visible
 * luminance the fine detail. For each 6 x 6 output block, process cuts an 8 x 8 window from both
 * grey images, transforms them, mixes the coefficients with the constructor's weights and
 * transforms back. The inner 36 values are then coloured through the palette.
 */
#include "fusion_modes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace {

using Complex = std::complex<double>;
// Two less than kWindow, which leaves a margin of one pixel on each side of the block.
constexpr int kBlock = 6;
constexpr int kWindow = 8;
constexpr int kHalf = kWindow / 2 + 1; // non-redundant columns of a real transform

const Complex* twiddles()
{
    // Built once, on the first call; initialisation of a local static is thread-safe. Entry i is
    // the i-th power of the forward root, and inverse uses the conjugates.
    static const auto table = [] {
        std::array<Complex, kWindow> t;
        for (int i = 0; i < kWindow; ++i)
            t[i] = std::polar(1.0, -2.0 * M_PI * i / kWindow);
        return t;
    }();
    return table.data();
}

// 8 x 8 window of a grey image starting at (top, left), coordinates clamped.
void window_of(const std::uint8_t* img, int rows, int cols, int top, int left,
               double w[kWindow][kWindow])
{
    for (int i = 0; i < kWindow; ++i) {
        const int y = std::clamp(top + i, 0, rows - 1);
        for (int j = 0; j < kWindow; ++j)
            w[i][j] = img[y * cols + std::clamp(left + j, 0, cols - 1)];
    }
}

// Forward transform over rows, then columns: coefficients [k][l], l < 5.
void forward(const double w[kWindow][kWindow], Complex f[kWindow][kHalf])
{
    // The powers repeat after 8, so exponents are reduced modulo kWindow: l = 3 and x = 7 give 21,
    // which is entry 5.
    const Complex* tw = twiddles();
    Complex rows[kWindow][kHalf];
    for (int y = 0; y < kWindow; ++y)
        for (int l = 0; l < kHalf; ++l) {
            Complex s = 0.0;
            for (int x = 0; x < kWindow; ++x)
                s += w[y][x] * tw[(l * x) % kWindow];
            rows[y][l] = s;
        }
    for (int k = 0; k < kWindow; ++k)
        for (int l = 0; l < kHalf; ++l) {
            Complex s = 0.0;
            for (int y = 0; y < kWindow; ++y)
                s += rows[y][l] * tw[(k * y) % kWindow];
            f[k][l] = s;
        }
}

// Inverse over columns, then rows (the missing columns are the conjugates),
// unnormalised: 64 times the values.
void inverse(const Complex f[kWindow][kHalf], double out[kWindow][kWindow])
{
    const Complex* tw = twiddles();
    Complex cols[kWindow][kWindow];
    for (int y = 0; y < kWindow; ++y)
        for (int l = 0; l < kHalf; ++l) {
            Complex s = 0.0;
            for (int k = 0; k < kWindow; ++k)
                s += f[k][l] * std::conj(tw[(k * y) % kWindow]);
            cols[y][l] = s;
        }
    // After the column pass each line is the spectrum of a real row, so columns 5, 6 and 7 are the
    // conjugates of 3, 2 and 1 in the same line.
    for (int y = 0; y < kWindow; ++y) {
        for (int l = kHalf; l < kWindow; ++l)
            cols[y][l] = std::conj(cols[y][kWindow - l]);
        for (int x = 0; x < kWindow; ++x) {
            Complex s = 0.0;
            for (int l = 0; l < kWindow; ++l)
                s += cols[y][l] * std::conj(tw[(l * x) % kWindow]);
            // A magnitude is not negative, which grey_of relies on when it casts to an unsigned
            // byte.
            out[y][x] = std::abs(s);
        }
    }
}

// Removes the factor 64 left by inverse and rounds: 6432 / 64 = 100.5 becomes 101. Large values
// are capped before the cast, as they would not fit the byte.
std::uint8_t grey_of(double magnitude)
{
    const double v = magnitude / (kWindow * kWindow);
    if (v >= 255.0)
        return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

} // namespace

FTFusion::FTFusion()
{
    const auto g = [this](int i) {
        // i / 8 is the frequency in cycles per pixel, so sigma is in the same unit.
        const float x = i * 0.125f / sigma;
        return std::exp(-0.5f * x * x);
    };
    for (int k = 0; k < kWindow; ++k)
        for (int l = 0; l < kHalf; ++l)
            weights[k * kHalf + l] = g(std::min(k, kWindow - k)) * g(l);
}

void FTFusion::process(const Image<3>& visible, const Image<1>& infrared,
                       const Temperature& temperature, std::uint32_t* out)
{
    // One index addresses all three inputs, so they must share a grid; otherwise out is left
    // untouched.
    if (!same_grid(visible, infrared, temperature) || infrared.empty())
        return;
    const int rows = infrared.rows;
    const int cols = infrared.cols;
    // Palette and range are fetched once per call, so all blocks of a frame are coloured alike.
    const PaletteRgb palette = palette_cache_copy(palette_name);
    const TempRange r = range();
    Image<1> lum;
    visible_luminance(visible, &lum);

    // Integer division counts whole blocks only, which keeps writes inside the grid: 192 x 256
    // pixels give 32 x 42 blocks, covering 192 x 252.
    for (int by = 0; by < rows / kBlock; ++by) {
        for (int bx = 0; bx < cols / kBlock; ++bx) {
            const int top = by * kBlock;
            const int left = bx * kBlock;
            double wv[kWindow][kWindow], wi[kWindow][kWindow];
            // The window starts one pixel before the block, at -1 for the first one, where
            // window_of repeats the edge pixels.
            window_of(lum.data, rows, cols, top - 1, left - 1, wv);
            window_of(infrared.data, rows, cols, top - 1, left - 1, wi);
            Complex fv[kWindow][kHalf], fi[kWindow][kHalf];
            forward(wv, fv);
            forward(wi, fi);
            for (int k = 0; k < kWindow; ++k)
                for (int l = 0; l < kHalf; ++l) {
                    const double w = weights[k * kHalf + l];
                    // The weight at k = l = 0 is 1, so the window's mean brightness comes from
                    // infrared alone; the visible share grows with frequency.
                    fv[k][l] = fv[k][l] * (1.0 - w) + fi[k][l] * w;
                }
            double mixed[kWindow][kWindow];
            inverse(fv, mixed);
            for (int y = 0; y < kBlock; ++y) {
                for (int x = 0; x < kBlock; ++x) {
                    const int i = (top + y) * cols + left + x;
                    // A pixel that lacks a source in either image turns black, although its value
                    // still took part in the transform.
                    if (!visible.is_valid(i) || !infrared.is_valid(i)) {
                        out[i] = kBlack;
                        continue;
                    }
                    std::uint8_t grey[3];
                    // The + 1 skips the margin: block pixel (0, 0) is mixed[1][1].
                    const std::uint8_t* c =
                        infrared_colour(palette, r, grey_of(mixed[y + 1][x + 1]), temperature.data[i], grey);
                    out[i] = pack_pixel(c[0], c[1], c[2]);
                }
            }
        }
    }
}
