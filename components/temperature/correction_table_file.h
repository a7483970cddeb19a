#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace temperature_namespace {

enum class TableReadStatus_e { Ok, OpenFailed, ReadFailed, Invalid };

struct TableReadResult_t {
    TableReadStatus_e status;
    QString error;   // the system's error text for OpenFailed and ReadFailed
    int check = 0;   // thermcorr_table_check's result for Invalid
};

// Reads the correction table file at `path` whole as little-endian 16-bit
// values and checks it with the correction library. Only a valid table
// replaces the content of `table`; any failure leaves it as it was.
TableReadResult_t read_correction_table(const QString& path, std::vector<uint16_t>& table);

} // namespace temperature_namespace
