#pragma once

#include "fusion_base.h"
#include "manual_adjust.h"
#include "rectified_map.h"

#include <cstdint>
#include <memory>

// The one fusion context: sizes, the two maps, the fusion object and the
// manual-alignment block. Members are destroyed in reverse order.
struct FusionContext
{
    FusionContext(int vl_h, int vl_w, int ir_h, int ir_w, int out_h, int out_w, const float affine[6]);

    std::int32_t table_count = 0;
    std::int32_t vl_height;
    std::int32_t vl_width;
    std::int32_t ir_height;
    std::int32_t ir_width;
    std::int32_t out_height;
    std::int32_t out_width;
    RectifiedMap visible_map;
    RectifiedMap infrared_map;
    std::unique_ptr<Fusion> fusion;
    ManualAdjust manual_adjust;
    // Resampled inputs of the last pass, kept so that their buffers are reused.
    Image<3> pass_visible;
    Image<1> pass_infrared;
    Temperature pass_temperature;
};

// The current context, or null.
FusionContext* current_fusion_context();
