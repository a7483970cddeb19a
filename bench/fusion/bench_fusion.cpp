// One fusion pass at 640 x 480 output per mode, with OpenCV's thread pool
// off (sequential) and on, reported as frames per second and as the ratio
// on / off.
#include "fusion.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kVisW = 1280, kVisH = 720, kIrW = 256, kIrH = 192, kOutW = 640, kOutH = 480;
int default_threads = 1;

CalibResult bench_calibration()
{
    CalibResult c{};
    c.R[0] = c.R[4] = c.R[8] = 1.0;
    c.T[0] = 0.025;
    c.f_vl = 1000;
    c.f_ir = 230;
    c.k_vl = -0.02;
    c.k_ir = 0.01;
    c.cx_vl = 639.5;
    c.cy_vl = 359.5;
    c.cx_ir = 127.5;
    c.cy_ir = 95.5;
    c.w_vl = kVisW;
    c.h_vl = kVisH;
    c.w_ir = kIrW;
    c.h_ir = kIrH;
    return c;
}

struct Frames
{
    Frames() : visible(kVisW * kVisH * 3), infrared(kIrW * kIrH), temperature(kIrW * kIrH), out(kOutW * kOutH)
    {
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
    cv::setNumThreads(pool ? default_threads : 0);
    const CalibResult c = bench_calibration();
    float table[200];
    if (fusion_init(kVisH, kVisW, kIrH, kIrW, kOutH, kOutW, &c, nullptr, 0.2f, 4.0f, table, 200) <= 0) {
        state.SkipWithError("calibration rejected");
        return;
    }
    fusion_set_mode(mode);
    fusion_set_disparity(fusion_get_min_disparity() + 10);
    Frames f;
    for (auto _ : state) {
        fusion_process(f.visible.data(), f.infrared.data(), f.temperature.data(), f.out.data());
        benchmark::DoNotOptimize(f.out.data());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    fusion_release();
    cv::setNumThreads(default_threads);
}
BENCHMARK(BM_FusionPass)
    ->ArgNames({"mode", "pool"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Console output plus the frame rates, for the ratio table at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                fps[run.benchmark_name()] = run.iterations / run.real_accumulated_time;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> fps;
};

} // namespace

int main(int argc, char** argv)
{
    default_threads = cv::getNumThreads();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nOpenCV worker threads when on: %d\n", default_threads);
    std::printf("%-6s %12s %12s %10s\n", "mode", "fps off", "fps on", "on/off");
    for (int mode = 0; mode < 4; ++mode) {
        const std::string base = "BM_FusionPass/mode:" + std::to_string(mode) + "/pool:";
        const auto off = reporter.fps.find(base + "0/real_time");
        const auto on = reporter.fps.find(base + "1/real_time");
        if (off == reporter.fps.end() || on == reporter.fps.end())
            continue;
        std::printf("%-6d %12.1f %12.1f %10.2f\n", mode, off->second, on->second, on->second / off->second);
    }
    benchmark::Shutdown();
    return 0;
}
