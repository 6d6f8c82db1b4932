#include "tests/support/autoplay_log.h"

#include <cstdio>
#include <map>
#include <string>

namespace testing_support {
namespace {

constexpr std::string_view kPrefix = "autoplay: ";

// Calls visit with the text after the prefix of every line that has it.
template <class Visit>
void ForEachReport(std::string_view log, Visit visit) {
    for (std::size_t at = log.find(kPrefix); at != std::string_view::npos;
         at = log.find(kPrefix, at + 1)) {
        const std::size_t from = at + kPrefix.size();
        const std::size_t end = log.find('\n', from);
        // A line still being written when the log was read is not a report yet.
        if (end == std::string_view::npos) {
            return;
        }
        visit(std::string(log.substr(from, end - from)));
    }
}

}  // namespace

const char* PhaseName(AutoplayPhase phase) {
    switch (phase) {
        case AutoplayPhase::StartUp:
            return "start-up";
        case AutoplayPhase::Menus:
            return "menus";
        case AutoplayPhase::Mission:
            return "missions";
        case AutoplayPhase::Result:
            return "result windows";
        case AutoplayPhase::Quit:
            return "quits";
    }
    return "?";
}

AutoplayProgress ReadProgress(std::string_view log, AutoplayProgress from) {
    AutoplayProgress progress = from;
    ForEachReport(log, [&](const std::string& report) {
        if (report == "menus") {
            progress.phase = AutoplayPhase::Menus;
        } else if (report == "quitting") {
            progress.phase = AutoplayPhase::Quit;
        } else if (report.find(" began") != std::string::npos) {
            progress.phase = AutoplayPhase::Mission;
            ++progress.missionsBegun;
        } else if (report.find(" ended: ") != std::string::npos) {
            progress.phase = AutoplayPhase::Result;
        }
    });
    return progress;
}

std::vector<MissionSample> MissionSamples(std::string_view log) {
    std::vector<MissionSample> samples;
    std::map<int, int> maps;  // by mission number
    ForEachReport(log, [&](const std::string& report) {
        int mission = 0;
        int map = 0;
        if (std::sscanf(report.c_str(), "mission %d began: map %d", &mission, &map) == 2) {
            maps[mission] = map;
            return;
        }
        MissionSample sample;
        if (std::sscanf(
                report.c_str(), "mission %d ended: objects %lf, heap %lf MB, open files %lf",
                &sample.mission, &sample.objects, &sample.heapMegabytes, &sample.openFiles) == 4) {
            if (const auto it = maps.find(sample.mission); it != maps.end()) {
                sample.map = it->second;
            }
            samples.push_back(sample);
        }
    });
    return samples;
}

}  // namespace testing_support
