#pragma once

#include "thpix_status.h"

#include <cstddef>
#include <cstdint>

namespace thpix {

// The radiometric JPEG made of a record and a JPEG file: SOI, the file's
// leading APP0, the record's items as radiometric segments (each chunk at
// most chunk_max bytes), the file's other header segments without any older
// radiometric ones, then the file from its first scan to the end unchanged.

// Byte count of the picture encode() writes.
Verdict encoded_size(const Thpix_AllData_t& record, const uint8_t* jpeg, size_t len, size_t chunk_max,
                     uint64_t* size);

// Writes the picture into out, which holds out_size bytes.
Verdict encode(const Thpix_AllData_t& record, const uint8_t* jpeg, size_t len, size_t chunk_max, uint8_t* out,
               uint64_t out_size);

} // namespace thpix
