#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Every benchmark program's main ends in bench::run().
//
// Given --pair=PATH,FLOOR it times the two side by side: one run of each,
// back to back, --pairs times (default 15), the order flipped every other
// pair, so that a change of the machine's speed falls on both alike. It
// prints one line for each pair, "pair <PATH's seconds> <FLOOR's seconds>"
// (real time per iteration). Otherwise Google Benchmark runs as its flags say.
namespace bench {

namespace detail {

// Keeps the one iteration run of each call.
class PairReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                m_runs.push_back(run);
        }
    }

    // The seconds an iteration took, or a negative number after saying why
    // there is none.
    double take(const std::string &name)
    {
        m_runs.clear();
        const std::size_t matched = benchmark::RunSpecifiedBenchmarks(this, "^" + name + "(/|$)");
        if (matched != 1 || m_runs.size() != 1) {
            std::fprintf(stderr, "%s matched %zu benchmarks (%zu runs), not one\n", name.c_str(), matched,
                         m_runs.size());
            return -1;
        }
        const Run &run = m_runs.front();
        if (run.error_occurred) {
            std::fprintf(stderr, "%s: ERROR OCCURRED: %s\n", name.c_str(), run.error_message.c_str());
            return -1;
        }
        return run.real_accumulated_time / double(run.iterations > 0 ? run.iterations : 1);
    }

private:
    std::vector<Run> m_runs;
};

inline int runPairs(const std::string &pair, int count)
{
    const std::size_t comma = pair.find(',');
    if (comma == std::string::npos || count < 1) {
        std::fprintf(stderr, "--pair=PATH,FLOOR and --pairs=N (N >= 1)\n");
        return 2;
    }
    const std::string path = pair.substr(0, comma);
    const std::string floor = pair.substr(comma + 1);
    PairReporter reporter;
    for (int i = 0; i < count; ++i) {
        double pathSeconds = 0;
        double floorSeconds = 0;
        if (i % 2 == 0) {
            pathSeconds = reporter.take(path);
            floorSeconds = pathSeconds < 0 ? -1 : reporter.take(floor);
        } else {
            floorSeconds = reporter.take(floor);
            pathSeconds = floorSeconds < 0 ? -1 : reporter.take(path);
        }
        if (pathSeconds < 0 || floorSeconds < 0)
            return 1;
        std::printf("pair %.9g %.9g\n", pathSeconds, floorSeconds);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace detail

inline int run(int argc, char **argv)
{
    // Takes out this file's own flags before Google Benchmark reads the rest.
    std::string pair;
    int count = 15;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--pair="))
            pair = arg.substr(7);
        else if (arg.starts_with("--pairs="))
            count = std::atoi(argv[i] + 8);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int status = 0;
    if (!pair.empty())
        status = detail::runPairs(pair, count);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return status;
}

} // namespace bench
