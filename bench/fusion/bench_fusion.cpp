// One fusion pass at 640 x 480 output per mode, with OpenCV's thread pool
// off (sequential) and on, reported as frames per second and as the ratio
// on / off.
#include "fusion.h"
#include "fusion_test_support.h"
#include "run_time_reporter.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kVisW = 1280, kVisH = 720, kIrW = 256, kIrH = 192, kOutW = 640, kOutH = 480;
// Placeholder until main stores OpenCV's own thread count, before the first benchmark runs.
int default_threads = 1;

// An ideal pair: no rotation, an offset along x alone, and optical centres in the middle of each
// image, as in (1280 - 1) / 2 = 639.5 and (192 - 1) / 2 = 95.5.
CalibResult bench_calibration()
{
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double baseline[3] = {0.025, 0, 0};
    return camera_pair({1000, -0.02, 639.5, 359.5, kVisW, kVisH}, {230, 0.01, 127.5, 95.5, kIrW, kIrH}, identity,
                       baseline);
}

struct Frames
{
    // Visible pixels take three bytes, output pixels one 32-bit word.
    Frames() : visible(kVisW * kVisH * 3), infrared(kIrW * kIrH), temperature(kIrW * kIrH), out(kOutW * kOutH)
    {
        // Fixed patterns instead of random data, so that all modes work on identical input. The
        // cast keeps the low 8 bits: i = 512 gives 3584 ^ 1 = 3585, stored as 1.
        for (std::size_t i = 0; i < visible.size(); ++i)
            visible[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
        for (std::size_t i = 0; i < infrared.size(); ++i) {
            infrared[i] = static_cast<std::uint8_t>(i % 251);
            temperature[i] = static_cast<std::uint16_t>(4000 + i % 1000);
        }
    }
    std::vector<std::uint8_t> visible;
    std::vector<std::uint8_t> infrared;
    std::vector<std::uint16_t> temperature;
    std::vector<std::uint32_t> out;
};

void BM_FusionPass(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const bool pool = state.range(1) != 0;
    // 0 makes OpenCV run its parallel loops sequentially on the calling thread.
    cv::setNumThreads(pool ? default_threads : 0);
    const CalibResult c = bench_calibration();
    float table[200];
    if (fusion_init(kVisH, kVisW, kIrH, kIrW, kOutH, kOutW, &c, nullptr, 0.2f, 4.0f, table, 200) <= 0) {
        state.SkipWithError("calibration rejected");
        return;
    }
    fusion_set_mode(mode);
    // The minimum disparity is asked for after fusion_init has taken the calibration, and the pass
    // runs 10 above it.
    fusion_set_disparity(fusion_get_min_disparity() + 10);
    Frames f;
    for (auto _ : state) {
        fusion_process(f.visible.data(), f.infrared.data(), f.temperature.data(), f.out.data());
        benchmark::DoNotOptimize(f.out.data());
    }
    // kIsRate divides the count by the elapsed time, which is wall time here because of
    // UseRealTime.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fusion_release();
    cv::setNumThreads(default_threads);
}
// Four modes times two pool settings give eight runs. The argument names become part of the
// benchmark name, as in "BM_FusionPass/mode:2/pool:1/real_time", and main builds its lookup keys
// in that form.
BENCHMARK(BM_FusionPass)
    ->ArgNames({"mode", "pool"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Read before any benchmark runs, because the runs change this process-wide setting.
    default_threads = cv::getNumThreads();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOpenCV worker threads when on: %d\n", default_threads);
    std::printf("%-6s %12s %12s %10s\n", "mode", "fps off", "fps on", "on/off");
    for (int mode = 0; mode < 4; ++mode) {
        const std::string base = "BM_FusionPass/mode:" + std::to_string(mode) + "/pool:";
        const double off = reporter.rate(base + "0/real_time");
        const double on = reporter.rate(base + "1/real_time");
        // Both runs of a mode are needed for the ratio; a filtered or failed one has rate 0.
        if (off <= 0 || on <= 0)
            continue;
        std::printf("%-6d %12.1f %12.1f %10.2f\n", mode, off, on, on / off);
    }
    benchmark::Shutdown();
    return 0;
}
