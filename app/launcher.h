#pragma once
// Start-up and the run: data folder, lock, log file, preference store, engine, game content,
// first scene; then the headless loop, the control protocol or the autoplay bot. Returns the
// exit code: 0 after a quit, 1 when the game cannot start (with a message that says what to
// do) or the bot stalled, 3 after a quit when something could not be saved (the log and the
// quit reply say what).

#include <memory>

#include "engine/audio/audio_module.h"
#include "engine/render/render_module.h"

namespace engine {
class Engine;
}

namespace app {

struct CommandLine;

int Launch(const CommandLine& options);

// The renderer on `device`, drawing the game's models, terrain looks and UI.
std::unique_ptr<engine::render::RenderModule> GameRenderer(
    std::unique_ptr<engine::render::RenderDevice> device);

// Once the modules and the content are installed: the generated sounds and sprites, the stored
// quality (it counts from the first frame, not only once the settings window opens) and the
// first scene.
void BeginGame(engine::Engine& engine);

// The sound set-up of a run: headless runs never open the sound device (tests and bots run side
// by side), and only a control session, whose "sounds" reads it, keeps a record of the sounds
// played: kept in every run, it would grow through hours of play.
engine::audio::AudioSettings AudioSettingsFor(const CommandLine& options);

}  // namespace app
