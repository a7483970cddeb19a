/*
 * Builds the table that tells, for every output pixel, which source position to read. The
 * constructor composes turn, crop and scale into one affine matrix, and recompute evaluates it at
 * every column and row, pulling the result radially when affine is false. Later operations go
 * through apply, which composes one more step into the matrix and rebuilds the table together with
 * its mask and fixed-point form.
 */
#include "manual_map.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kRadii = 101;
constexpr double kRadiusBefore = 182.03;
constexpr double kRadiusAfter = 160.0;

// Radii before and after the correction, increasing from 0.
struct RadiusTables
{
    std::array<double, kRadii> before;
    std::array<double, kRadii> after;
};

const RadiusTables& radius_tables()
{
    static const RadiusTables tables = [] {
        RadiusTables t;
        for (int i = 0; i < kRadii; ++i) {
            t.before[i] = kRadiusBefore * i / (kRadii - 1);
            t.after[i] = kRadiusAfter * i / (kRadii - 1);
        }
        return t;
    }();
    return tables;
}

} // namespace

double corrected_radius(double radius)
{
    const RadiusTables& t = radius_tables();
    // The negated comparison also sends NaN to 0. Past it, radius exceeds before[0] = 0, so i is
    // at least 1 and i - 1 is a valid index.
    if (!(radius > 0.0))
        return 0.0;
    const auto next = std::upper_bound(t.before.begin(), t.before.end(), radius);
    if (next == t.before.end()) // beyond the table: the last segment's slope
        return radius * t.after.back() / t.before.back();
    const auto i = static_cast<std::size_t>(next - t.before.begin());
    // Radius 100 falls between entries 54 and 55: f is about 0.936 and the result is 86.4 + 0.936
    // * 1.6, about 87.9.
    const double f = (radius - t.before[i - 1]) / (t.before[i] - t.before[i - 1]);
    return t.after[i - 1] + f * (t.after[i] - t.after[i - 1]);
}

ManualMap::ManualMap(int rows_, int cols_, int source_height, int source_width, bool affine_mode,
                     int rotation, int horizontal_crop, int vertical_crop)
    : Map(rows_, cols_, source_height, source_width),
      affine(affine_mode),
      source_width_(source_width),
      source_height_(source_height)
{
    double w = source_width;
    double h = source_height;
    switch (rotation) {
    case 1:
        // Turned pixel (c, r) reads source x = w - 1 - r, y = c. The swap makes crop and scale
        // below work on the turned size.
        transform = compose(transform, Affine(0, -1, w - 1, 1, 0, 0));
        std::swap(w, h);
        break;
    case 2: transform = compose(transform, Affine(-1, 0, w - 1, 0, -1, h - 1)); break;
    case 3:
        transform = compose(transform, Affine(0, 1, 0, -1, 0, h - 1));
        std::swap(w, h);
        break;
    default: break;
    }
    // A crop is the total of both sides: 10 starts 5 pixels in and shortens the side by 10.
    transform = compose(transform, translation(horizontal_crop / 2.0, 0));
    w -= horizontal_crop;
    transform = compose(transform, translation(0, vertical_crop / 2.0));
    h -= vertical_crop;
    if (cols > 0 && rows > 0) {
        const double sx = w / cols;
        const double sy = h / rows;
        // The offset aligns pixel edges, since (c + 0.5) * sx - 0.5 = sx * c + (sx - 1) / 2. With
        // w = 640 and cols = 320, column 0 reads x = 0.5.
        transform = compose(transform, Affine(sx, 0, (sx - 1) / 2, 0, sy, (sy - 1) / 2));
    }
    recompute();
}

void ManualMap::rotate(double degrees)
{
    apply(rotation_about(degrees, cols / 2.0, rows / 2.0));
}

void ManualMap::mirror_horizontal()
{
    apply(Affine(-1, 0, cols - 1, 0, 1, 0));
}

void ManualMap::mirror_vertical()
{
    apply(Affine(1, 0, 0, 0, -1, rows - 1));
}

void ManualMap::shift_horizontal(double x)
{
    apply(translation(-x, 0));
}

void ManualMap::shift_vertical(double x)
{
    apply(translation(0, x));
}

void ManualMap::zoom(double z)
{
    // The matrix leads from output to source, so magnifying by 2 scales the lookup by 0.5. Zero,
    // negative and non-finite factors are ignored.
    if (std::isfinite(z) && z > 0)
        apply(scale_about(1.0 / z, cols / 2.0, rows / 2.0));
}

void ManualMap::apply(const Affine& a)
{
    if (!affine)
        return;
    transform = compose(transform, a);
    recompute();
}

void ManualMap::recompute()
{
    const double cx = (source_width_ - 1) / 2.0;
    const double cy = (source_height_ - 1) / 2.0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            double x = transform(0, 0) * c + transform(0, 1) * r + transform(0, 2);
            double y = transform(1, 0) * c + transform(1, 1) * r + transform(1, 2);
            if (!affine) {
                const double rho = std::hypot(x - cx, y - cy);
                // A point exactly on the centre stays there; the test avoids 0 / 0.
                const double scale = rho > 0.0 ? corrected_radius(rho) / rho : 0.0;
                x = cx + (x - cx) * scale;
                y = cy + (y - cy) * scale;
            }
            store_entry(data, static_cast<std::size_t>(r) * cols + c, x, y);
        }
    }
    // Mask and fixed-point form are derived from data, so both must follow the loop.
    update_valid();
    refresh_fixed();
}
