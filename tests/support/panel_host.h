#pragma once
// A small menu for panel tests: a device (data folder, preference store,
// engine) with the UI module, the menu's GameManager (screen registry, both
// wallets, the profile holder on `profile`) and an overlay canvas on which
// Host() puts a copy of a tab template.

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/state/coin_manager.h"
#include "game/state/diamond_manager.h"
#include "game/state/player_data.h"
#include "tests/support/game_world.h"

namespace testing_support {

class PanelHost {
public:
    PanelHost();

    // A copy of `tab` on the canvas, active; its panel starts with the next frame.
    engine::GameObject& Host(const engine::GameObject& tab);
    void Frame(int count = 1) { world.engine().RunFrames(count); }

    game::CoinManager& coins() const { return *m_coins; }
    game::DiamondManager& diamonds() const { return *m_diamonds; }
    // The profile as its file holds it now.
    game::Player StoredProfile() const;

    GameWorld world;
    game::PlayerData profile;  // the holder's asset, starting from the shipped profile

private:
    engine::GameObject* m_canvas = nullptr;
    game::CoinManager* m_coins = nullptr;
    game::DiamondManager* m_diamonds = nullptr;
};

// A tab of a screen's template: a rectangle that fills the screen.
engine::GameObject& TabTemplate(const std::string& name);

// Clicks the button with the pointer at the centre of its rectangle, as a
// player would (a frame with the button held, one released): false when
// something else on screen took the click.
bool ClickWithPointer(PanelHost& host, const engine::ui::Button& button);

// The widget at `path` below `root` ("/"-separated child names); asserts in
// the test when it is missing.
engine::ui::Text& TextAt(const engine::GameObject& root, const std::string& path);
engine::ui::Button& ButtonAt(const engine::GameObject& root, const std::string& path);
engine::GameObject& ObjectAt(const engine::GameObject& root, const std::string& path);

}  // namespace testing_support
