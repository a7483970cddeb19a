#ifndef THERMCORR_H
#define THERMCORR_H

/* Temperature-correction library: corrects a camera reading for emissivity,
 * reflected temperature and the atmosphere between camera and object. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define THERMCORR_API __attribute__((visibility("default")))

/* Environment of one measurement; handed over by address, so its layout is
 * fixed: five little-endian IEEE-754 single-precision values. */
typedef struct EnvParams {
    float distance;   /* metres */
    float emissivity; /* 0 ... 1 */
    float humidity;   /* relative humidity, 0 ... 1 */
    float ambient;    /* air temperature, degrees Celsius */
    float reflected;  /* reflected temperature, degrees Celsius */
} EnvParams;

#ifdef __cplusplus
static_assert(sizeof(EnvParams) == 20, "EnvParams is 20 bytes");
static_assert(offsetof(EnvParams, distance) == 0, "distance at 0");
static_assert(offsetof(EnvParams, emissivity) == 4, "emissivity at 4");
static_assert(offsetof(EnvParams, humidity) == 8, "humidity at 8");
static_assert(offsetof(EnvParams, ambient) == 12, "ambient at 12");
static_assert(offsetof(EnvParams, reflected) == 16, "reflected at 16");
#else
_Static_assert(sizeof(EnvParams) == 20, "EnvParams is 20 bytes");
_Static_assert(offsetof(EnvParams, reflected) == 16, "reflected at 16");
#endif

/* Result codes. */
#define THERMCORR_OK 0
#define THERMCORR_ERR_NULL (-1)        /* a null pointer argument */
#define THERMCORR_ERR_MODE (-2)        /* unknown interpolation mode */
#define THERMCORR_ERR_TABLE (-3)       /* the table header is not valid */
#define THERMCORR_ERR_ENV (-4)         /* environment outside the table's ranges */
#define THERMCORR_ERR_NO_SOLUTION (-5) /* the reading cannot come from any object temperature */
#define THERMCORR_ERR_RANGE (-6)       /* reading outside the table's valid temperature range */
#define THERMCORR_ERR_LENGTH (-7)      /* table length differs from the header's total */
#define THERMCORR_ERR_LEVEL (-8)       /* unknown log level */

/* Interpolation mode of enhance_distance_temp_correct: trilinear over the
 * table's grid. No other mode exists. */
#define THERMCORR_MODE_TRILINEAR 8

/* Log levels: messages go to the standard error stream. */
#define THERMCORR_LOG_OFF 0
#define THERMCORR_LOG_ERROR 1   /* bad arguments and bad tables */
#define THERMCORR_LOG_WARNING 2 /* also values the table cannot correct */

/* Sets the log level (THERMCORR_LOG_*); another value is refused with
 * THERMCORR_ERR_LEVEL and the level stays. */
THERMCORR_API int thermcorr_log_register(int level);

/* Corrects the reading `temperature` (degrees Celsius, as the camera reports
 * it for a black body right in front of it) with the environment `env` and
 * the correction table `table`; on THERMCORR_OK the object temperature is
 * stored in *corrected, otherwise *corrected is left alone. */
THERMCORR_API int enhance_distance_temp_correct(const EnvParams* env, const uint16_t* table, int mode,
                                                float temperature, float* corrected);

/* Checks that `table` is a valid correction table of exactly `words`
 * 16-bit values. */
THERMCORR_API int thermcorr_table_check(const uint16_t* table, size_t words);

#ifdef __cplusplus
}
#endif

#endif
