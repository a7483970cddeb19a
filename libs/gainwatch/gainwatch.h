#pragma once

// Frame-analysis library: decides from the temperature part of a frame
// whether the scene needs the other gain range or over-exposes the sensor.
// Temperatures are raw values in 1/16 kelvin. The resolution argument holds
// the width in its low 16 bits and the height in its high 16 bits.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define GAINWATCH_API __attribute__((visibility("default")))

// Return codes.
enum {
    GAINWATCH_OK = 0,
    GAINWATCH_ERR_NULL = -1,   // a pointer argument is null
    GAINWATCH_ERR_SIZE = -2,   // width or height is 0
};

// Advice of gain_switch_detect.
enum {
    GAINWATCH_ADVICE_NONE = 0,
    GAINWATCH_ADVICE_LOW_GAIN = 1,   // too many pixels above to_low_gain_temp
    GAINWATCH_ADVICE_HIGH_GAIN = 2,  // too few pixels above to_high_gain_temp
};

// Detector block of gain_switch_detect: 16 bytes, little-endian, packed.
#pragma pack(push, 1)
typedef struct gain_switch_block_t {
    float to_low_gain_share;    // share (0..1) of pixels above to_low_gain_temp that asks for low gain
    int32_t to_low_gain_temp;   // raw
    float to_high_gain_share;   // share of pixels above to_high_gain_temp below which high gain is asked
    int32_t to_high_gain_temp;  // raw
} gain_switch_block_t;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(gain_switch_block_t) == 16, "detector block is 16 bytes");
static_assert(offsetof(gain_switch_block_t, to_low_gain_share) == 0, "offset 0");
static_assert(offsetof(gain_switch_block_t, to_low_gain_temp) == 4, "offset 4");
static_assert(offsetof(gain_switch_block_t, to_high_gain_share) == 8, "offset 8");
static_assert(offsetof(gain_switch_block_t, to_high_gain_temp) == 12, "offset 12");
#endif

// Sets *result to GAINWATCH_ADVICE_LOW_GAIN when the share of pixels strictly
// above to_low_gain_temp exceeds to_low_gain_share; otherwise to
// GAINWATCH_ADVICE_HIGH_GAIN when the share of pixels strictly above
// to_high_gain_temp is below to_high_gain_share; otherwise to
// GAINWATCH_ADVICE_NONE. Returns GAINWATCH_OK or an error code (result then 0).
GAINWATCH_API int gain_switch_detect(const uint16_t* temp, uint32_t resolution,
                                     const gain_switch_block_t* block, uint8_t* result);

// Sets *result to 1 when the share of pixels strictly above threshold exceeds
// ratio, else to 0. Returns GAINWATCH_OK or an error code (result then 0).
GAINWATCH_API int overexposure_detect(const uint16_t* temp, uint32_t resolution, int32_t threshold,
                                      float ratio, uint8_t* result);

#ifdef __cplusplus
}
#endif
