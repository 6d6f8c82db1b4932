#pragma once
// The asynchronous scene load shared by the splash scene (Splash) and the
// loading window (Loading). Before its first frame the loader starts a routine
// that waits one frame, so the picture behind it is drawn at least once, loads
// nextSceneToLoad without activating it, moves the bar to progress x 100 each
// frame and allows activation in the first frame the load reaches 0.9. The new
// scene replaces the loader's own, which ends the routine with it. A scene the
// engine cannot load is reported by the engine; nothing else happens.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class SceneLoader : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> loadingSlider;  // 0..100
    std::string nextSceneToLoad = "MainMenu";

    engine::Routine LoadScene();

protected:
    SceneLoader() = default;
    SceneLoader(const SceneLoader&) = default;
    void Start() override;
    // The loading window notes the progress at which its load started.
    virtual bool logsStartProgress() const = 0;
    // The loaded scene waits for this too before it replaces the loader's.
    virtual bool readyToLeave() const { return true; }
};

}  // namespace game
