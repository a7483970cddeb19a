#pragma once

#include "thpix.h"

namespace thpix {

// Outcome of an inner coder step: a status code and, on failure, a short
// reason for the coder's log.
struct Verdict
{
    Coder_Status_t code = THPIX_OK;
    const char* why = "";

    bool ok() const { return code == THPIX_OK; }
};

inline Verdict fail(Coder_Status_t code, const char* why) { return Verdict{code, why}; }
inline Verdict success() { return Verdict{}; }

} // namespace thpix
