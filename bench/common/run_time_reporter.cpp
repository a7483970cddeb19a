/*
 * Stores seconds per iteration under each benchmark's name while the console table prints, and
 * answers rates from that map once the run is over.
 */
#include "run_time_reporter.h"

void RunTimeReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0)
            continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string name = run.run_name.str();
        // run_name carries no aggregate suffix, so a median shares the key of its repetitions and
        // replaces the first run stored there, while later plain runs leave the entry alone.
        if (median || !seconds.count(name))
            seconds[name] = run.real_accumulated_time / double(run.iterations);
    }
}

double RunTimeReporter::rate(const std::string& name) const
{
    const auto it = seconds.find(name);
    return it == seconds.end() || it->second <= 0 ? 0.0 : 1.0 / it->second;
}

int run_benchmarks(int& argc, char** argv, void (*summary)(const RunTimeReporter&))
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}
