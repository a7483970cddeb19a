/*
 * Turns RGB pictures into planar 4:2:0, compresses them and hands the packets to a container
 * writer. open() builds the whole chain or tears it down again. The write calls meet in
 * write_converted(), which settles the time stamp, converts, encodes and lets write_packets() move
 * whatever is ready into the file. The first encoder or file error sets write_failed, after which
 * frames are refused and close() deletes the file in place of finishing it. The counters and that
 * flag outlive close(), so a caller can still query them afterwards.
 */
#include "video_encoder.h"

#include "log_both.h"
#include "logger.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kStreamClock = 90000;
constexpr size_t kSourceAlign = 64;     // row alignment of the converter's padded rows
constexpr size_t kSourcePadding = 1024; // bytes the converter may read past the last row

// Leaves write_failed alone, unlike fail_write(): it serves open(), which has no frames at stake
// yet.
bool fail(const char* text)
{
    log_both("error", "%s", text);
    return false;
}

// H.264 in 4:2:0 halves both dimensions for the chroma planes.
bool fits_yuv420(int width, int height) { return width % 2 == 0 && height % 2 == 0; }

} // namespace

// A file still open is drained and finished here too, though its result is lost.
VideoEncoder::~VideoEncoder() { close(); }

bool VideoEncoder::open(const char* file, float limit, int width, int height, int frames_per_second)
{
    // Runs before the arguments are checked, so even a refused call ends the previous file.
    close();
    if (!file || width <= 0 || height <= 0 || frames_per_second <= 0)
        return fail("VideoEncoder::open invalid arguments");

    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!encoder)
        return fail("avcodec_find_encoder failed!");
    write_log("debug", "encoder: %s", encoder->name);

    codec = avcodec_alloc_context3(encoder);
    if (!codec)
        return fail("avcodec_alloc_context3 error!\n");

    duration = limit;
    next_pts = 0;
    // -1 lets a first stamp of 0 pass the rising-stamp test in write_converted().
    last_pts = -1;
    written = 0;
    write_failed = false;
    fps = frames_per_second;
    codec->codec_id = AV_CODEC_ID_H264;
    codec->width = width;
    codec->height = height;
    codec->bit_rate = 4000000;
    codec->thread_count = 8;
    // Frames carry 90 kHz time stamps; the encoder counts in the same clock.
    codec->time_base = AVRational{1, kStreamClock};
    codec->framerate = AVRational{fps, 1};
    codec->gop_size = 50;
    // Without B-frames the packets leave the encoder in display order.
    codec->max_b_frames = 0;
    codec->has_b_frames = 0;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Puts the H.264 parameter sets into the codec's extradata, which the MP4 header needs. Must
    // be set before avcodec_open2(), and the parameters copied to the stream after it.
    codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "preset", "superfast", 0);
    av_opt_set(codec->priv_data, "tune", "zerolatency", 0);

    if (!fits_yuv420(width, height) || avcodec_open2(codec, encoder, nullptr) < 0) {
        release();
        return fail("Couldn't open Encodec.\n");
    }

    // With no format given, the container is chosen by the file name's extension.
    if (avformat_alloc_output_context2(&output, nullptr, nullptr, file) < 0 || !output) {
        release();
        return fail("VideoEncoder::open avformat_alloc_output_context2 failed");
    }
    stream = avformat_new_stream(output, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec) < 0) {
        release();
        return fail("VideoEncoder::open avformat_new_stream failed");
    }
    stream->id = 0;
    stream->codecpar->codec_tag = 0;
    // Only a request: avformat_write_header() may pick another time base, which is why
    // write_packets() rescales.
    stream->time_base = AVRational{1, kStreamClock};

    converter = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                               SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (frame) {
        frame->width = width;
        frame->height = height;
        frame->format = AV_PIX_FMT_YUV420P;
    }
    // The padded copy of the picture's last rows (see convert()): at least
    // the padding's worth of the picture, in whole 4:2:0 row pairs.
    const int padding_rows = int((kSourcePadding + size_t(3 * width) - 1) / size_t(3 * width));
    // A width of 70 gives 210 bytes a row, so 5 rows cover the 1024 bytes, rounded up to 6 for
    // whole pairs. From 512 pixels on, 2 rows are enough. The height is even here, so the minimum
    // stays even too.
    tail_rows = std::min(height, (std::max(2, padding_rows) + 1) / 2 * 2);
    // The same 210 bytes are padded to 256. The extra kSourcePadding below catches reads past the
    // last padded row.
    tail_row = (size_t(3 * width) + kSourceAlign - 1) / kSourceAlign * kSourceAlign;
    tail.assign(tail_row * size_t(tail_rows) + kSourcePadding, 0);
    if (!converter || !frame || !packet || av_frame_get_buffer(frame, 0) < 0) {
        release();
        return fail("VideoEncoder::open out of memory");
    }

    // Only the local file protocol: a name can never select another protocol.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = QByteArray("file:") + file;
    const int opened = avio_open2(&output->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        release();
        return fail("avio_open failed!");
    }
    if (avformat_write_header(output, nullptr) < 0) {
        release();
        QFile::remove(QFile::decodeName(file)); // no unreadable file is left behind
        return fail("avformat_write_header failed!");
    }
    // Stored only on success; the earlier exits have released output, so close() has no file to
    // finish or delete for them.
    file_name = file;
    return true;
}

