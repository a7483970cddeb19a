/*
 * Stands in for the two detection functions: each call is recorded, then answered from a script.
 * Scripts and records are globals shared by all tests, so reset() must run between them.
 */
#include "scripted_gainwatch.h"

namespace scripted_gainwatch {

Script gain_script;
Script exposure_script;
std::vector<GainCall> gain_calls;
std::vector<ExposureCall> exposure_calls;

void reset()
{
    gain_script = {};
    exposure_script = {};
    gain_calls.clear();
    exposure_calls.clear();
}

} // namespace scripted_gainwatch

using namespace scripted_gainwatch;

int gain_switch_detect(const uint16_t* temp, uint32_t resolution, const gain_switch_block_t* block,
                       uint8_t* result)
{
    // Recorded before the result is overwritten, to keep the caller's initial byte; 0xEE marks a
    // null result pointer.
    gain_calls.push_back({temp, resolution, block ? *block : gain_switch_block_t{}, result ? *result : uint8_t(0xEE)});
    if (result)
        *result = gain_script.result;
    return gain_script.code;
}

int overexposure_detect(const uint16_t* temp, uint32_t resolution, int32_t threshold, float ratio,
                        uint8_t* result)
{
    exposure_calls.push_back({temp, resolution, threshold, ratio, result ? *result : uint8_t(0xEE)});
    if (result)
        *result = exposure_script.result;
    return exposure_script.code;
}
