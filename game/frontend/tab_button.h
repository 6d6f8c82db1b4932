#pragma once
// A tab header of the animal selection screen: its click opens tab `tab` of
// the screen (0 customisation, 1 attributes, 2 skills).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/character_selection.h"

namespace game {

class TabButton final : public engine::ComponentOf<TabButton> {
public:
    int tab = 0;
    engine::Ref<CharacterSelection> screen;

    void Click() {
        if (screen) {
            screen->TopButtonsClick(tab);
        }
    }
};

}  // namespace game