bool VideoEncoder::write_frame(const uint8_t* rgb, bool& timed_out, int bytes_per_line)
{
    return write_frame_at(rgb, next_pts, timed_out, bytes_per_line);
}

bool VideoEncoder::write_frame_at(const uint8_t* rgb, int64_t pts, bool& timed_out, int bytes_per_line)
{
    return write_converted(rgb, bytes_per_line, pts, timed_out, [] {});
}

bool VideoEncoder::write_image_at(QImage image, int64_t pts, bool& timed_out)
{
    if (image.isNull())
        return false;
    // The callback drops this reference to the pixels; their memory is freed at that point only if
    // no other QImage shares it.
    return write_converted(image.constBits(), int(image.bytesPerLine()), pts, timed_out,
                           [&image] { image = QImage(); });
}

bool VideoEncoder::write_converted(const uint8_t* rgb, int bytes_per_line, int64_t pts, bool& timed_out,
                                   const std::function<void()>& converted)
{
    if (!rgb || !output || write_failed)
        return false;
    if (pts <= last_pts)
        pts = last_pts + 1; // the container needs rising time stamps
    // The end of this frame, and the stamp write_frame() uses next: at 25 fps a frame at 3600 ends
    // at 7200.
    next_pts = int64_t(double(kStreamClock) / (double(codec->framerate.num) / codec->framerate.den) + double(pts));
    // The extra frame interval admits a frame that starts exactly at the limit. For 1 s at 25 fps
    // the limit is 93600: a stamp of 90000 ends there and is written, 90001 is not. Fractions of a
    // second in duration are cut off.
    const int64_t limit = kStreamClock / fps + int64_t(duration) * kStreamClock;
    if (next_pts > limit) {
        // Reaching the limit is no error: the frame is skipped, true is returned and the file
        // stays open until close().
        timed_out = true;
        qDebug("record video meet the video duration:%f", double(duration));
        return true;
    }
    timed_out = false;
    // The encoder may still hold a reference to the previous picture's buffers; this gives the
    // frame its own before they are overwritten.
    if (av_frame_make_writable(frame) < 0)
        return fail_write("av_frame_make_writable", AVERROR(ENOMEM));
    convert(rgb, bytes_per_line > 0 ? size_t(bytes_per_line) : size_t(3 * codec->width));
    // rgb may be dangling from here on; only the converted copy in frame may be used below.
    converted();
    frame->pts = pts;
    last_pts = pts;
    const int sent = avcodec_send_frame(codec, frame);
    if (sent < 0)
        return fail_write("avcodec_send_frame", sent);
    return write_packets();
}

