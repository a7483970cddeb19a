/*
 * Turns the C entry points into calls on one process-wide context. fusion_init builds a context,
 * fills its two maps and gives it a fusion object; fusion_process then resamples the three inputs
 * through those maps and hands them to that object. The setters and alignment calls go through
 * with_context, so without a context they do nothing or return a fallback. Palette, range and
 * parameter settings live in the fusion object, so a mode switch starts again from the new
 * object's defaults.
 */
#include "fusion.h"

#include "fusion_context.h"
#include "fusion_modes.h"
#include "stereo_rectify.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

const float kIdentity[6] = {1, 0, 0, 0, 1, 0};

// Held around a fusion pass and the mode switch.
std::mutex fusion_mutex;
// The current context; a context left at exit is destroyed with it.
std::unique_ptr<FusionContext> current_context;

// Runs body with the current context, if any; no exception leaves it.
template <typename Result, typename Body>
Result with_context(Result fallback, Body body) noexcept
{
    try {
        if (FusionContext* context = current_fusion_context())
            return body(*context);
    } catch (...) {
    }
    return fallback;
}

// Gives null for a value without a class here, which includes both picture-in-picture modes;
// fusion_set_mode then keeps the current object.
std::unique_ptr<Fusion> fusion_for_mode(int mode)
{
    switch (mode) {
    case FUSION_MODE_VL_ONLY: return std::make_unique<VLOnly>();
    case FUSION_MODE_IR_ONLY: return std::make_unique<IROnly>();
    case FUSION_MODE_MEAN: return std::make_unique<MeanFusion>();
    case FUSION_MODE_LPY: return std::make_unique<LPYFusion>();
    default: return nullptr;
    }
}

} // namespace

// The pointer is borrowed: it dangles after fusion_release or the next fusion_init.
FusionContext* current_fusion_context()
{
    return current_context.get();
}

// Hands manual_adjust the addresses of the two maps, so a context must stay where it was built;
// swapping the owning pointers does not move it. The maps are declared before manual_adjust and so
// exist when its constructor reads their size. The fusion pointer stays null until fusion_init
// sets it.
FusionContext::FusionContext(int vl_h, int vl_w, int ir_h, int ir_w, int out_h, int out_w,
                             const float affine[6])
    : vl_height(vl_h),
      vl_width(vl_w),
      ir_height(ir_h),
      ir_width(ir_w),
      out_height(out_h),
      out_width(out_w),
      visible_map(out_h, out_w, vl_h, vl_w),
      infrared_map(out_h, out_w, ir_h, ir_w),
      manual_adjust(vl_h, vl_w, ir_h, ir_w, &visible_map, &infrared_map, affine)
{
}

