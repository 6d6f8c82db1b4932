// How a run is set up from its command line.
#include "app/launcher.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace app {
namespace {

// The record of played sounds is there for the control protocol alone: an autoplay soak or a
// long windowed evening would otherwise carry ten thousand of them.
TEST(Launcher, OnlyAControlSessionKeepsARecordOfTheSoundsAndOnlyAWindowOpensTheDevice) {
    const auto run = [](bool headless, bool control, std::optional<int> autoplay = {},
                        std::optional<int> frames = {}) {
        CommandLine options;
        options.headless = headless;
        options.control = control;
        options.autoplay = autoplay;
        options.frames = frames;
        return options;
    };
    const struct {
        CommandLine options;
        std::string_view backEnd;
        bool keepsPlays;
    } cases[] = {
        {run(true, true), engine::audio::kSilentBackEnd, true},
        {run(true, false, 200), engine::audio::kSilentBackEnd, false},
        {run(true, false, {}, 10), engine::audio::kSilentBackEnd, false},
        {run(false, false), engine::audio::kMixerBackEnd, false},
        {run(false, true), engine::audio::kMixerBackEnd, true},
    };
    for (const auto& c : cases) {
        const engine::audio::AudioSettings audio = AudioSettingsFor(c.options);
        EXPECT_EQ(audio.backEnd, c.backEnd);
        EXPECT_EQ(audio.playsKept > 0, c.keepsPlays)
            << "control " << c.options.control << ", headless " << c.options.headless;
    }
}

}  // namespace
}  // namespace app
