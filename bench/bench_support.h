#pragma once
// What every benchmark program shares: its main (the game's log off the console, the
// benchmarks run, then the program's own summary), the paired loop that times two pieces of
// work side by side, the times of single iterations for the percentiles a mean hides, and a
// folder of its own for what a benchmark writes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/summary_reporter.h"
#include "engine/core/log.h"

namespace bench_support {

using Clock = std::chrono::steady_clock;

// A benchmark that cannot go on (no folder of its own, no game to measure) says why and stops
// the program: figures from a half-made set-up would mislead.
[[noreturn]] inline void Fail(const std::string& why) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    std::exit(1);
}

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

// The time of every iteration, kept for its percentiles: a frame budget is missed by the slow
// frames, which a mean hides.
class Samples {
public:
    void Add(std::chrono::nanoseconds time) {
        m_seconds.push_back(std::chrono::duration<double>(time).count());
    }

    // The `share` quantile (0.5 the median, 0.99 the 99th percentile) by nearest rank, in
    // seconds; 0 without samples.
    double Quantile(double share) const {
        if (m_seconds.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = m_seconds;
        std::sort(sorted.begin(), sorted.end());
        const auto rank =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }

    // Counters "<name>_median", "<name>_p99" and "<name>_max", in `unit` seconds (1e-6 for µs).
    void Report(benchmark::State& state, const std::string& name, double unit) const {
        state.counters[name + "_median"] = Quantile(0.5) / unit;
        state.counters[name + "_p99"] = Quantile(0.99) / unit;
        state.counters[name + "_max"] = Quantile(1.0) / unit;
    }

private:
    std::vector<double> m_seconds;
};

// A folder of its own under $KESTROVA_BENCH_DIR, else the system's temporary folder, removed
// with everything in it at the end. Point the variable at the disk the game will use: what
// writes cost depends on it.
class BenchFolder {
public:
    // Without a folder the benchmarks would write, and clear, the current one: the program
    // stops instead.
    BenchFolder() {
        const char* chosen = std::getenv("KESTROVA_BENCH_DIR");
        const std::string base = ((chosen && *chosen) ? std::filesystem::path(chosen)
                                                      : std::filesystem::temp_directory_path())
                                     .string();
        std::string pattern = base + "/kestrova-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot make a folder in " + base + ": " + std::strerror(errno) +
                 " (set KESTROVA_BENCH_DIR to a writable folder)");
        }
        m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace bench_support
