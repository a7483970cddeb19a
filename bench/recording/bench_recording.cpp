// The recording path of one displayed frame: the interface's grab scaled
// into three times the sensor size (smooth, keeping the aspect ratio), made
// RGB888 of exactly the recording size, then converted and encoded by the
// MP4 writer. Beside it, in the same run, the ffmpeg command-line tool
// encoding the same scaled frames at the same settings.
#include "letterbox.h"
#include "logger.h"
#include "run_time_reporter.h"
#include "video_encoder.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFps = 25;
constexpr int kDistinctFrames = 25; // one second of movement, repeated
constexpr int kCliStartFrames = 10; // frames of the short ffmpeg run
constexpr int kCliFrames = 100;     // frames more in the long run

struct Size {
    const char* name;
    int width, height; // sensor
};

// Display grabs of twice the sensor size: a warm blob moving over a ramp,
// with a little noise, as the pseudo-coloured view shows it.
std::vector<QImage> make_grabs(int sensor_w, int sensor_h)
{
    std::vector<QImage> grabs;
    const int w = 2 * sensor_w, h = 2 * sensor_h;
    uint32_t seed = 12345;
    for (int i = 0; i < kDistinctFrames; ++i) {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        const double cx = w * (0.3 + 0.4 * i / kDistinctFrames), cy = h * 0.5;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const double d = std::hypot(x - cx, y - cy) / (0.25 * w);
                const int heat = int(255 * (0.4 * x / w + 0.6 * std::exp(-d * d))) + int(seed >> 29) - 4;
                const int v = heat < 0 ? 0 : heat > 255 ? 255 : heat;
                row[x] = qRgb(v, v > 128 ? 2 * (v - 128) : 0, 255 - v);
            }
        }
        grabs.push_back(img);
    }
    return grabs;
}

// What the core hands to the writer for one grab.
QImage recording_frame(const QImage& grab, int w, int h)
{
    const QImage scaled = grab.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return letterbox(scaled, w, h);
}

void bench_path(benchmark::State& state, Size s)
{
    av_log_set_level(AV_LOG_ERROR);
    const int w = 3 * s.width, h = 3 * s.height;
    const std::vector<QImage> grabs = make_grabs(s.width, s.height);
    QTemporaryDir dir;
    VideoEncoder encoder;
    if (!encoder.open(QFile::encodeName(dir.filePath("path.mp4")).constData(), 36000, w, h, kFps)) {
        state.SkipWithError("the writer did not open");
        return;
    }
    size_t i = 0;
    bool timed_out = false;
    for (auto _ : state) {
        const QImage frame = recording_frame(grabs[i++ % grabs.size()], w, h);
        encoder.write_frame(frame.constBits(), timed_out, int(frame.bytesPerLine()));
    }
    encoder.close();
}

void bench_encode(benchmark::State& state, Size s)
{
    av_log_set_level(AV_LOG_ERROR);
    const int w = 3 * s.width, h = 3 * s.height;
    std::vector<QImage> frames;
    for (const QImage& g : make_grabs(s.width, s.height))
        frames.push_back(recording_frame(g, w, h));
    QTemporaryDir dir;
    VideoEncoder encoder;
    if (!encoder.open(QFile::encodeName(dir.filePath("encode.mp4")).constData(), 36000, w, h, kFps)) {
        state.SkipWithError("the writer did not open");
        return;
    }
    size_t i = 0;
    bool timed_out = false;
    for (auto _ : state) {
        const QImage& frame = frames[i++ % frames.size()];
        encoder.write_frame(frame.constBits(), timed_out, int(frame.bytesPerLine()));
    }
    encoder.close();
}

// Wall time of one ffmpeg run fed `count` raw RGB24 frames on its standard
// input; negative when it failed.
double run_ffmpeg(const std::string& command, const std::vector<QByteArray>& frames, int count)
{
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe)
        return -1;
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        const QByteArray& raw = frames[size_t(i) % frames.size()];
        written = std::fwrite(raw.constData(), 1, size_t(raw.size()), pipe) == size_t(raw.size());
    }
    if (pclose(pipe) != 0 || !written)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Per iteration a short and a long ffmpeg run: their difference is the time
// of kCliFrames frames without the tool's start, set-up and end.
void bench_ffmpeg_cli(benchmark::State& state, Size s)
{
    const int w = 3 * s.width, h = 3 * s.height;
    std::vector<QByteArray> frames;
    for (const QImage& g : make_grabs(s.width, s.height)) {
        const QImage f = recording_frame(g, w, h);
        QByteArray raw;
        for (int y = 0; y < h; ++y)
            raw.append(reinterpret_cast<const char*>(f.constScanLine(y)), 3 * w);
        frames.push_back(raw);
    }
    QTemporaryDir dir;
    const std::string command = "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -s "
        + std::to_string(w) + "x" + std::to_string(h) + " -r " + std::to_string(kFps)
        + " -i - -sws_flags fast_bilinear -pix_fmt yuv420p -c:v libx264 -preset superfast -tune zerolatency"
          " -b:v 4000000 -g 50 -bf 0 -threads 8 -flags +global_header '"
        + dir.filePath("cli.mp4").toStdString() + "'";
    for (auto _ : state) {
        const double short_run = run_ffmpeg(command, frames, kCliStartFrames);
        const double long_run = run_ffmpeg(command, frames, kCliStartFrames + kCliFrames);
        if (short_run < 0 || long_run < 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        state.SetIterationTime(long_run > short_run ? long_run - short_run : 1e-9);
    }
}

// Frames per second, the ratio to the command-line tool and the multiple of
// real time (25 fps), per size.
void print_summary(const RunTimeReporter& reporter)
{
    const std::string timed = "/min_time:3.000/real_time";
    std::printf("\n%-9s %-12s %10s %10s %12s %10s\n", "sensor", "recording", "path fps", "cli fps", "path / cli",
                "x 25 fps");
    for (const char* size : {"256x192", "640x512"}) {
        const double path = reporter.rate(std::string("path/") + size + timed);
        const double encode = reporter.rate(std::string("encode/") + size + timed);
        const double cli = reporter.rate(std::string("ffmpeg_cli/") + size + "/iterations:3/manual_time") * kCliFrames;
        if (path <= 0 || cli <= 0)
            continue;
        const std::string recording = std::string(size) == "256x192" ? "768x576" : "1920x1536";
        std::printf("%-9s %-12s %10.1f %10.1f %12.2f %10.2f\n", size, recording.c_str(), path, cli, path / cli,
                    path / kFps);
        if (encode > 0)
            std::printf("%-9s %-12s %10.1f %10s %12.2f %10.2f   (encode only)\n", "", "", encode, "", encode / cli,
                        encode / kFps);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir log_dir; // the writer's log lines stay out of the table
    Logger::instance().initBasic(log_dir.filePath("bench.log"), "bench");
    const Size sizes[] = {{"256x192", 256, 192}, {"640x512", 640, 512}};
    for (const Size& s : sizes) {
        benchmark::RegisterBenchmark((std::string("path/") + s.name).c_str(),
                                     [s](benchmark::State& st) { bench_path(st, s); })
            ->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
        benchmark::RegisterBenchmark((std::string("encode/") + s.name).c_str(),
                                     [s](benchmark::State& st) { bench_encode(st, s); })
            ->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
        benchmark::RegisterBenchmark((std::string("ffmpeg_cli/") + s.name).c_str(),
                                     [s](benchmark::State& st) { bench_ffmpeg_cli(st, s); })
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
    }
    return run_benchmarks(argc, argv, print_summary);
}
