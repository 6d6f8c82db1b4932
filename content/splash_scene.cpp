#include "content/splash_scene.h"

#include "content/screen_builder.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "game/frontend/splash.h"

namespace content {

void BuildSplash() {
    const BuiltScreen screen = BuildScreen("splash", {nullptr, false});
    game::Splash& splash = screen.root().AddComponent<game::Splash>();
    splash.loadingSlider = screen.Get<engine::ui::Slider>("loadingSlider");
}

}  // namespace content
