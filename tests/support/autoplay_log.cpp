#include "tests/support/autoplay_log.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace testing_support {
namespace {

// The bot's lines come through the game's log, after its "[level] " mark; the launcher's own
// complaints ("kestrova: autoplay: ...") are not reports.
constexpr std::string_view kPrefix = "] autoplay: ";

// Calls visit with the text after the prefix of every whole line that has it, and returns how
// many characters those whole lines take.
template <class Visit>
std::size_t ForEachReport(std::string_view log, Visit visit) {
    // Moves past each newline found, so at the end it is the length of the whole lines: 3 for
    // "ab\ncd", and 0 with no newline at all. The unfinished tail is not visited.
    std::size_t start = 0;
    for (std::size_t end = log.find('\n'); end != std::string_view::npos;
         start = end + 1, end = log.find('\n', start)) {
        const std::string_view line = log.substr(start, end - start);
        if (const std::size_t at = line.find(kPrefix); at != std::string_view::npos) {
            visit(std::string(line.substr(at + kPrefix.size())));
        }
    }
    return start;
}

// Reports that match none of these leave the progress as it was, so the phase is that of the last
// telling report.
void Advance(AutoplayProgress& progress, const std::string& report) {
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
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new phase lacks a name.
    return "?";
}

std::vector<std::string> Reports(std::string_view log) {
    std::vector<std::string> reports;
    ForEachReport(log, [&](const std::string& report) { reports.push_back(report); });
    return reports;
}

AutoplayProgress ReadProgress(std::string_view log) {
    AutoplayProgress progress;
    ForEachReport(log, [&](const std::string& report) { Advance(progress, report); });
    return progress;
}

AutoplayLogFollower::AutoplayLogFollower(std::filesystem::path file)
    : m_file(std::move(file)), m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_watch >= 0) {
        inotify_add_watch(m_watch, m_file.c_str(), IN_MODIFY);
    }
}

AutoplayLogFollower::~AutoplayLogFollower() {
    if (m_watch >= 0) {
        close(m_watch);
    }
}

bool AutoplayLogFollower::Wait(std::chrono::nanoseconds longest) {
    pollfd watch{m_watch, POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(longest);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>((longest - seconds).count())};
    if (ppoll(&watch, 1, &timeout, nullptr) <= 0) {
        return false;
    }
    // Every write so far is in the file: the events themselves say nothing more.
    std::array<char, 4096> events;
    while (read(m_watch, events.data(), events.size()) > 0) {
    }
    return true;
}

const AutoplayProgress& AutoplayLogFollower::Poll() {
    std::ifstream in(m_file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(m_read));
    const std::string fresh((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    m_read += fresh.size();
    m_pending += fresh;
    m_pending.erase(0, ForEachReport(m_pending, [&](const std::string& report) {
                        Advance(m_progress, report);
                        m_history.push_back(m_progress);
                    }));
    return m_progress;
}

std::vector<MissionSample> MissionSamples(std::string_view log) {
    std::vector<MissionSample> samples;
    // An end report does not name its map, so the map is remembered from the mission's beginning.
    std::map<int, int> maps;  // by mission number
    ForEachReport(log, [&](const std::string& report) {
        int mission = 0;
        int map = 0;
        // Both numbers must be read to count as a beginning; "mission 3 ended: ..." stops after
        // the first, gives 1 and falls through to the next pattern.
        if (std::sscanf(report.c_str(), "mission %d began: map %d", &mission, &map) == 2) {
            maps[mission] = map;
            return;
        }
        MissionSample sample;
        if (std::sscanf(
                report.c_str(), "mission %d ended: objects %lf, heap %lf MB, open files %lf",
                &sample.mission, &sample.objects, &sample.heapMegabytes, &sample.openFiles) == 4) {
            // If the log lacks the beginning, the sample is still kept, with its default map.
            if (const auto it = maps.find(sample.mission); it != maps.end()) {
                sample.map = it->second;
            }
            samples.push_back(sample);
        }
    });
    return samples;
}

}  // namespace testing_support
