// A window's resident memory over 3,000 frames of the menu and of a mission, drawn by mesa in a
// window nobody sees (SDL's offscreen driver): after the first 300 frames have built and
// uploaded what the scene shows, later frames hold no more. The driver's own allocations count,
// so this catches frames the game hands over faster than they are drawn as well as stores it
// makes anew every frame. It measures the release build: a sanitizer build's resident memory is
// mostly the sanitizer's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/kestrova_process.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTROVA_SANITIZER_BUILD 1
#endif

namespace e2e {
namespace {

constexpr int kSettledFrames = 300;
constexpr int kFrames = 3000;
// Frames per step: each reply comes well inside its deadline on a loaded machine.
constexpr int kFramesPerStep = 100;
constexpr double kToleranceMegabytes = 20.0;
// A step of software-drawn frames is slow; this is a deadline, not an expectation.
constexpr std::chrono::minutes kStepTimeout{3};

// The resident set of a running process, in MB; none once it is gone.
std::optional<double> ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            std::istringstream fields(line.substr(6));
            double kilobytes = 0.0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return std::nullopt;
}

struct SoakRun {
    const char* name;
    // Entered from the menu through load_scene, with its briefing closed so that its herd
    // walks and the HUD and the radar are live.
    bool mission;
};

void PrintTo(const SoakRun& run, std::ostream* out) {
    *out << run.name;
}

class WindowSoak : public ::testing::TestWithParam<SoakRun> {
protected:
    WindowSoak()
        : game({"--data-dir", data.path().string(), "--seed", "1", "--control", "-"},
               data.path() / "stderr", {"SDL_VIDEODRIVER=offscreen"}) {}

    Json Do(const Json& command, std::chrono::milliseconds timeout = kReplyTimeout) {
        if (!game.Send(command.dump())) {
            ADD_FAILURE() << "cannot send " << command.dump() << "\n" << game.ErrorOutput();
            return nullptr;
        }
        const auto reply = game.ReadLine(timeout);
        if (!reply) {
            ADD_FAILURE() << "no reply to " << command.dump() << "\n" << game.ErrorOutput();
            return nullptr;
        }
        return Json::parse(*reply, nullptr, false);
    }

    // Runs `frames` frames; false (after a failure) when the game did not run them.
    bool Step(int frames) {
        for (int done = 0; done < frames; done += kFramesPerStep) {
            const Json reply =
                Do({{"op", "step"}, {"frames", std::min(kFramesPerStep, frames - done)}},
                   kStepTimeout);
            if (!reply.is_object() || reply["ok"] != true) {
                ADD_FAILURE() << "step refused: " << reply.dump();
                return false;
            }
        }
        return true;
    }

    testing_support::TempDir data;
    KestrovaProcess game;
};

TEST_P(WindowSoak, ResidentMemoryAfter3000FramesIsWithin20MBOfAfter300) {
#ifdef KESTROVA_SANITIZER_BUILD
    GTEST_SKIP() << "measures the release build (ctest --preset windowsoak)";
#endif
    const SoakRun run = GetParam();
    ASSERT_TRUE(Step(kFramesToMenu));
    if (run.mission) {
        ASSERT_EQ(Do({{"op", "load_scene"}, {"name", "Gameplay"}})["ok"], true);
        ASSERT_TRUE(Step(2));
        ASSERT_EQ(Do({{"op", "click"}, {"path", "btnCloseBriefing"}})["ok"], true);
    }
    const char* scene = run.mission ? "Gameplay" : "MainMenu";
    ASSERT_EQ(Do({{"op", "state"}})["scene"], scene);

    std::ostringstream trace;
    std::optional<double> settled;
    std::optional<double> last;
    // Sampled every 300 frames, so that a failure shows how the memory grew.
    for (int frame = kSettledFrames; frame <= kFrames; frame += kSettledFrames) {
        ASSERT_TRUE(Step(kSettledFrames));
        last = ResidentMegabytes(game.pid());
        ASSERT_TRUE(last.has_value()) << "the game is gone\n" << game.ErrorOutput();
        if (frame == kSettledFrames) {
            settled = last;
        }
        trace << " " << frame << ": " << *last << " MB;";
    }
    std::cout << "[ windowsoak ] " << run.name << " resident memory after frame" << trace.str()
              << "\n";
    EXPECT_EQ(Do({{"op", "state"}})["scene"], scene) << "the run left the scene it measures";
    EXPECT_NEAR(*last, *settled, kToleranceMegabytes)
        << run.name << ": " << *settled << " MB after " << kSettledFrames << " frames, " << *last
        << " MB after " << kFrames << ";" << trace.str();

    EXPECT_EQ(Do({{"op", "quit"}})["saved"], true);
    EXPECT_EQ(game.WaitExit(), 0) << game.ErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowSoak,
                         ::testing::Values(SoakRun{"menu", false}, SoakRun{"mission", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
