/*
 * Tells cameras from empty list slots, numbers identical ones and copies bounded text.
 */
#include "camera_list.h"

#include <algorithm>
#include <cstring>

bool is_camera_entry(const dev_cfg_t& entry) { return entry.pid != 0 && entry.vid != 0; }

int32_t same_id_index(const dev_cfg_t* list, int index)
{
    // With cameras A, B, A in the list, index 2 gives 1 and index 1 gives 0.
    int32_t same = 0;
    for (int i = 0; i < index; ++i)
        if (is_camera_entry(list[i]) && list[i].pid == list[index].pid && list[i].vid == list[index].vid)
            ++same;
    return same;
}

void copy_field(char* field, size_t field_size, const char* text, size_t size)
{
    if (field_size == 0)
        return;
    // One byte stays reserved for the terminator.
    const size_t n = text ? std::min(strnlen(text, size), field_size - 1) : 0;
    if (n > 0)
        std::memcpy(field, text, n);
    field[n] = '\0';
}