// The converter reads a little past the end of its source rows. All rows but
// the last few are read in place (what it reads past them still lies in the
// picture); the last ones from a padded copy, never beyond the caller's
// picture.
void VideoEncoder::convert(const uint8_t* rgb, size_t stride)
{
    // Even, because both terms are, so no chroma row is split between the two slices. A 480-row
    // picture with 2 tail rows converts 478 in place; when tail_rows equals the height, everything
    // goes through the copy.
    const int in_place = codec->height - tail_rows;
    const uint8_t* planes[1] = {rgb};
    const int strides[1] = {int(stride)};
    if (in_place > 0)
        sws_scale(converter, planes, strides, 0, in_place, frame->data, frame->linesize);
    const size_t row = size_t(3 * codec->width);
    // Copies the pixel bytes alone, not the stride, since the caller's last row may end right
    // after them.
    for (int y = 0; y < tail_rows; ++y)
        std::memcpy(tail.data() + size_t(y) * tail_row, rgb + size_t(in_place + y) * stride, row);
    const uint8_t* tail_planes[1] = {tail.data()};
    const int tail_strides[1] = {int(tail_row)};
    // The slice must follow the first one directly; in_place tells the converter which output rows
    // to fill.
    sws_scale(converter, tail_planes, tail_strides, in_place, tail_rows, frame->data, frame->linesize);
}

// Writes every packet the encoder has ready; each lasts one frame interval.
bool VideoEncoder::write_packets()
{
    for (;;) {
        // EAGAIN means the encoder wants another frame, EOF that the drain begun by close() is
        // done; both end the loop normally.
        const int got = avcodec_receive_packet(codec, packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            break;
        if (got < 0)
            return fail_write("avcodec_receive_packet", got);
        if (packet->duration <= 0)
            packet->duration = kStreamClock / fps;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        const int muxed = av_interleaved_write_frame(output, packet);
        av_packet_unref(packet);
        if (muxed < 0)
            return fail_write("av_interleaved_write_frame", muxed);
        ++written;
    }
    // Output is buffered, so a failed disk write may show up only in the I/O context's error
    // field.
    if (output->pb && output->pb->error < 0)
        return fail_write("avio_write", output->pb->error);
    return true;
}

// Makes the error permanent for this file and returns false, so callers can return it directly or
// chain it with ||.
bool VideoEncoder::fail_write(const char* call, int code)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    write_log("error", "VideoEncoder %s failed: %s", call, reason);
    write_failed = true;
    return false;
}

bool VideoEncoder::close()
{
    if (!output) {
        release();
        return false;
    }
    bool complete = !write_failed;
    // After an error neither drain nor trailer is tried, but the file is still closed and then
    // deleted below.
    if (complete) {
        // Drain what the encoder still holds before the trailer.
        const int flushed = avcodec_send_frame(codec, nullptr);
        complete = (flushed >= 0 || fail_write("avcodec_send_frame", flushed)) && write_packets();
    }
    if (complete) {
        const int trailer = av_write_trailer(output);
        complete = trailer >= 0 || fail_write("av_write_trailer", trailer);
    }
    if (complete && output->pb) {
        avio_flush(output->pb);
        complete = output->pb->error >= 0 || fail_write("avio_flush", output->pb->error);
    }
    // Closing can itself report a failed write, so its result counts. avio_closep() also clears
    // the pointer, which keeps release() from closing it twice.
    if (output->pb) {
        const int closed = avio_closep(&output->pb);
        complete = complete && (closed >= 0 || fail_write("avio_close", closed));
    }
    if (complete && written == 0)
        write_log("error", "VideoEncoder no frame was written");
    complete = complete && written > 0;
    // Must come before the removal and after the last use of output.
    release();
    if (!complete)
        QFile::remove(QFile::decodeName(file_name.c_str())); // no unplayable file is left behind
    file_name.clear();
    return complete;
}

// Frees without finishing: no drain, no trailer. Works on a half-built chain, since the pointers
// start as null and are null again afterwards.
void VideoEncoder::release()
{
    if (output) {
        // avformat_free_context() does not close the file, so that comes first; the stream belongs
        // to the context and goes with it.
        if (output->pb)
            avio_closep(&output->pb);
        avformat_free_context(output);
        output = nullptr;
        stream = nullptr;
    }
    sws_freeContext(converter);
    converter = nullptr;
    av_frame_free(&frame);
    av_packet_free(&packet);
    tail.clear();
    tail.shrink_to_fit();
    avcodec_free_context(&codec);
}
