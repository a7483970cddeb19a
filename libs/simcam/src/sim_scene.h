#pragma once
// The fixed scene the simulated camera looks at, and the raw frames it
// sends of it.
//
// Scene (in coordinates of a 256 x 192 view, scaled to the stream size):
// background 25 C; disc around (64, 96) with radius 20 at 80 C; rectangle
// x 160..223, y 48..95 at 0 C; bottom 16 rows a ramp from 20 C (left) to
// 40 C (right); 2 x 2 spot at (200, 150) at 300 C; pixel (10, 10) at -20 C.
//
// Raw frame: the image rows in YUYV (Y a linear grey over -20..150 C, U and
// V 0x80 except the first four chroma bytes, which carry the frame sequence
// number, little-endian), then, for a stream with temperature, as many rows
// of little-endian 16-bit values in 1/64 K.

#include "sim_state.h"

#include "devctl_abi.h"

#include <cstdint>
#include <vector>

namespace simcam {

// A temperature in 1/16 K, rounded.
uint16_t kelvin16(double celsius);

// Scene temperatures of a width x height image, 1/16 K, row by row.
std::vector<uint16_t> scene_values(int width, int height);

// The camera state that shapes its frames: gain, shutter, mirror/flip and a
// drift of 1/16 K per 50 frames since the last shutter calibration (at most 1 K).
RenderKey render_key(const Camera& camera);

// The value the camera reports for a scene value under the given state.
uint16_t observed_value(uint16_t scene_value, const RenderKey& key);

// One raw frame without its sequence number.
std::vector<uint8_t> render_frame(const std::vector<uint16_t>& scene, int width, int height, bool with_temp,
                                  const RenderKey& key);

// Writes the sequence number into the chroma bytes of a rendered frame.
void stamp_sequence(uint8_t* frame, int frame_size, uint32_t sequence);

// Extremes, average and centre of the observed frame.
tpd_frame_temp_info_t frame_temp_info(const std::vector<uint16_t>& scene, int width, int height,
                                      const RenderKey& key);

} // namespace simcam
