#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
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

    // Refuses sizes the 4:2:0 encoder cannot take (odd width or height).
    bool open(const char* file, float duration, int width, int height, int fps);
    // `rgb` holds height rows of width pixels, `bytes_per_line` apart
    // (0: 3 × width), stamped with the next nominal time stamp. False for a
    // missing picture and once the file cannot be written (see failed()).
    bool write_frame(const uint8_t* rgb, bool& timed_out, int bytes_per_line = 0);
    // The same, stamped `pts` (1/90000 s; raised to follow the previous frame
    // when it does not).
    bool write_frame_at(const uint8_t* rgb, int64_t pts, bool& timed_out, int bytes_per_line = 0);
    // The same from an RGB888 picture of the writer's size, whose pixels are
    // let go as soon as they are converted, before the frame is encoded.
    bool write_image_at(QImage image, int64_t pts, bool& timed_out);
    // Finishes the file; true when it is complete and holds at least one
    // frame. Not open: nothing, false.
    bool close();

    bool is_open() const { return output != nullptr; }
    // An encoder or file error: the file cannot be completed.
    bool failed() const { return write_failed; }
    int frames_written() const { return written; }
    int64_t next_time_stamp() const { return next_pts; }

private:
    void release();
    bool write_converted(const uint8_t* rgb, int bytes_per_line, int64_t pts, bool& timed_out,
                         const std::function<void()>& converted);
    void convert(const uint8_t* rgb, size_t stride);
    bool write_packets();
    bool fail_write(const char* call, int code);

    SwsContext* converter = nullptr;
    AVFormatContext* output = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;
    std::string file_name; // removed again when it cannot be completed
    std::vector<uint8_t> tail; // padded copy of the picture's last rows
    size_t tail_row = 0;
    int tail_rows = 0;
    int64_t next_pts = 0;
    int64_t last_pts = -1;
    int written = 0;
    bool write_failed = false;
    float duration = 0.0f;
    int fps = 0;
};
