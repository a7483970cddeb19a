#pragma once

// A scripted frame-analysis library for the detector tests: it answers with
// the scripted code and result and records every call.

#include "gainwatch.h"

#include <vector>

namespace scripted_gainwatch {

struct Script {
    int code = 0;
    uint8_t result = 0;
};

struct GainCall {
    const uint16_t* temp;
    uint32_t resolution;
    gain_switch_block_t block;
    uint8_t result_on_entry;
};

struct ExposureCall {
    const uint16_t* temp;
    uint32_t resolution;
    int32_t threshold;
    float ratio;
    uint8_t result_on_entry;
};

extern Script gain_script;
extern Script exposure_script;
extern std::vector<GainCall> gain_calls;
extern std::vector<ExposureCall> exposure_calls;

void reset();

} // namespace scripted_gainwatch
