/*
 * Both detectors count the pixels strictly above a raw threshold and compare that count with a
 * share of the whole frame. They write a neutral result before the remaining checks, so an error
 * return leaves 0 behind whenever the result pointer is usable.
 */
#include "gainwatch.h"

namespace {

size_t pixel_count(uint32_t resolution)
{
    // For example 0x00C00100 is width 256 and height 192, giving 49152 pixels.
    return size_t(resolution & 0xFFFFu) * size_t(resolution >> 16);
}

size_t count_above(const uint16_t* temp, size_t count, int32_t threshold)
{
    size_t above = 0;
    for (size_t i = 0; i < count; ++i)
        above += int32_t(temp[i]) > threshold;
    return above;
}

bool share_exceeds(size_t part, size_t whole, float share)
{
    // Multiplying instead of dividing avoids a division by the pixel count. An exact match does
    // not count: with share 0.5 of 49152 pixels, 24576 is not enough and 24577 is.
    return double(part) > double(share) * double(whole);
}

bool share_below(size_t part, size_t whole, float share)
{
    return double(part) < double(share) * double(whole);
}

} // namespace

int gain_switch_detect(const uint16_t* temp, uint32_t resolution, const gain_switch_block_t* block,
                       uint8_t* result)
{
    if (!result)
        return GAINWATCH_ERR_NULL;
    *result = GAINWATCH_ADVICE_NONE;
    if (!temp || !block)
        return GAINWATCH_ERR_NULL;
    const size_t count = pixel_count(resolution);
    if (count == 0)
        return GAINWATCH_ERR_SIZE;

    // Low gain is tested first and wins when both conditions hold.
    if (share_exceeds(count_above(temp, count, block->to_low_gain_temp), count, block->to_low_gain_share))
        *result = GAINWATCH_ADVICE_LOW_GAIN;
    else if (share_below(count_above(temp, count, block->to_high_gain_temp), count, block->to_high_gain_share))
        *result = GAINWATCH_ADVICE_HIGH_GAIN;
    return GAINWATCH_OK;
}

int overexposure_detect(const uint16_t* temp, uint32_t resolution, int32_t threshold, float ratio,
                        uint8_t* result)
{
    if (!result)
        return GAINWATCH_ERR_NULL;
    *result = 0;
    if (!temp)
        return GAINWATCH_ERR_NULL;
    const size_t count = pixel_count(resolution);
    if (count == 0)
        return GAINWATCH_ERR_SIZE;
    *result = share_exceeds(count_above(temp, count, threshold), count, ratio) ? 1 : 0;
    return GAINWATCH_OK;
}
