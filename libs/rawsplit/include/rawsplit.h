#pragma once
// Binary interface of the raw-frame splitter "librawsplit".
//
// A raw camera frame holds the image part (image_size bytes, the image rows)
// followed by the temperature part (temp_size bytes: little-endian 16-bit
// values in 1/64 kelvin). Both calls answer 0, or -1 for bad arguments.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Copies the image part into image_out and the temperature part, as host
// 16-bit values, into temp_out (which may be null when temp_size is 0).
int raw_data_cut(uint8_t* raw, int image_size, int temp_size, uint8_t* image_out, uint16_t* temp_out);

// Converts pixel_count temperature values from 1/64 to 1/16 kelvin; out may
// be the same buffer as in.
int y16_to_y14(uint16_t* in, int pixel_count, uint16_t* out);

#ifdef __cplusplus
}
#endif
