/*
 * Frees a block's malloc'd bytes; the nulled pointer lets reset and the destructor call release
 * repeatedly.
 */
#include "packer_types.h"

#include <cstdlib>

PackerDataBlock::~PackerDataBlock() { release(); }

void PackerDataBlock::release()
{
    std::free(data);
    data = nullptr;
}

void PackerDataBlock::reset()
{
    release();
    size = 0;
    format = kUnsetInt;
    width = kUnsetInt;
    height = kUnsetInt;
    bit_num = kUnsetInt;
}
