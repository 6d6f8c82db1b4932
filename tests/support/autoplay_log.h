#pragma once
// Reading what an autoplay run wrote to its log: its reports, the phase it has reached and the
// resources it held at each mission's end. A last line without its line break is still being
// written: it is not a report yet.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// In the order a run goes through them, Quit last; a run that has logged nothing yet is starting
// up.
enum class AutoplayPhase { StartUp, Menus, Mission, Result, Quit };
inline constexpr std::size_t kAutoplayPhases = static_cast<std::size_t>(AutoplayPhase::Quit) + 1;
const char* PhaseName(AutoplayPhase phase);

// The text after "autoplay: " of each of the run's report lines, in order.
std::vector<std::string> Reports(std::string_view log);

// The phase the newest of the run's lines tells, and how many missions it began.
struct AutoplayProgress {
    AutoplayPhase phase = AutoplayPhase::StartUp;
    int missionsBegun = 0;
};
AutoplayProgress ReadProgress(std::string_view log);

// The progress of a run whose log file is still growing, read as far as it has been written at
// each Poll.
class AutoplayLogFollower {
public:
    // Wait wakes on writes to the file only if it exists by now; otherwise it just sleeps.
    explicit AutoplayLogFollower(std::filesystem::path file);
    ~AutoplayLogFollower();
    AutoplayLogFollower(const AutoplayLogFollower&) = delete;
    AutoplayLogFollower& operator=(const AutoplayLogFollower&) = delete;

    const AutoplayProgress& Poll();
    // The progress after each report read so far, in order: every phase the run went through,
    // those begun and ended between two Polls too.
    const std::vector<AutoplayProgress>& History() const { return m_history; }
    // Returns once the file was written to (true) or `longest` has passed, whichever comes first:
    // a phase that lasts a millisecond is seen as it begins, not one polling interval later.
    bool Wait(std::chrono::nanoseconds longest);

private:
    std::filesystem::path m_file;
    int m_watch = -1;  // inotify descriptor
    std::size_t m_read = 0;
    std::string m_pending;  // read, but not a whole line yet
    AutoplayProgress m_progress;
    std::vector<AutoplayProgress> m_history;
};

struct MissionSample {
    int mission = 0;
    int map = -1;  // as its "began" line says; -1 when it said none
    double objects = 0;
    double heapMegabytes = 0;
    double openFiles = 0;
};
std::vector<MissionSample> MissionSamples(std::string_view log);

}  // namespace testing_support
