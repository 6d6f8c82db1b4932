#pragma once
// The game's own gameplay scene (content::BuildGameplay) on the sample assets and a
// small flat ground (every creature a grazer of default numbers, every animal the
// controller's defaults), registered after the sample menu in the game's build order:
// 0 "Splash" (empty), 1 "MainMenu", 2 "Gameplay". Every target's and animal's model
// is the scene's own template for it.

#include <memory>

#include "content/gameplay_scene.h"
#include "tests/support/sample_menu.h"

namespace testing_support {

struct SampleGameplay {
    explicit SampleGameplay(SampleAssets& assets);  // registers the three scenes
    std::unique_ptr<content::GameplayTemplates> templates;
    std::shared_ptr<engine::TerrainData> ground;  // 200 m square, flat at height 0
};

}  // namespace testing_support

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/popup_handler.h"
#include "packages/creature_ai/creature_ai.h"
#include "tests/support/game_world.h"

namespace testing_support {

// A device that has started the game (the first-run set-up is done) and can play
// missions of the sample campaign.
class MissionWorld {
public:
    MissionWorld();
    ~MissionWorld();

    // Loads the menu (first time only), selects the mission, loads the gameplay
    // scene and runs its first frame (the player and the briefing are there).
    void Play(int map, int group, int mission);
    void CloseBriefing();  // presses btnCloseBriefing: the targets spawn
    void Frames(int count);
    void Wait(float gameSeconds);  // frames until that much game time has passed

    game::GamePlay& gamePlay();
    std::vector<engine::Ref<creature_ai::CreatureAI>> Creatures();  // living ones
    void Kill(creature_ai::CreatureAI& creature);                   // lethal, by the player
    // The open window of that kind; null when none.
    game::PopupHandler* Window(game::PopupHandler::WindowType type);
    int OpenWindows();
    void Press(engine::ui::Button& button);  // and runs a frame
    // A creature (Zebra, Gazele or Hyena) at the middle of the ground, from the
    // scene's own templates.
    creature_ai::CreatureAI& SpawnExtra(game::Animaltype kind);

    SampleAssets assets;
    GameWorld world;
    SampleGameplay scenes{assets};

private:
    bool menuLoaded = false;
};

}  // namespace testing_support
