/*
 * Moves the output window over a larger precomputed table, so that a new disparity costs a copy
 * instead of a new projection. build_extended resamples the raw table into the extended one and
 * ends in set_disparity, which clamps the value and hands a signed shift to set_shift. The limits,
 * the baseline direction and the current disparity come from the shared RectifyState, which must
 * be filled in first.
 */
#include "rectified_map.h"

#include <algorithm>
#include <cmath>

RectifyState& rectify_state()
{
    static RectifyState state;
    return state;
}

double RectifiedMap::set_disparity(int disparity)
{
    RectifyState& st = rectify_state();
    const int d = disparity > st.max_disparity ? st.max_disparity
                                                : std::max(disparity, st.min_disparity);
    st.current_disparity = d;
    // A window that starts at the far end of the margin moves back, one that starts at 0 moves
    // forward: disparity 30 gives k = 180 from offset 210, and k = 30 from offset 0.
    set_shift(window_offset != 0 ? -d : d);
    // Disparity 0 would divide by zero; it returns the same distance as disparity 1.
    return d > 0 ? st.focal_baseline / d : st.focal_baseline;
}

void RectifiedMap::set_shift(int shift)
{
    if (ext_xy.empty()) {
        update_valid();
        refresh_fixed();
        return;
    }
    const bool horizontal = rectify_state().horizontal_baseline;
    const int room = horizontal ? ext_cols - cols : ext_rows - rows;
    // Keeps the whole window inside the extended table, whatever the shift.
    const int k = std::clamp(window_offset + shift, 0, std::max(0, room));
    valid_mask.resize(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < rows; ++r) {
        const int er = horizontal ? r : r + k;
        const int ec = horizontal ? k : 0;
        const std::size_t src = static_cast<std::size_t>(er) * ext_cols + ec;
        std::copy_n(ext_xy.data() + 2 * src, 2 * cols, data + static_cast<std::size_t>(r) * stride);
        std::copy_n(ext_valid.data() + src, cols, valid_mask.data() + static_cast<std::size_t>(r) * cols);
    }
    // remap_from prefers the fixed-point form, which would otherwise still show the previous
    // window.
    refresh_fixed();
}

void RectifiedMap::build_extended(const float affine[6])
{
    if (raw_xy.empty())
        return;
    const bool horizontal = rectify_state().horizontal_baseline;
    ext_xy.assign(static_cast<std::size_t>(ext_rows) * ext_cols * 2, 0.0f);
    ext_valid.assign(static_cast<std::size_t>(ext_rows) * ext_cols, 0);
    const auto raw = [this](int r, int c, int ch) {
        return raw_xy[(static_cast<std::size_t>(r) * raw_cols + c) * 2 + ch];
    };
    for (int i = 0; i < ext_rows; ++i) {
        for (int j = 0; j < ext_cols; ++j) {
            // Extended position window_offset along the baseline stands for output position 0, and
            // raw_margin below moves that to its place in the raw table. With both at 210 and an
            // identity transform, j = 210 gives u = 0 and x = 210.
            const double u = horizontal ? j - window_offset : j;
            const double v = horizontal ? i : i - window_offset;
            double x = affine[0] * u + affine[1] * v + affine[2] + raw_margin;
            double y = affine[3] * u + affine[4] * v + affine[5] + raw_margin;
            // Limits the value before the conversion to int, which is undefined for NaN or numbers
            // out of range.
            x = std::isfinite(x) ? std::clamp(x, -1.0, static_cast<double>(raw_cols)) : 0.0;
            y = std::isfinite(y) ? std::clamp(y, -1.0, static_cast<double>(raw_rows)) : 0.0;
            const int x0 = static_cast<int>(std::floor(x));
            const int y0 = static_cast<int>(std::floor(y));
            const double fx = x - x0;
            const double fy = y - y0;
            // Clamped neighbours repeat the border entries of the raw table.
            const int xa = std::clamp(x0, 0, raw_cols - 1);
            const int xb = std::clamp(x0 + 1, 0, raw_cols - 1);
            const int ya = std::clamp(y0, 0, raw_rows - 1);
            const int yb = std::clamp(y0 + 1, 0, raw_rows - 1);
            double value[2];
            for (int ch = 0; ch < 2; ++ch) {
                const double top = raw(ya, xa, ch) * (1.0 - fx) + raw(ya, xb, ch) * fx;
                const double bottom = raw(yb, xa, ch) * (1.0 - fx) + raw(yb, xb, ch) * fx;
                value[ch] = top * (1.0 - fy) + bottom * fy;
            }
            const std::size_t e = static_cast<std::size_t>(i) * ext_cols + j;
            store_entry(ext_xy.data(), e, value[0], value[1]);
            // Tests the stored floats rather than the doubles, so the mask agrees with the
            // entries.
            ext_valid[e] = inside(ext_xy[2 * e], ext_xy[2 * e + 1]) ? 1 : 0;
        }
    }
    set_disparity(rectify_state().current_disparity);
}
