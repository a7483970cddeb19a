// Sustained frame delivery from the unpaced simulated camera: frame pairs
// read with Transfer::stream_get on the calling thread, and pairs delivered
// by the frame-polling thread to a receiver on the event-loop thread, each
// beside a plain copy (memcpy) of the same raw-frame bytes, at both sensor
// sizes.
#include "logger.h"
#include "polling_frame_thread.h"
#include "run_time_reporter.h"
#include "simcam.h"
#include "test_workdir.h"
#include "transfer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// name ends the benchmark's name and labels the summary row, so the two have to match; scenario is
// the JSON given to simcam_load.
struct sensor_t
{
    const char* name;
    const char* scenario;
};

const sensor_t sensors[] = {
    {"256x192", R"({"base": "one256", "pace_ms": 0})"},
    {"640x512", R"({"base": "t8", "pace_ms": 0})"},
};

// An opened, streaming simulated camera in a working directory of its own.
class StreamingCamera
{
public:
    // Failure is reported through ok rather than thrown, so callers test ok before they touch the
    // camera.
    explicit StreamingCamera(const char* scenario)
    {
        simcam_reset();
        ok = simcam_load(scenario) == 0;
        transfer = std::make_unique<Transfer>();
        // The chain stops at the first step that fails: no scan after a failed load, no open
        // unless the scan returns exactly 1, no stream without an open device.
        ok = ok && transfer->scan() == 1 && transfer->open(0) && transfer->stream_start();
    }
    ~StreamingCamera()
    {
        // Members are destroyed after this body, so the Transfer is dropped by hand to have it
        // gone before the simulator is reset. workdir is declared first and therefore goes last.
        transfer.reset();
        simcam_reset();
    }
    // Bytes of one frame pair, image part plus temperature part; the throughput figures of all
    // three benchmarks count this amount per iteration.
    int raw_size() { return transfer->image_frame_size() + transfer->temp_frame_size(); }

    TestWorkdir workdir{true};
    std::unique_ptr<Transfer> transfer;
    bool ok = false;
};

void bench_stream_get(benchmark::State& state, const char* scenario)
{
    StreamingCamera camera(scenario);
    if (!camera.ok) {
        state.SkipWithError("camera did not stream");
        return;
    }
    Transfer& t = *camera.transfer;
    std::vector<uint8_t> image(size_t(t.image_frame_size()));
    // The size is in bytes and the elements hold two. The extra element rounds an odd size up (5
    // bytes give 3 elements) and keeps data() usable when the temperature part is empty.
    std::vector<uint16_t> temp(size_t(t.temp_frame_size()) / 2 + 1);
    for (auto _ : state) {
        if (!t.stream_get(image.data(), temp.data())) {
            state.SkipWithError("read failed");
            // SkipWithError does not leave a range-for loop by itself, hence the explicit break.
            break;
        }
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * camera.raw_size());
}

// Measures the whole way from the polling thread through the signal to this thread's event loop,
// at one delivery or more per iteration.
void bench_delivery(benchmark::State& state, const char* scenario)
{
    StreamingCamera camera(scenario);
    if (!camera.ok) {
        state.SkipWithError("camera did not stream");
        return;
    }
    // Declared after camera and so destroyed before it: the Transfer handed over below outlives
    // the poller.
    PollingFrameThread poller;
    int64_t delivered = 0;
    QObject receiver;
    // With receiver as context, a signal emitted on the polling thread is queued and the lambda
    // runs inside processEvents on this thread. That is why delivered needs no atomic.
    QObject::connect(&poller, &PollingFrameThread::sig_one_frame_got, &receiver, [&](uint8_t* image, uint8_t*) {
        benchmark::DoNotOptimize(image[0]);
        ++delivered;
    });
    // The transfer, the buffers and the running flag are all set before start(), so the new thread
    // finds them in place.
    poller.set_transfer(camera.transfer.get());
    poller.alloc_buffers();
    poller.set_running(true);
    poller.start();
    for (auto _ : state) {
        // Waits for a delivery beyond those already counted. With 7 delivered the loop ends at 8
        // or more, since one processEvents call may handle several queued signals.
        const int64_t wanted = delivered + 1;
        while (delivered < wanted)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    poller.set_running(false);
    poller.free_buffers();
    state.SetBytesProcessed(int64_t(state.iterations()) * camera.raw_size());
}

void bench_memcpy(benchmark::State& state, const char* scenario)
{
    int raw_size;
    {
        // The camera is opened just to learn the pair's size; the inner scope closes it again so
        // that no stream runs during the timed copies.
        StreamingCamera camera(scenario);
        if (!camera.ok) {
            state.SkipWithError("camera did not stream");
            return;
        }
        raw_size = camera.raw_size();
    }
    const size_t bytes = size_t(raw_size);
    std::vector<uint8_t> from(bytes, 0x5A);
    std::vector<uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy as a
        // dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * raw_size);
}

// Frames per second of each kind and their ratios to memcpy, per size.
void print_summary(const RunTimeReporter& reporter)
{
    std::printf("\n%-8s %14s %14s %14s %16s %16s\n", "size", "stream_get/s", "delivered/s", "memcpy/s",
                "get / memcpy", "delivered / memcpy");
    // UseRealTime adds "/real_time" to the registered name, so the lookup key becomes, for
    // example, "delivery/640x512/real_time".
    const auto fps = [&reporter](const char* kind, const char* size) {
        return reporter.rate(std::string(kind) + size + "/real_time");
    };
    for (const sensor_t& s : sensors) {
        const double get = fps("stream_get/", s.name), delivered = fps("delivery/", s.name),
                     copy = fps("memcpy/", s.name);
        // A rate is 0 when a filter left that benchmark out or it failed; skipping the row also
        // avoids dividing by zero.
        if (get <= 0 || delivered <= 0 || copy <= 0)
            continue;
        std::printf("%-8s %14.0f %14.0f %14.0f %16.4f %16.4f\n", s.name, get, delivered, copy, get / copy,
                    delivered / copy);
    }
}

// Swallows Qt's messages, which would otherwise break up the console table.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    Logger::instance().setLevel(-1);
    for (const sensor_t& s : sensors) {
        // The lambdas run after this loop has ended. They copy the pointer, which stays valid
        // because it refers to a string literal.
        const char* scenario = s.scenario;
        benchmark::RegisterBenchmark((std::string("stream_get/") + s.name).c_str(),
                                     [scenario](benchmark::State& st) { bench_stream_get(st, scenario); })
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("delivery/") + s.name).c_str(),
                                     [scenario](benchmark::State& st) { bench_delivery(st, scenario); })
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("memcpy/") + s.name).c_str(),
                                     [scenario](benchmark::State& st) { bench_memcpy(st, scenario); })
            ->UseRealTime();
    }
    return run_benchmarks(argc, argv, print_summary);
}
