/*
 * Splits a raw frame into its image and temperature parts and rescales temperatures, checking all
 * arguments before writing anything.
 */
#include "rawsplit.h"

#include <cstring>

extern "C" int raw_data_cut(uint8_t* raw, int image_size, int temp_size, uint8_t* image_out, uint16_t* temp_out)
{
    // An odd temp_size would cut a 16-bit value in half.
    if (!raw || image_size < 0 || temp_size < 0 || temp_size % 2 != 0)
        return -1;
    if ((image_size > 0 && !image_out) || (temp_size > 0 && !temp_out))
        return -1;
    if (image_size > 0)
        std::memcpy(image_out, raw, size_t(image_size));
    const uint8_t* temp = raw + image_size;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Host order already matches the frame here, so the bytes can be copied unchanged.
    if (temp_size > 0)
        std::memcpy(temp_out, temp, size_t(temp_size));
#else
    for (int i = 0; i < temp_size / 2; ++i)
        temp_out[i] = uint16_t(temp[2 * i] | (temp[2 * i + 1] << 8));
#endif
    return 0;
}

extern "C" int y16_to_y14(uint16_t* in, int pixel_count, uint16_t* out)
{
    if (pixel_count < 0 || (pixel_count > 0 && (!in || !out)))
        return -1;
    // Dropping two bits divides by 4: 19200 (300 K in 1/64) becomes 4800 (300 K in 1/16).
    for (int i = 0; i < pixel_count; ++i)
        out[i] = uint16_t(in[i] >> 2);
    return 0;
}
