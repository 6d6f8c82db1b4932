#pragma once
// The loading window's loader: its content names the gameplay scene as the
// scene to load; it logs "Pro :" and the progress once the load has started.

#include "game/frontend/scene_loader.h"

namespace game {

class Loading final : public engine::ComponentOf<Loading, SceneLoader> {
public:
    void Dispose();  // closes the window; the scene change removes it anyway

protected:
    bool logsStartProgress() const override { return true; }
};

}  // namespace game
