// How a run is set up from its command line.
#include "app/launcher.h"

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace app {
namespace {

using engine::audio::AudioBackEndKind;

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
        AudioBackEndKind backEnd;
        bool keepsPlays;
    } cases[] = {
        {run(true, true), AudioBackEndKind::Silent, true},
        {run(true, false, 200), AudioBackEndKind::Silent, false},
        {run(true, false, {}, 10), AudioBackEndKind::Silent, false},
        {run(false, false), AudioBackEndKind::Mixer, false},
        {run(false, true), AudioBackEndKind::Mixer, true},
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
