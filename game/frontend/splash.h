#pragma once
// The splash scene's loader: loads the menu scene quietly behind the splash picture. At the
// first start it stays until the quality probe behind the picture has chosen a level.

#include "engine/core/ref.h"
#include "game/frontend/quality_probe.h"
#include "game/frontend/scene_loader.h"

namespace game {

class Splash final : public engine::ComponentOf<Splash, SceneLoader> {
public:
    engine::Ref<QualityProbe> qualityProbe;  // none: nothing to wait for

protected:
    bool logsStartProgress() const override { return false; }
    bool readyToLeave() const override { return !qualityProbe || qualityProbe->done(); }
};

}  // namespace game
