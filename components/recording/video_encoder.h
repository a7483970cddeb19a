#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// Writes equally sized RGB888 frames as H.264 into an MP4 file, with 90 kHz
// time stamps, and reports when the duration limit is passed.
class VideoEncoder
{
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    bool open(const char* file, float duration, int width, int height, int fps);
    // `rgb` holds height rows of width pixels, `bytes_per_line` apart
    // (0: 3 × width).
    bool write_frame(const uint8_t* rgb, bool& timed_out, int bytes_per_line = 0);
    void close();

    bool is_open() const { return output != nullptr; }
    int64_t next_time_stamp() const { return next_pts; }

private:
    void release();
    bool write_packets();

    SwsContext* converter = nullptr;
    AVFormatContext* output = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    std::vector<uint8_t> source; // padded copy of the frame being converted
    size_t source_row = 0;
    int64_t next_pts = 0;
    float duration = 0.0f;
    int fps = 0;
};
