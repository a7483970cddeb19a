#pragma once
// Helpers for the camera lists and texts that the libraries hand over.

#include "camlink_abi.h"

#include <cstddef>
#include <cstdint>

// A list entry describes a camera when both identifiers are non-zero.
bool is_camera_entry(const dev_cfg_t& entry);

// The entry's position among all listed cameras before it with the same
// identifier pair: the index the library's open_same expects.
int32_t same_id_index(const dev_cfg_t* list, int index);

// Copies a NUL-terminated text (read up to `size` bytes) into a field of
// `field_size` bytes, cut to fit and always terminated; null gives "".
void copy_field(char* field, size_t field_size, const char* text, size_t size);
