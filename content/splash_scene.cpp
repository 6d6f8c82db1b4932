/*
 * Builds the splash screen from stacked widgets around the screen's centre and gives the progress
 * slider to the Splash component on the same screen object.
 */
#include "content/splash_scene.h"

#include "content/menu_widgets.h"
#include "engine/core/game_object.h"
#include "game/frontend/splash.h"

namespace content {

void BuildSplash() {
    namespace ui = engine::ui;
    using namespace widgets;
    engine::GameObject& screen = Screen("Splash", 0);
    game::Splash& splash = screen.AddComponent<game::Splash>();
    Backdrop("Background", screen, {0.05f, 0.06f, 0.05f, 1.0f});
    Label("Title", screen, {0.5f, 0.5f}, {0.0f, 120.0f}, {1400.0f, 200.0f}, "KESTROVA", 160);
    Label("Tagline", screen, {0.5f, 0.5f}, {0.0f, -20.0f}, {1400.0f, 70.0f}, "Hunt like the wild",
          48);
    splash.loadingSlider =
        Bar("loadingSlider", screen, {0.5f, 0.5f}, {0.0f, -200.0f}, {1000.0f, 40.0f}, 0.0f, 100.0f);
    // The bar only displays progress, so the player must not be able to drag it.
    splash.loadingSlider->SetInteractable(false);
}

}  // namespace content
