#pragma once

#include <cstddef>
#include <cstdint>

namespace thermcorr {

// The header of a correction table, decoded.
struct TableGrid {
    int gain = 0;
    int valid_min = 0; // degrees Celsius
    int valid_max = 0;
    int dist_count = 0;
    int hum_count = 0;
    int air_count = 0;
    int dist_max = 0; // metres
    int air_min = 0;  // degrees Celsius
    int air_max = 0;
    uint32_t total_words = 0;
};

// Decodes and checks the header; THERMCORR_OK or THERMCORR_ERR_TABLE.
int read_table_grid(const uint16_t* table, TableGrid* grid);

// Atmospheric transmission for the distance, humidity and air temperature,
// interpolated trilinearly; the arguments must lie inside the grid's axes.
double table_transmission(const uint16_t* table, const TableGrid& grid, double distance,
                          double humidity, double air);

} // namespace thermcorr
