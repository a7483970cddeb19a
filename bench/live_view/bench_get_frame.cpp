// The per-frame display pipeline of the central module (grey conversion
// through the display hand-off, measurement on every 20th frame) on a frame
// pair of the simulated camera, beside a copy of the same pair's bytes, at
// both sensor sizes.
#include "center_test_access.h"
#include "logger.h"
#include "run_time_reporter.h"
#include "simcam.h"
#include "test_workdir.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Access = CenterModuleTestAccess;

struct sensor_t
{
    const char* name;
    const char* scenario;
};

// Both start with a stream that has a temperature part: the 640 x 512
// camera lists that stream first.
const sensor_t sensors[] = {
    {"256x192", R"({"base": "one256", "pace_ms": 0})"},
    {"640x512", R"({"base": "t8", "pace_ms": 0, "temperature": true, "formats": [)"
                R"({"format": "YUYV", "width": 640, "height": 1024, "fps": [25]},)"
                R"({"format": "YUYV", "width": 640, "height": 512, "fps": [25]}]})"},
};

// The central module with a streaming simulated camera whose flow is set up
// but whose poller is stopped, and one frame pair read from the camera.
class Bench
{
public:
    explicit Bench(const sensor_t& sensor)
    {
        simcam_reset();
        if (simcam_load(sensor.scenario) != 0)
            return;
        center = std::make_unique<CenterModule>();
        Transfer& t = Access::trans(*center);
        if (t.scan() != 1 || !t.open(0) || !t.stream_start())
            return;
        center->preview_start();
        PollingFrameThread& poller = Access::poller(*center);
        QObject::disconnect(&poller, &PollingFrameThread::sig_one_frame_got, center.get(), nullptr);
        poller.set_running(false);
        poller.free_buffers();
        image.resize(size_t(t.image_frame_size()));
        temp.resize(size_t(t.temp_frame_size()) / 2);
        ok = !temp.empty() && t.stream_get(image.data(), temp.data());
        // Shapes of each kind, measured on every 20th frame with the frame.
        temperature_namespace::Temperature& m = Access::temperature(*center);
        m.update_shapes({{"point", QVariantList{64, 96}}});
        m.update_shapes({{"line", QVariantList{10, 20, 200, 150}}});
        m.update_shapes({{"rect", QVariantList{150, 40, 230, 100}}});
        m.update_shapes({{"arc", QVariantList{64, 96, 25}}});
    }
    ~Bench()
    {
        center.reset();
        simcam_reset();
    }
    void frame() { Access::get_frame(*center, image.data(), reinterpret_cast<uint8_t*>(temp.data())); }
    size_t pair_bytes() const { return image.size() + temp.size() * 2; }

    TestWorkdir workdir{true};
    std::unique_ptr<CenterModule> center;
    std::vector<uint8_t> image;
    std::vector<uint16_t> temp;
    bool ok = false;
};

void bench_get_frame(benchmark::State& state, const sensor_t& sensor, bool bar_and_isotherm)
{
    Bench b(sensor);
    if (!b.ok) {
        state.SkipWithError("camera did not stream");
        return;
    }
    if (bar_and_isotherm) {
        // The spans a picture open sets.
        Access::color_bar(*b.center).set_span(-10.0, 200.0);
        Access::color_bar(*b.center).set_enabled(true);
        Access::isotherm(*b.center).set_span(-10.0, 200.0);
        Access::isotherm(*b.center).set_enabled(true);
    }
    for (auto _ : state)
        b.frame();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.pair_bytes()));
}

void bench_copy(benchmark::State& state, const sensor_t& sensor)
{
    size_t bytes;
    {
        Bench b(sensor);
        if (!b.ok) {
            state.SkipWithError("camera did not stream");
            return;
        }
        bytes = b.pair_bytes();
    }
    std::vector<uint8_t> from(bytes, 0x5A);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

const char* const kinds[] = {"get_frame/", "get_frame_bar_iso/", "copy_pair/"};

// Frames per second, the ratio to the copy of the pair and the multiple of
// the camera's 25 fps, per size.
void print_summary(const RunTimeReporter& reporter)
{
    const auto fps = [&reporter](const char* kind, const char* size) {
        return reporter.rate(std::string(kind) + size + "/real_time");
    };
    std::printf("\n%-8s %-18s %12s %14s %12s\n", "size", "run", "frames/s", "/ copy_pair", "x 25 fps");
    for (const sensor_t& s : sensors) {
        const double copy = fps("copy_pair/", s.name);
        for (const char* kind : kinds) {
            const double f = fps(kind, s.name);
            if (f <= 0 || copy <= 0)
                continue;
            std::printf("%-8s %-18.*s %12.0f %14.5f %12.1f\n", s.name, int(std::strlen(kind)) - 1, kind, f,
                        f / copy, f / 25.0);
        }
    }
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    for (const sensor_t& s : sensors) {
        const sensor_t* sensor = &s;
        benchmark::RegisterBenchmark((std::string(kinds[0]) + s.name).c_str(),
                                     [sensor](benchmark::State& st) { bench_get_frame(st, *sensor, false); })
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string(kinds[1]) + s.name).c_str(),
                                     [sensor](benchmark::State& st) { bench_get_frame(st, *sensor, true); })
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string(kinds[2]) + s.name).c_str(),
                                     [sensor](benchmark::State& st) { bench_copy(st, *sensor); })
            ->UseRealTime();
    }
    return run_benchmarks(argc, argv, print_summary);
}
