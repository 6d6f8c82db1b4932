#pragma once
// A slot of the settings window's controls page: its click makes the window wait for the key
// (slot 0 or 1) or the gamepad button (slot 2) of the row's action.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/frontend/settings_manager.h"

namespace game {

class BindingSlot final : public engine::ComponentOf<BindingSlot> {
public:
    int row = 0;
    int slot = 0;
    engine::Ref<SettingsManager> window;

    void Click() {
        if (window) {
            window->Capture(row, slot);
        }
    }
};

}  // namespace game
