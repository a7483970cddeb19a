#pragma once

#include <cstdint>

// The view orientation kept in the picture record: rotation (0..3 for
// 0, 90, 180, 270 degrees) and mirror/flip (bit 0 mirror, bit 1 flip).
uint8_t rotation_for_degrees(int degrees);
// New mirror/flip value after the view's horizontal scale became scale
// (< 0 mirrored, > 0 normal, 0 reset of both).
uint8_t mirror_for_scale(uint8_t mir_flip, int scale);
// The same for the vertical scale and the flip.
uint8_t flip_for_scale(uint8_t mir_flip, int scale);
