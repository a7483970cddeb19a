/*
 * Lets a user align the visible image by hand, redrawing one remembered frame pair after each
 * change. begin must come first, since it supplies the frames and fusion object that render needs;
 * rotate and translate then compose a step into affine, and render rebuilds the visible map from
 * it. center rebuilds the map without drawing.
 */
#include "manual_adjust.h"

#include "fusion_base.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 0.017453294;

} // namespace

ManualAdjust::ManualAdjust(int vl_h, int vl_w, int ir_h, int ir_w, RectifiedMap* visible,
                           RectifiedMap* infrared, const float a[6])
    : vl_height(vl_h),
      vl_width(vl_w),
      ir_height(ir_h),
      ir_width(ir_w),
      visible_map(visible),
      infrared_map(infrared),
      visible_image(vl_h, vl_w),
      infrared_image(ir_h, ir_w),
      temperature(visible->rows, visible->cols),
      affine{1, 0, 0, 0, 1, 0}
{
    // No real temperatures are used here: every pixel gets the same value, so an enabled range
    // colours either all of them or none.
    std::fill_n(temperature.data, temperature.size, std::uint16_t{0x8000});
    if (a)
        std::copy_n(a, 6, affine);
}

float ManualAdjust::angle() const
{
    // The sine alone gives only -90...90 degrees, so a negative cosine in affine[0] unfolds the
    // rest: sine 0.5 with a negative cosine is 150, not 30. The clamp keeps rounding from making
    // asin return NaN.
    double a = std::asin(std::clamp(static_cast<double>(affine[3]), -1.0, 1.0));
    if (affine[0] < 0)
        a = a >= 0 ? M_PI - a : -M_PI - a;
    return static_cast<float>(a / kDegree);
}

float ManualAdjust::begin(const std::uint8_t* visible, const std::uint8_t* infrared, Fusion* current,
                          std::uint32_t* out)
{
    if (!visible || !infrared)
        return angle();
    // Copied, so the caller may reuse its buffers before the next rotate or translate.
    visible_frame.assign(visible, visible + static_cast<std::size_t>(vl_height) * vl_width * 3);
    infrared_frame.assign(infrared, infrared + static_cast<std::size_t>(ir_height) * ir_width);
    fusion = current;
    visible_map->set_disparity(0);
    render(out);
    return angle();
}

void ManualAdjust::rotate(float degrees, std::uint32_t* out)
{
    if (!std::isfinite(degrees))
        return;
    // The argument is the wanted angle, not a step: from 10 degrees, asking for 25 composes a turn
    // of 15.
    compose_with(rotation_about(degrees - angle(), visible_map->ext_cols / 2.0,
                                visible_map->ext_rows / 2.0));
    render(out);
}

void ManualAdjust::translate(float dx, float dy, std::uint32_t* out)
{
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    compose_with(translation(-dx, dy));
    render(out);
}

const float* ManualAdjust::center()
{
    const double half_rows = visible_map->ext_rows / 2.0;
    const double half_cols = visible_map->ext_cols / 2.0;
    // Resets one offset so that the map centre keeps its x, or its y in the other case, for a pure
    // rotation. With sine 1, cosine 0, half_rows 50 and half_cols 80, affine[2] is 130, and the
    // centre's x is -50 + 130 = 80 again.
    if (rectify_state().horizontal_baseline)
        affine[2] = static_cast<float>(affine[3] * half_rows + (1 - affine[0]) * half_cols);
    else
        affine[5] = static_cast<float>((1 - affine[0]) * half_rows - affine[3] * half_cols);
    visible_map->build_extended(affine);
    return affine;
}

void ManualAdjust::compose_with(const Affine& a)
{
    const Affine m(affine[0], affine[1], affine[2], affine[3], affine[4], affine[5]);
    const Affine c = compose(m, a);
    for (int i = 0; i < 6; ++i)
        affine[i] = static_cast<float>(c.val[i]);
}

void ManualAdjust::render(std::uint32_t* out)
{
    if (!out || !fusion || visible_frame.empty() || infrared_frame.empty())
        return;
    // Both images start from the remembered frames each time, so repeated adjustments do not
    // resample an already remapped image.
    visible_image = Image<3>(vl_height, vl_width, visible_frame.data());
    infrared_image = Image<1>(ir_height, ir_width, infrared_frame.data());
    visible_map->build_extended(affine);
    visible_image.remap(*visible_map);
    infrared_image.remap(*infrared_map);
    fusion->process(visible_image, infrared_image, temperature, out);
}
