// measure_all on a 640 x 512 frame with ten shapes of each kind, against
// one pass that sums the whole frame, in the same run; prints the ratio.

#include "run_time_reporter.h"
#include "temperature.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int W = 640, H = 512;

// Built on the first call and then shared, so both benchmarks read the same pixels and the
// generation is not part of later calls.
const std::vector<uint16_t>& frame()
{
    static const std::vector<uint16_t> f = [] {
        std::vector<uint16_t> v(size_t(W * H));
        std::mt19937 random(3);
        for (uint16_t& x : v)
            x = uint16_t(4770 + random() % 320); // about 25 ... 45 degrees
        return v;
    }();
    return f;
}

// After each shape comes an "env" entry whose first two values are the kind (0 point, 1 line, 2
// rect, 3 arc) and the index i, so the shape exists before its entry refers to it.
void add_shapes(temperature_namespace::Temperature& t)
{
    auto send = [&t](const char* key, const QVariantList& values) { t.update_shapes({{key, values}}); };
    // The steps keep the shapes inside 640 x 512: i = 9 puts the point at 525, 425, the line's end
    // at 580, 210 and the rect's far corner at 570, 180.
    for (int i = 0; i < 10; ++i) {
        send("point", {30 + 55 * i, 20 + 45 * i});
        send("env", {0, i, 1.0, 0.95, 0.5, 25, 25});
        send("line", {10 + 20 * i, 10, 400 + 20 * i, 300 - 10 * i});
        send("env", {1, i, 2.0, 0.9, 0.5, 25, 25});
        send("rect", {20 + 50 * i, 100, 120 + 50 * i, 180});
        send("env", {2, i, 0.5, 0.95, 0.6, 22, 30});
        send("arc", {60 + 55 * i, 300 + 10 * i, 40});
        send("env", {3, i, 3.0, 0.85, 0.4, 20, 20});
    }
}

void BM_FrameSum(benchmark::State& state)
{
    const std::vector<uint16_t>& f = frame();
    for (auto _ : state) {
        // 64 bits wide because 327680 pixels of up to 65535 could exceed a 32-bit sum.
        uint64_t sum = 0;
        for (uint16_t v : f)
            sum += v;
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameSum);

void BM_MeasureAll(benchmark::State& state)
{
    temperature_namespace::Temperature t;
    t.set_image_size(W, H);
    add_shapes(t);
    const std::vector<uint16_t>& f = frame();
    for (auto _ : state) {
        QVariantList r = t.measure_all(f.data(), f.size());
        // Keeps the otherwise unused result from being optimised away.
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MeasureAll);

} // namespace

int main(int argc, char** argv)
{
    // The working directory holds the correction tables.
    QDir::setCurrent(QStringLiteral(ZENTIQ_WORKDIR));
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Times per frame: the inverse ratio of the rates.
    const double sum = reporter.rate("BM_FrameSum");
    // Plain benchmarks without arguments or UseRealTime are reported under the bare function name.
    const double measure = reporter.rate("BM_MeasureAll");
    // At 10000 sums and 500 measurements per second this prints 20.00: one measure_all costs as
    // much as twenty sums.
    if (sum > 0.0 && measure > 0.0)
        std::printf("measure_all / whole-frame sum: %.2f\n", sum / measure);
    benchmark::Shutdown();
    return 0;
}
