#pragma once

#include <cstdint>

// Dual-light fusion: free functions over one process-wide context. The
// functions report no errors; bad values are clamped or ignored.

// Picture display mode held by the core and the frame source.
using FusionMode = std::int32_t;
enum : FusionMode {
    FUSION_MODE_VL_ONLY = 0,
    FUSION_MODE_IR_ONLY = 1,
    FUSION_MODE_MEAN = 2,
    FUSION_MODE_LPY = 3,
    FUSION_MODE_PIP_VL_MAIN = 4,
    FUSION_MODE_PIP_IR_MAIN = 5,
};

// Stereo calibration of the visible (vl) and infrared (ir) cameras:
// 24 little-endian doubles, 192 bytes. A point X in visible-camera
// coordinates is R*X + T in infrared-camera coordinates.
struct CalibResult
{
    double R[9];
    double T[3];
    double f_vl, f_ir;
    double k_vl, k_ir;
    double cx_vl, cy_vl;
    double cx_ir, cy_ir;
    double w_vl, h_vl;
    double w_ir, h_ir;
};
static_assert(sizeof(CalibResult) == 192, "CalibResult is 24 doubles");

extern "C" {

// Builds a new context and returns the number of distance-table entries
// written. A calibration, size or distance that cannot be rectified builds
// no context (any previous one is released) and returns 0.
int fusion_init(int vl_height, int vl_width, int ir_height, int ir_width, int out_height,
                int out_width, const CalibResult* calibration, const float affine[6],
                float near_distance, float far_distance, float* distance_table, int max_count);
void fusion_release();
void fusion_process(const std::uint8_t* visible, const std::uint8_t* infrared,
                    const std::uint16_t* temperature, std::uint32_t* out);
void fusion_set_mode(int mode);
void fusion_set_palette(const char* name);
void fusion_set_mean_weight(int value);
void fusion_set_detail_gain(int value);
double fusion_set_disparity(int disparity);
void fusion_set_temp_range_enabled(std::uint8_t enabled);
void fusion_set_temp_range(std::uint16_t low, std::uint16_t high);
int fusion_get_max_disparity();
int fusion_get_min_disparity();
void fusion_get_version(char* buffer);
void fusion_register_palette(const char* name, const std::uint8_t rgb[768]);

// Manual alignment of the visible image against the infrared image.
float fusion_adjust_begin(const std::uint8_t* visible, const std::uint8_t* infrared,
                          std::uint32_t* out);
void fusion_adjust_rotate(float degrees, std::uint32_t* out);
void fusion_adjust_translate(float dx, float dy, std::uint32_t* out);
const float* fusion_adjust_center();

} // extern "C"
