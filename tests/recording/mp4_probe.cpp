/*
 * Reads a video back for the tests: it demuxes the file, notes the time stamp and duration of each
 * packet of the best video stream, and decodes that stream to keep its first picture as RGB.
 * Stream properties are taken before decoding starts. If the file does not open or has no video
 * stream, the result keeps its defaults, with "opened" false.
 */
#include "mp4_probe.h"

#include <QFile>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// swscale may write past the end of a tightly sized picture: convert into
// a frame buffer of its own (padded), then copy the rows.
QImage to_rgb(const AVFrame* f)
{
    QImage out(f->width, f->height, QImage::Format_RGB888);
    AVFrame* rgb = av_frame_alloc();
    rgb->format = AV_PIX_FMT_RGB24;
    rgb->width = f->width;
    rgb->height = f->height;
    SwsContext* sws = sws_getContext(f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                     AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(rgb, 64) == 0 && sws) {
        sws_scale(sws, f->data, f->linesize, 0, f->height, rgb->data, rgb->linesize);
        // Rows in both buffers may be padded differently, so each is copied by its pixel bytes
        // alone: a width of 320 takes 960.
        for (int y = 0; y < f->height; ++y)
            std::memcpy(out.scanLine(y), rgb->data[0] + y * rgb->linesize[0], size_t(3 * f->width));
    }
    sws_freeContext(sws);
    av_frame_free(&rgb);
    return out;
}

} // namespace

video_probe_t probe_video(const QString& path)
{
    video_probe_t r;
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return r;
    avformat_find_stream_info(fmt, nullptr);
    const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) {
        avformat_close_input(&fmt);
        return r;
    }
    AVStream* st = fmt->streams[index];
    r.opened = true;
    r.width = st->codecpar->width;
    r.height = st->codecpar->height;
    r.frame_rate = av_q2d(st->avg_frame_rate);
    r.time_base_den = st->time_base.den;
    // An unknown duration is a negative number in libavformat and becomes 0. Otherwise ticks
    // become seconds: 25600 at 1/12800 give 2.
    r.duration_s = st->duration > 0 ? st->duration * av_q2d(st->time_base) : 0;

    const AVCodec* decoder = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* dec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(dec, st->codecpar);
    avcodec_open2(dec, decoder, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A packet may yield no frame or several, so the decoder is emptied after each one. Only the
    // first frame is converted.
    auto take_frames = [&] {
        while (avcodec_receive_frame(dec, frame) == 0) {
            if (r.first_frame.isNull())
                r.first_frame = to_rgb(frame);
            av_frame_unref(frame);
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == index) {
            // Packets come in file order, which is decoding order; with reordered frames the time
            // stamps need not rise.
            r.pts.append(pkt->pts);
            r.durations.append(pkt->duration);
            avcodec_send_packet(dec, pkt);
            take_frames();
        }
        av_packet_unref(pkt);
    }
    // A null packet tells the decoder that the input has ended, and it releases the frames it held
    // back. Without it a very short clip could end with no first picture.
    avcodec_send_packet(dec, nullptr);
    take_frames();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    return r;
}
