#pragma once

#include <cstdlib>

// CI runs each benchmark program once with KERAV_BENCH_SMOKE set (and a tiny
// --benchmark_min_time): every benchmark then runs a single iteration, so its
// checks run and nothing is timed. The counts a benchmark asks for go
// through these.
namespace bench {

inline bool smokeRun()
{
    static const bool smoke = std::getenv("KERAV_BENCH_SMOKE") != nullptr;
    return smoke;
}

inline int iterations(int timed)
{
    return smokeRun() ? 1 : timed;
}

inline double minTime(double seconds)
{
    return smokeRun() ? 1e-9 : seconds;
}

} // namespace bench
