#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual console table and keeps each benchmark's real time per
// iteration: the median where repetitions give one, else the first run.
class RunTimeReporter : public benchmark::ConsoleReporter
{
public:
    explicit RunTimeReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Iterations per second of the benchmark of that full name (as in the
    // table, e.g. "delivery/256x192/real_time"); 0 when it did not run.
    double rate(const std::string& name) const;

private:
    std::map<std::string, double> seconds;
};

// Runs the registered benchmarks with the command line, reports them through
// a RunTimeReporter and hands it to `summary`; the program's exit code.
int run_benchmarks(int& argc, char** argv, void (*summary)(const RunTimeReporter&));
