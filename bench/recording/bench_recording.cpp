// The recording path of one displayed frame: the interface's grab scaled
// into three times the sensor size (smooth, keeping the aspect ratio), made
// RGB888 of exactly the recording size, then converted and encoded by the
// MP4 writer. Beside it, in the same run, the ffmpeg command-line tool
// encoding the same scaled frames at the same settings. Then a minute of
// recording fed at the camera's 25 fps: the longest queue, the frames
// dropped and the resident memory before and after.
#include "letterbox.h"
#include "logger.h"
#include "recording.h"
#include "run_time_reporter.h"
#include "video_encoder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFps = 25;
constexpr int kDistinctFrames = 25; // one second of movement, repeated
constexpr int kCliStartFrames = 10; // frames of the short ffmpeg run
constexpr int kCliFrames = 100;     // frames more in the long run
constexpr int kFeedSeconds = 60;    // the fed recording's length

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

double resident_mib()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

struct feed_result_t {
    bool ran = false;
    int fed = 0, dropped = 0, peak = 0, limit = 0;
    bool saved = false;
    double rss_before = 0, rss_started = 0, rss_one_second = 0, rss_after = 0;
};
feed_result_t feed_result;

// The recording as the application runs it: a fresh frame of the recording
// size every 40 ms on this thread, the writer on the recording's own.
void bench_feed(benchmark::State& state, Size s)
{
    av_log_set_level(AV_LOG_ERROR);
    const int w = 3 * s.width, h = 3 * s.height;
    std::vector<QImage> frames;
    for (const QImage& g : make_grabs(s.width, s.height)) {
        frames.push_back(recording_frame(g, w, h));
        if (frames.size() == 5)
            break;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        feed_result_t r;
        Recording rec;
        rec.setResolution(w, h);
        rec.setFps(kFps);
        rec.setMaxTime(QTime(1, 0, 0));
        rec.setPath(dir.path());
        bool ended = false;
        QObject::connect(&rec, &Recording::sig_recording_ended, [&](bool saved) {
            ended = true;
            r.saved = saved;
        });
        r.rss_before = resident_mib();
        if (!rec.setRecord(true)) {
            state.SkipWithError("the recording did not start");
            return;
        }
        r.rss_started = resident_mib();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        for (int i = 0; i < kFeedSeconds * kFps; ++i) {
            rec.addFrame(frames[size_t(i) % frames.size()].copy()); // a new picture, as a grab is
            if (++r.fed == kFps)
                r.rss_one_second = resident_mib();
            next += std::chrono::milliseconds(1000 / kFps);
            std::this_thread::sleep_until(next);
        }
        r.rss_after = resident_mib();
        r.dropped = rec.dropped_frames();
        r.peak = rec.peak_queue_length();
        r.limit = rec.queue_limit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rec.setRecord(false);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        r.ran = true;
        feed_result = r;
        state.counters["peak_queue"] = r.peak;
        state.counters["dropped"] = r.dropped;
        state.counters["rss_growth_MiB"] = r.rss_after - r.rss_before;
    }
}

// Frames per second, the ratio to the command-line tool and the multiple of
// real time (25 fps), per size; the fed minute's queue and memory.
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
    const feed_result_t& f = feed_result;
    if (f.ran) {
        std::printf("\n%d s fed at %d fps, 640x512 sensor (1920x1536): %d frames fed, %d written (%.1f %%), "
                    "%d dropped; queue peak %d of %d; %s\n",
                    kFeedSeconds, kFps, f.fed, f.fed - f.dropped, 100.0 * (f.fed - f.dropped) / f.fed, f.dropped,
                    f.peak, f.limit, f.saved ? "saved" : "NOT saved");
        std::printf("resident memory: %.1f MiB before the start, %.1f MiB once started, %.1f MiB after 1 s, "
                    "%.1f MiB after %d s\n",
                    f.rss_before, f.rss_started, f.rss_one_second, f.rss_after, kFeedSeconds);
        std::printf("growth over the recording: %.1f MiB from before the start, %.1f MiB from 1 s "
                    "(limit 100 MiB: %s)\n",
                    f.rss_after - f.rss_before, f.rss_after - f.rss_one_second,
                    f.rss_after - f.rss_before <= 100 ? "within" : "EXCEEDED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the recording's end arrives through the event loop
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
    benchmark::RegisterBenchmark("feed/640x512", [](benchmark::State& st) { bench_feed(st, {"640x512", 640, 512}); })
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    return run_benchmarks(argc, argv, print_summary);
}
