#pragma once

#include "thpix_status.h"

#include <cstddef>
#include <cstdint>

namespace thpix {

// Generation of the first radiometric segment; NO_DATA when there is none.
Verdict read_generation(const uint8_t* data, size_t len, int* generation);

// A JPEG whose radiometric segments all carry one generation.
Verdict check_framing(const uint8_t* data, size_t len);

// Reassembles and checks every item and fills the record: each data block,
// table and shape node is its own malloc'd block. On failure nothing is
// allocated and the record is untouched.
Verdict decode(const uint8_t* data, size_t len, Thpix_AllData_t* record);

// Frees what a decoded record holds, including shape nodes appended later,
// and clears the pointers and their counts.
void release_record(Thpix_AllData_t* record);

} // namespace thpix
