#pragma once
// Reading what an autoplay run wrote to its log: its reports, the phase it has reached and the
// resources it held at each mission's end. A last line without its line break is still being
// written: it is not a report yet.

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
    explicit AutoplayLogFollower(std::filesystem::path file) : m_file(std::move(file)) {}

    const AutoplayProgress& Poll();

private:
    std::filesystem::path m_file;
    std::size_t m_read = 0;
    std::string m_pending;  // read, but not a whole line yet
    AutoplayProgress m_progress;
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
