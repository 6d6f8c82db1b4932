#pragma once
// What every benchmark program shares: its main (the game's log off the console, the
// benchmarks run, then the program's own summary) and the paired loop that times two pieces of
// work side by side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "bench/summary_reporter.h"
#include "engine/core/log.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

// The body of a benchmark program's main. With a summary, the results are kept and handed to
// it once every benchmark has run; without one, the output format the command line asks for
// is kept.
inline int RunBenchmarks(int argc, char** argv,
                         const std::function<void(const SummaryReporter&)>& summary = {}) {
    // A log line in the middle of the table would break it up.
    engine::LogOutput::SetStandardError(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (summary) {
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        summary(reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

// a / b of two times, with b taken as at least one tick.
inline double Ratio(std::chrono::nanoseconds a, std::chrono::nanoseconds b) {
    return static_cast<double>(a.count()) / static_cast<double>(std::max<long>(b.count(), 1));
}

// The times of the two pieces of work over every iteration.
struct PairedTimes {
    std::chrono::nanoseconds first{0};
    std::chrono::nanoseconds second{0};

    // Counters "<firstName>_ns" and "<secondName>_ns": each piece's time per unit, `units`
    // being how many units one iteration's piece does (rays, frames, ...).
    void Report(benchmark::State& state, const char* firstName, const char* secondName,
                double units = 1.0) const {
        const double count = static_cast<double>(state.iterations()) * units;
        state.counters[std::string(firstName) + "_ns"] = static_cast<double>(first.count()) / count;
        state.counters[std::string(secondName) + "_ns"] =
            static_cast<double>(second.count()) / count;
    }
};

// Runs `first` then `second` in every iteration, so that both see the same machine load and
// caches; the iteration's time is the two together (register the benchmark with
// UseManualTime()).
template <class First, class Second>
PairedTimes TimePaired(benchmark::State& state, First&& first, Second&& second) {
    PairedTimes times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        first();
        const auto t1 = Clock::now();
        second();
        const auto t2 = Clock::now();
        times.first += t1 - t0;
        times.second += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    return times;
}

}  // namespace bench_support
