#pragma once
// Reading what an autoplay run wrote to its log: the phase it has reached and the resources it
// held at each mission's end.

#include <cstddef>
#include <string_view>
#include <vector>

namespace testing_support {

// In the order a run goes through them; a run that has logged nothing yet is starting up.
enum class AutoplayPhase { StartUp, Menus, Mission, Result, Quit };
inline constexpr std::size_t kAutoplayPhases = 5;
const char* PhaseName(AutoplayPhase phase);

// The phase the newest of the run's lines tells, and how many missions it began.
struct AutoplayProgress {
    AutoplayPhase phase = AutoplayPhase::StartUp;
    int missionsBegun = 0;
};
// From the progress before `log`: a log read in pieces is passed piece by piece, each once. A last
// line without its line break does not count yet.
AutoplayProgress ReadProgress(std::string_view log, AutoplayProgress from = {});

struct MissionSample {
    int mission = 0;
    int map = -1;  // as its "began" line says; -1 when it said none
    double objects = 0;
    double heapMegabytes = 0;
    double openFiles = 0;
};
std::vector<MissionSample> MissionSamples(std::string_view log);

}  // namespace testing_support
