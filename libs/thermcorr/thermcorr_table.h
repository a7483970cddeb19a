#ifndef THERMCORR_TABLE_H
#define THERMCORR_TABLE_H

/* Layout of a correction table: 16-bit little-endian words, a header of
 * THERMCORR_HEADER_WORDS words, then the atmospheric transmission x 65535 on
 * a grid over distance, relative humidity and air temperature, air
 * temperature varying fastest:
 *   word index = header + (i_distance * humidity_count + i_humidity) * air_count + i_air.
 * The distance axis is uniform in the square root of the distance, from 0 to
 * the maximum distance; humidity runs from 0 to 1; air temperature from its
 * minimum to its maximum. Temperatures in the header are signed degrees
 * Celsius. */

#include <stdint.h>

enum thermcorr_header_word_e {
    THERMCORR_H_MAGIC0 = 0,     /* 'Z' | 'Q' << 8 */
    THERMCORR_H_MAGIC1 = 1,     /* 'T' | 'C' << 8 */
    THERMCORR_H_VERSION = 2,    /* THERMCORR_TABLE_VERSION */
    THERMCORR_H_GAIN = 3,       /* 1 high gain, 0 low gain */
    THERMCORR_H_VALID_MIN = 4,  /* lowest reading the table corrects */
    THERMCORR_H_VALID_MAX = 5,  /* highest reading the table corrects */
    THERMCORR_H_DIST_COUNT = 6, /* grid points along the distance axis */
    THERMCORR_H_HUM_COUNT = 7,
    THERMCORR_H_AIR_COUNT = 8,
    THERMCORR_H_DIST_MAX = 9,   /* metres */
    THERMCORR_H_AIR_MIN = 10,
    THERMCORR_H_AIR_MAX = 11,
    THERMCORR_H_TOTAL_LO = 12,  /* total length in words, header included */
    THERMCORR_H_TOTAL_HI = 13,
    THERMCORR_HEADER_WORDS = 16 /* words 14 and 15 are reserved, zero */
};

#define THERMCORR_MAGIC0 ((uint16_t)('Z' | ('Q' << 8)))
#define THERMCORR_MAGIC1 ((uint16_t)('T' | ('C' << 8)))
#define THERMCORR_TABLE_VERSION 1
#define THERMCORR_TAU_SCALE 65535.0

#endif
