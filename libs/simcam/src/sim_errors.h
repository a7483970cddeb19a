#pragma once
// Error codes answered by the simulated camera libraries.

namespace simcam {

enum : int {
    E_OK = 0,
    E_PERM = -1,        // call out of order (library not initialised, read-only value)
    E_IO = -5,          // injected or simulated device failure
    E_BUSY = -16,       // camera already open or streaming
    E_NODEV = -19,      // no such camera, camera gone, closed or stale handle
    E_INVAL = -22,      // bad argument
    E_PIPE = -32,       // no stream running
    E_BADMSG = -74,     // firmware image failed its check
    E_TIMEDOUT = -110,  // no frame within the frame time-out
};

} // namespace simcam
