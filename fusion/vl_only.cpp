/*
 * Packs each pixel's three visible bytes into one output word and writes kBlack where the pixel is
 * invalid.
 */
#include "fusion_modes.h"

void VLOnly::process(const Image<3>& visible, const Image<1>&, const Temperature&, std::uint32_t* out)
{
    const int n = visible.rows * visible.cols;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = visible.data + 3 * i;
        out[i] = visible.is_valid(i) ? pack_pixel(p[0], p[1], p[2]) : kBlack;
    }
}
