#pragma once
// A device running the game's menu scene as it ships (content::BuildMainMenu on
// the sample assets), with the UI module, the silent audio module and the
// game's generated sounds, so front-end tests press the real buttons and hear
// the real clicks. Restart() ends the run and starts it again on the same data
// folder, as a restarted application would (no quit callbacks).

#include <string_view>
#include <vector>

#include "engine/audio/audio_module.h"
#include "engine/ui/ui_module.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_menu.h"

namespace testing_support {

class MenuDevice {
public:
    explicit MenuDevice(glm::vec2 screen = {1280.0f, 720.0f});

    // Loads "MainMenu" and runs the frames until its main menu has started.
    void StartMenu();
    void Restart();
    void RunFrames(int count) { world.engine().RunFrames(count); }

    // Presses the active button of that name as a player would: only when it
    // can be reached (not covered, interactable). False when it cannot.
    bool Click(std::string_view name);
    // The active object of that name is there.
    bool Shows(std::string_view name) const;

    engine::ui::UiModule& ui();
    engine::audio::AudioModule& audio();
    // The clips started since the last call, by clip name.
    std::vector<engine::audio::PlayedSound> TakeSounds() { return audio().TakePlays(); }

    SampleAssets assets;
    GameWorld world;

private:
    void Install();
    glm::vec2 m_screen;
};

}  // namespace testing_support