extern "C" {

int fusion_init(int vl_height, int vl_width, int ir_height, int ir_width, int out_height,
                int out_width, const CalibResult* calibration, const float affine[6],
                float near_distance, float far_distance, float* distance_table, int max_count)
{
    try {
        if (!affine)
            affine = kIdentity;
        // Checked before anything is allocated.
        if (!calibration || !affine_usable(affine)
            || !rectify_geometry(vl_height, vl_width, ir_height, ir_width, out_height, out_width,
                                 *calibration, near_distance, far_distance)) {
            current_context.reset();
            return 0;
        }
        auto context = std::make_unique<FusionContext>(vl_height, vl_width, ir_height, ir_width,
                                                       out_height, out_width, affine);
        context->table_count = stereo_rectify(vl_height, vl_width, ir_height, ir_width, calibration,
                                              affine, near_distance, far_distance, distance_table,
                                              max_count, &context->visible_map,
                                              &context->infrared_map, 0);
        context->fusion = std::make_unique<LPYFusion>();
        // Until here the previous context was still current; it now passes to the local pointer
        // and is destroyed when the block is left.
        std::swap(current_context, context);
        return current_context->table_count;
    } catch (...) {
        // A throw, such as a failed allocation, also drops the previous context, so a failed call
        // never leaves the old sizes in use.
        current_context.reset();
        return 0;
    }
}

void fusion_release()
{
    current_context.reset();
}

void fusion_process(const std::uint8_t* visible, const std::uint8_t* infrared,
                    const std::uint16_t* temperature, std::uint32_t* out)
{
    if (!visible || !infrared || !temperature || !out)
        return;
    with_context(0, [&](FusionContext& c) {
        c.pass_visible.remap_from(visible, c.vl_height, c.vl_width, c.visible_map);
        c.pass_infrared.remap_from(infrared, c.ir_height, c.ir_width, c.infrared_map);
        // Temperatures go through the infrared map, so that each one stays with the infrared pixel
        // it belongs to.
        c.pass_temperature.remap_from(temperature, c.ir_height, c.ir_width, c.infrared_map);
        // Taken after the resampling, which does not touch the fusion object; it keeps
        // fusion_set_mode from destroying that object during process.
        const std::lock_guard<std::mutex> lock(fusion_mutex);
        c.fusion->process(c.pass_visible, c.pass_infrared, c.pass_temperature, out);
        return 0;
    });
}

void fusion_set_mode(int mode)
{
    with_context(0, [&](FusionContext& c) {
        const std::lock_guard<std::mutex> lock(fusion_mutex);
        std::unique_ptr<Fusion> next = fusion_for_mode(mode);
        if (!next)
            return 0;
        std::swap(c.fusion, next);
        // The alignment block borrows the fusion object: follow the switch.
        if (c.manual_adjust.fusion)
            c.manual_adjust.fusion = c.fusion.get();
        // The old object is destroyed while the lock is held and after manual_adjust has stopped
        // pointing to it.
        next.reset();
        return 0;
    });
}

void fusion_set_palette(const char* name)
{
    if (!name)
        return;
    with_context(0, [&](FusionContext& c) {
        c.fusion->set_palette(name);
        return 0;
    });
}

void fusion_set_mean_weight(int value)
{
    with_context(0, [&](FusionContext& c) {
        c.fusion->set_param(0, value);
        return 0;
    });
}

void fusion_set_detail_gain(int value)
{
    with_context(0, [&](FusionContext& c) {
        c.fusion->set_param(1, value);
        return 0;
    });
}

double fusion_set_disparity(int disparity)
{
    return with_context(0.0, [&](FusionContext& c) { return c.visible_map.set_disparity(disparity); });
}

void fusion_set_temp_range_enabled(std::uint8_t enabled)
{
    with_context(0, [&](FusionContext& c) {
        c.fusion->range_enabled = enabled;
        return 0;
    });
}

void fusion_set_temp_range(std::uint16_t low, std::uint16_t high)
{
    // Both ends count as inside. With low above high, such as 300 and 200, no temperature fits, so
    // an enabled range turns the infrared colours grey.
    with_context(0, [&](FusionContext& c) {
        c.fusion->range_low = low;
        c.fusion->range_high = high;
        return 0;
    });
}

int fusion_get_max_disparity()
{
    return rectify_state().max_disparity;
}

int fusion_get_min_disparity()
{
    return rectify_state().min_disparity;
}

void fusion_get_version(char* buffer)
{
    // Writes four bytes, three characters and the terminator, so buffer needs at least that much
    // room.
    if (buffer)
        std::strcpy(buffer, "3.0");
}

void fusion_register_palette(const char* name, const std::uint8_t rgb[768])
{
    if (!name || !rgb)
        return;
    try {
        // The palette cache is separate from the context, so palettes can be registered before
        // fusion_init. The 768 bytes are 256 entries of red, green and blue.
        palette_cache_store(name, rgb);
    } catch (...) {
    }
}

float fusion_adjust_begin(const std::uint8_t* visible, const std::uint8_t* infrared, std::uint32_t* out)
{
    return with_context(0.0f, [&](FusionContext& c) {
        return c.manual_adjust.begin(visible, infrared, c.fusion.get(), out);
    });
}

void fusion_adjust_rotate(float degrees, std::uint32_t* out)
{
    with_context(0, [&](FusionContext& c) {
        c.manual_adjust.rotate(degrees, out);
        return 0;
    });
}

void fusion_adjust_translate(float dx, float dy, std::uint32_t* out)
{
    with_context(0, [&](FusionContext& c) {
        c.manual_adjust.translate(dx, dy, out);
        return 0;
    });
}

const float* fusion_adjust_center()
{
    // The result type is spelled out because nullptr alone would be deduced as std::nullptr_t.
    return with_context<const float*>(nullptr,
                                      [&](FusionContext& c) { return c.manual_adjust.center(); });
}

} // extern "C"
