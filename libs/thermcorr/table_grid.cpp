/*
 * Decodes the header of a correction table and interpolates the transmission between the eight
 * grid points around a position. read_table_grid has to succeed before table_transmission is
 * called: its checks ensure at least two points and a non-empty range on each axis, which the
 * interpolation divides by and indexes with. It is not told the table's length, so
 * thermcorr_table_check is the place where the header's total meets the real word count.
 */
#include "table_grid.h"

#include "thermcorr.h"
#include "thermcorr_log.h"
#include "thermcorr_table.h"

#include <cmath>

namespace thermcorr {

namespace {

// Two's complement: the word 0xFFEC becomes -20, not 65516.
int as_signed(uint16_t word) { return int(int16_t(word)); }

// Position of `value` on an axis of `count` points from `lo` to `hi`: the
// cell index and the weight of its upper point.
void axis_position(double value, double lo, double hi, int count, int* cell, double* weight)
{
    // With 5 points from 0 to 1, the value 0.6 gives position 2.4: cell 2, upper weight 0.4.
    const double pos = (value - lo) / (hi - lo) * double(count - 1);
    int i = int(std::floor(pos));
    if (i < 0)
        i = 0;
    // The upper end belongs to the last cell with weight 1, so cell + 1 stays a valid index: with
    // 5 points, position 4 becomes cell 3.
    if (i > count - 2)
        i = count - 2;
    *cell = i;
    *weight = pos - double(i);
}

} // namespace

int read_table_grid(const uint16_t* table, TableGrid* grid)
{
    if (table[THERMCORR_H_MAGIC0] != THERMCORR_MAGIC0 || table[THERMCORR_H_MAGIC1] != THERMCORR_MAGIC1) {
        log_message(THERMCORR_LOG_ERROR, "table without the correction-table magic");
        return THERMCORR_ERR_TABLE;
    }
    if (table[THERMCORR_H_VERSION] != THERMCORR_TABLE_VERSION) {
        log_message(THERMCORR_LOG_ERROR, "table version %u unsupported", unsigned(table[THERMCORR_H_VERSION]));
        return THERMCORR_ERR_TABLE;
    }
    TableGrid g;
    g.gain = table[THERMCORR_H_GAIN];
    g.valid_min = as_signed(table[THERMCORR_H_VALID_MIN]);
    g.valid_max = as_signed(table[THERMCORR_H_VALID_MAX]);
    g.dist_count = table[THERMCORR_H_DIST_COUNT];
    g.hum_count = table[THERMCORR_H_HUM_COUNT];
    g.air_count = table[THERMCORR_H_AIR_COUNT];
    g.dist_max = table[THERMCORR_H_DIST_MAX];
    g.air_min = as_signed(table[THERMCORR_H_AIR_MIN]);
    g.air_max = as_signed(table[THERMCORR_H_AIR_MAX]);
    g.total_words = uint32_t(table[THERMCORR_H_TOTAL_LO]) | (uint32_t(table[THERMCORR_H_TOTAL_HI]) << 16);

    // Three 16-bit counts can multiply to about 2.8e14; in 32 bits the product could wrap and
    // match a wrong total.
    const uint64_t grid_words = uint64_t(g.dist_count) * uint64_t(g.hum_count) * uint64_t(g.air_count);
    const bool ok = g.gain <= 1 && g.valid_min < g.valid_max && g.dist_count >= 2 && g.hum_count >= 2
        && g.air_count >= 2 && g.dist_max > 0 && g.air_min < g.air_max
        && uint64_t(g.total_words) == THERMCORR_HEADER_WORDS + grid_words;
    if (!ok) {
        log_message(THERMCORR_LOG_ERROR, "table header inconsistent");
        return THERMCORR_ERR_TABLE;
    }
    *grid = g;
    return THERMCORR_OK;
}

double table_transmission(const uint16_t* table, const TableGrid& grid, double distance,
                          double humidity, double air)
{
    int di, hi, ai;
    double dw, hw, aw;
    // Equal steps in the root put more points near the camera: with 11 points up to 100 m they lie
    // at 0, 1, 4, 9 m and so on, and 25 m falls on point 5.
    axis_position(std::sqrt(distance), 0.0, std::sqrt(double(grid.dist_max)), grid.dist_count, &di, &dw);
    axis_position(humidity, 0.0, 1.0, grid.hum_count, &hi, &hw);
    axis_position(air, grid.air_min, grid.air_max, grid.air_count, &ai, &aw);

    const uint16_t* values = table + THERMCORR_HEADER_WORDS;
    auto at = [&](int d, int h, int a) {
        return double(values[(size_t(d) * size_t(grid.hum_count) + size_t(h)) * size_t(grid.air_count) + size_t(a)]);
    };
    double sum = 0.0;
    for (int d = 0; d < 2; ++d)
        for (int h = 0; h < 2; ++h)
            for (int a = 0; a < 2; ++a) {
                // The eight weights add up to 1, so the sum stays within the range of the table
                // values.
                const double w = (d ? dw : 1.0 - dw) * (h ? hw : 1.0 - hw) * (a ? aw : 1.0 - aw);
                if (w != 0.0)
                    sum += w * at(di + d, hi + h, ai + a);
            }
    return sum / THERMCORR_TAU_SCALE;
}

} // namespace thermcorr

extern "C" int thermcorr_table_check(const uint16_t* table, size_t words)
{
    if (!table) {
        thermcorr::log_message(THERMCORR_LOG_ERROR, "thermcorr_table_check: null table");
        return THERMCORR_ERR_NULL;
    }
    // Must come before read_table_grid, which reads header words without knowing the length.
    if (words < THERMCORR_HEADER_WORDS) {
        thermcorr::log_message(THERMCORR_LOG_ERROR, "table of %zu words is shorter than its header", words);
        return THERMCORR_ERR_LENGTH;
    }
    thermcorr::TableGrid grid;
    const int r = thermcorr::read_table_grid(table, &grid);
    if (r != THERMCORR_OK)
        return r;
    // A table longer than its header says is refused as well as a shorter one.
    if (grid.total_words != words) {
        thermcorr::log_message(THERMCORR_LOG_ERROR, "table of %zu words, header says %u", words,
                               unsigned(grid.total_words));
        return THERMCORR_ERR_LENGTH;
    }
    return THERMCORR_OK;
}
