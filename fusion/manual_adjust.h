#pragma once

#include "affine2d.h"
#include "array3d.h"
#include "rectified_map.h"

#include <cstdint>
#include <vector>

class Fusion;

// Manual alignment of the visible image: an affine transform applied to the
// visible map's raw table, with one remembered frame pair to render.
class ManualAdjust
{
public:
    ManualAdjust(int vl_height, int vl_width, int ir_height, int ir_width, RectifiedMap* visible,
                 RectifiedMap* infrared, const float affine[6]);

    // Remembers the frames and the fusion object, moves the visible map to
    // the smallest disparity, renders, and returns the rotation in degrees.
    float begin(const std::uint8_t* visible, const std::uint8_t* infrared, Fusion* current,
                std::uint32_t* out);
    void rotate(float degrees, std::uint32_t* out);
    void translate(float dx, float dy, std::uint32_t* out);
    // Centres the rotation on the extended map and rebuilds it.
    const float* center();
    // Rotation of the transform in degrees.
    float angle() const;

    std::int32_t vl_height;
    std::int32_t vl_width;
    std::int32_t ir_height;
    std::int32_t ir_width;
    std::vector<std::uint8_t> visible_frame;
    std::vector<std::uint8_t> infrared_frame;
    RectifiedMap* visible_map;
    RectifiedMap* infrared_map;
    Image<3> visible_image;
    Image<1> infrared_image;
    Temperature temperature;
    Fusion* fusion = nullptr; // borrowed from the context
    float affine[6];

private:
    void compose_with(const Affine& a);
    void render(std::uint32_t* out);
};
