#pragma once

#include <cstdint>

// What the frame-polling thread needs from a frame source: one frame pair per
// call into the caller's buffers, and the sizes to allocate them with.
class FrameReader
{
public:
    virtual bool stream_get(uint8_t* image_frame, uint16_t* temp_frame) = 0;
    virtual int image_frame_size() = 0;
    virtual int temp_frame_size() = 0;
    // Told the capacities of the buffers that the next calls of stream_get
    // are given; a source whose frames can change size bounds its copies.
    virtual void set_buffer_sizes(int /*image_bytes*/, int /*temp_bytes*/) {}

protected:
    ~FrameReader() = default;
};
