#pragma once
// Test interface of the simulated camera core (libsimcam_core). The
// application never calls it; tests link the core and steer the cameras
// that the export libraries in "kt552_basic/" and "kt552_asic_384_640/"
// present. See libs/simcam/README.md for the scenarios.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Forgets everything: cameras, handles, hooks and records. The next library
// call reads SIMCAM_SCENARIO again.
void simcam_reset(void);

// Replaces the scenario (a built-in name, a JSON text or a JSON file path)
// until the next reset; SIMCAM_SCENARIO is ignored meanwhile. Loading also
// replaces the failure and delay hooks. 0, or -22 when the scenario is
// rejected (the old one stays).
int simcam_load(const char* scenario);

// Unplugs camera i of the scenario (its session ends, waiting reads wake)
// or plugs it in again (it starts with its saved settings). 0 or -19.
int simcam_unplug(int camera);
int simcam_plug(int camera);

// The next count calls (-1: every call) of the export answer code; for the
// handle-creating exports a failure means a null handle. "commands" stands
// for every export of the camera-command library. count 0 removes the hook.
void simcam_fail(const char* export_name, int code, int count);

// Every call of the export first waits ms (0 removes the delay).
void simcam_delay(const char* export_name, int ms);

// Calls of the export wait (at most 20 s) until released.
void simcam_block(const char* export_name);
void simcam_release(const char* export_name);

// Waits until a call of the export is blocked; 1, or 0 after timeout_ms.
int simcam_wait_blocked(const char* export_name, int timeout_ms);

// Sets a value of the memory that the vendor reads answer from.
void simcam_vendor_set(uint32_t address, uint16_t value);

// Progress in percent of the current or last firmware download.
int simcam_fw_progress(void);

// Builds a firmware image that basic_update_fw accepts around the payload;
// the image's size (written only when it fits into capacity).
int simcam_fw_image(const uint8_t* payload, uint32_t size, uint8_t minor, uint8_t major, uint8_t* out,
                    uint32_t capacity);

// Writes a JSON document of what the libraries saw and the cameras hold
// (see the README); its size without the terminator (written only when it
// fits into capacity).
int simcam_stats(char* buffer, int capacity);

#ifdef __cplusplus
}
#endif
