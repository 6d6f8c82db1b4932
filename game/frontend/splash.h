#pragma once
// The splash scene's loader: loads the menu scene quietly behind the splash picture.

#include "game/frontend/scene_loader.h"

namespace game {

class Splash final : public engine::ComponentOf<Splash, SceneLoader> {
protected:
    bool logsStartProgress() const override { return false; }
};

}  // namespace game
