#pragma once
// A console reporter that also keeps each benchmark's result (the mean when
// repetitions are asked for), so a benchmark program can print a summary of
// ratios once everything has run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench_support {

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")) {
                m_results[run.run_name.str()] = run;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The result of the benchmark with that full name (for example
    // "BM_FrameVsPlainLoop/1000/manual_time"), or nullptr when it did not run.
    const Run* Find(const std::string& name) const {
        auto it = m_results.find(name);
        return it == m_results.end() ? nullptr : &it->second;
    }

    // The result of the benchmark `name` registered with Iterations(iterations) and
    // UseManualTime(), whose full name carries both.
    const Run* FindManualTime(const std::string& name, int iterations) const {
        return Find(name + "/iterations:" + std::to_string(iterations) + "/manual_time");
    }

private:
    std::map<std::string, Run> m_results;
};

}  // namespace bench_support
