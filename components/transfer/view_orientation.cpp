/*
 * Converts view angles and scales to the codes of the picture record.
 */
#include "view_orientation.h"

#include "thpix.h"

namespace {

// For a flipped view (2), a negative mirror scale gives 3 and a positive one gives 2 again; scale
// 0 drops both bits.
uint8_t component_for_scale(uint8_t mir_flip, uint8_t bit, int scale)
{
    if (scale < 0)
        return uint8_t(mir_flip | bit);
    if (scale > 0)
        return uint8_t(mir_flip & ~bit);
    return THPIX_MIRFLP_ORIGIN;
}

} // namespace

uint8_t rotation_for_degrees(int degrees)
{
    switch (degrees) {
    case 90: return THPIX_ROTATE_90;
    case 180: return THPIX_ROTATE_180;
    case 270: return THPIX_ROTATE_270;
    // Other angles, 360 and -90 included, count as unrotated.
    default: return THPIX_ROTATE_0;
    }
}

uint8_t mirror_for_scale(uint8_t mir_flip, int scale)
{
    return component_for_scale(mir_flip, THPIX_MIRFLP_X, scale);
}

uint8_t flip_for_scale(uint8_t mir_flip, int scale)
{
    return component_for_scale(mir_flip, THPIX_MIRFLP_Y, scale);
}
