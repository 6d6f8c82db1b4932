// The menu's windows and the splash screen as laid out with the UI's real font on 16:9, 4:3
// and 20:9 screens: every text fits its box, every widget stays on the screen, every button
// can be reached, and no text is drawn smaller than 16 pixels.

#include "content/menu_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/game_content.h"
#include "content/splash_scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/state/characters_data.h"
#include "tests/support/game_world.h"

namespace {

namespace ui = engine::ui;

// Measured in real screen pixels, after the canvas has scaled the font, not in the units of the
// layout.
constexpr float kSmallestTextPixels = 16.0f;

// The longest texts the labels can be given.
void FillWorstCase(engine::GameObject& window) {
    // Length is counted in bytes, and the first of several equally long names is kept.
    std::string longestName;
    for (const game::Characters& animal : content::Catalogue().characters) {
        if (animal.name.size() > longestName.size()) {
            longestName = animal.name;
        }
    }
    // Passing true takes in labels on inactive objects. The hidden tabs need this, because they
    // are filled here before they are opened for measuring.
    for (const auto& text : window.GetComponentsInChildren<ui::Text>(true)) {
        const std::string& name = text->gameObject().name();
        if (name == "CoinText" || name == "DiamondsText" || name == "txtCoins" ||
            name == "txtDiamonds") {
            // The largest 32-bit signed integer, with ten digits, so no balance held in an int is
            // longer.
            text->SetText("2147483647");
        } else if (name == "txtPlayerName") {
            text->SetText(longestName);
        } else if (name == "txtPriceCoins" || name == "txtPriceDiamonds" ||
                   name == "txtRewardCoins" || name == "txtRewardDiamonds") {
            text->SetText("999999");
        } else if (name == "txtLevelUpRequiredScore") {
            text->SetText("99999/99999");
        }
    }
}

// Uses only EXPECT checks, so one run reports every bad widget in a window. Its searches leave out
// inactive objects, and so whatever has to be measured must be shown before the call.
void ExpectLaidOutWell(engine::GameObject& window, glm::vec2 screen) {
    const float scale = ui::RequireRect(window).canvas()->scaleFactor();
    for (const auto& text : window.GetComponentsInChildren<ui::Text>()) {
        SCOPED_TRACE(text->gameObject().Path() + " \"" + text->text() + "\"");
        const ui::Rect box = text->rectTransform().rect();
        // The half unit of slack here and below absorbs rounding in the layout.
        EXPECT_LE(text->preferredHeight(), box.size.y + 0.5f);
        // Only text that may overflow is checked for width. Text that wraps turns extra width into
        // more lines, which the height check above catches.
        if (text->horizontalOverflow() == ui::HorizontalWrapMode::Overflow) {
            EXPECT_LE(text->preferredWidth(), box.size.x + 0.5f);
        }
        // Font size times canvas scale gives pixels: size 24 at a scale of two thirds is exactly
        // 16 and still passes.
        EXPECT_GE(static_cast<float>(text->fontSize()) * scale, kSmallestTextPixels);
    }
    for (const auto& rect : window.GetComponentsInChildren<ui::RectTransform>()) {
        const ui::Rect r = rect->screenRect();
        // Screen coordinates start at 0 in the minimum corner, so on a 1280 wide screen a right
        // edge at 1280.5 passes and one at 1281 does not.
        const bool inside = r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= screen.x + 0.5f &&
                            r.max().y <= screen.y + 0.5f;
        EXPECT_TRUE(inside) << rect->gameObject().Path() << " leaves the screen";
    }
    auto& events = ui::UiModule::Current()->eventSystem();
    for (const auto& button : window.GetComponentsInChildren<ui::Button>()) {
        // Catches a button that lies inside the screen but has another widget on top of it.
        EXPECT_TRUE(events.Reachable(*button)) << button->gameObject().Path() << " is covered";
    }
}

// Opens each menu window on each screen size in turn, with its longest texts, and measures every
// state it can show; the splash screen comes last.
TEST(MenuWindowsTest, EveryWindowFitsWideAndSquarerScreens) {
    // 16:9 at its smallest and usual sizes, 4:3 (tablets), and a 20:9 phone.
    for (const glm::vec2 screen :
         {glm::vec2{1280, 720}, glm::vec2{1920, 1080}, glm::vec2{1024, 768}, glm::vec2{2048, 1536},
          glm::vec2{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // Each size gets its own world and UI module. The screen size is set before the content is
        // installed and the windows are made, so they are laid out for that size from the start.
        testing_support::GameWorld world;
        ui::UiSettings settings;
        settings.screenSize = screen;
        ui::UiModule::Install(settings);
        ASSERT_EQ(content::Install(), std::nullopt);
        const content::MenuWindows& windows = content::MenuTemplates(content::Catalogue());
        for (const auto* window :
             {&windows.mainMenu, &windows.exitDialog, &windows.settings, &windows.topPanel,
              &windows.characterSelection, &windows.mapSelection, &windows.loading}) {
            // A copy is shown and changed, so the template keeps its own texts and active states.
            engine::GameObject& shown = engine::Instantiate(**window);
            SCOPED_TRACE(shown.name());
            FillWorstCase(shown);
            // Find gives null where there is no such notice, so the block is skipped for windows
            // without one.
            if (const auto privacy = engine::GameObject::Find("Privacypolicy")) {
                // The notice covers the menu until it is answered: each in turn.
                ExpectLaidOutWell(*privacy, screen);
                // Hidden once it has been measured; left open, it would make the menu's buttons
                // beneath it fail the reachability check.
                privacy->SetActive(false);
            }
            // Each quality marker stands in the same place; all are measured.
            for (int level = 0; level < 3; ++level) {
                if (const auto marker =
                        engine::GameObject::Find("selectedQuality" + std::to_string(level))) {
                    marker->SetActive(true);
                }
            }
            ExpectLaidOutWell(shown, screen);
            // The animal selection's tabs share one place: each is measured open.
            for (const char* tab : {"winAttribute", "winSkills"}) {
                if (const auto browser = engine::GameObject::Find("winCusomization")) {
                    // The tab that is open at first has to be closed, or it would cover the one
                    // about to be measured.
                    browser->SetActive(false);
                }
                // Null for windows that have no such tab, which are then not measured a second
                // time.
                if (engine::Transform* hidden = shown.transform().Find(tab)) {
                    SCOPED_TRACE(tab);
                    hidden->gameObject().SetActive(true);
                    ExpectLaidOutWell(shown, screen);
                    // Closed again so that the next tab is measured alone in the shared place.
                    hidden->gameObject().SetActive(false);
                }
            }
            engine::Destroy(shown);
            // Destruction takes effect as the frame runs. Without it, the searches by name for the
            // next window could still find objects of this one.
            world.engine().RunFrame();
        }
        content::BuildSplash();
        const auto splash = engine::GameObject::Find("Splash");
        ASSERT_TRUE(splash);
        ExpectLaidOutWell(*splash, screen);
    }
}

}  // namespace
