#pragma once
// The animal selection screen as far as the menu's flow needs it today: it
// records itself in the screen registry, starts a mission through the loading
// window and opens the settings window, closing itself and the top panel.
// Browsing, buying and the tabs come with the screen's own content.

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/state/singleton.h"

namespace game {

class CharacterSelection : public Singleton<CharacterSelection> {
public:
    engine::Ref<engine::ui::Button> btnPlay;
    engine::Ref<engine::ui::Button> btnSettings;
    engine::Ref<engine::GameObject> winSettings;  // the settings window's template

    void OnPlayClick();
    void OnSettingsClick();
    void Dispose();

protected:
    void OnEnable() override;
    void Start() override;  // binds its buttons
};

}  // namespace game
