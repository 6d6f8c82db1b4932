// Every text the game shows, screen by screen as a player meets them in the shipped game (the
// splash, the main menu with its privacy notice and exit dialog, the animal selection's three
// tabs under the top panel, settings, the map screen's missions, survival and map list, the
// loading window, the briefing, the HUD, the spawn-by-ID panel, pause, success with its advert
// and the toast of its reward, failure), on 16:9, 4:3 and 20:9 screens, for a first start and
// for a player with nine-digit balances, and in the pseudo-language (every text longer, as a
// translation's would be) at 1280x720 and 1920x1080: each active text with something to say
// draws glyphs, and all its lines fit its box at the size it is drawn at. A text too big for its
// box still shows its first line, so only measuring finds it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/gameplay_scene_name.h"
#include "content/menu_windows.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/gameplay/game_play.h"
#include "game/gameplay/player_health_system.h"
#include "game/state/characters_data.h"
#include "game/state/global_value.h"
#include "packages/creature_ai/creature_ai.h"
#include "tests/support/game_world.h"

namespace {

namespace ui = engine::ui;

struct Case {
    const char* name;
    glm::vec2 screen;
    bool veteran;                 // balances and kills of a long-played game
    const char* language = "en";  // "pseudo": every text longer, as a translation's would be
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The largest balance a mission's payout cannot push past what the wallets hold.
constexpr int kRichBalance = 999'999'999;

class ScreenTexts : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        StartGame();
        if (GetParam().veteran) {
            // The first start sets the player up; the next one finds the saved-up wallets.
            engine::SceneManager::LoadScene(content::FirstScene());
            ASSERT_TRUE(RunUntilScene("MainMenu"));
            world.Restart();
            world.prefs().SetInt(game::GlobalValue::TotalCoinsString, kRichBalance);
            world.prefs().SetInt(game::GlobalValue::TotalDiamondsString, kRichBalance);
            world.prefs().SetInt(game::GlobalValue::totalKill, kRichBalance);
            StartGame();
        }
    }

    void StartGame() {
        ui::UiSettings settings;
        settings.screenSize = GetParam().screen;
        module = &ui::UiModule::Install(settings);
        ASSERT_EQ(content::Install(GetParam().language), std::nullopt);
    }

    void Frames(int count) { world.engine().RunFrames(count); }

    bool RunUntilScene(const std::string& scene) {
        for (int frame = 0; frame < 240 && engine::SceneManager::activeSceneName() != scene;
             ++frame) {
            Frames(1);
        }
        Frames(3);  // the scene's own start
        return engine::SceneManager::activeSceneName() == scene;
    }

    // Presses the one active button named `name` (a name matches with or without the
    // "(Clone)" of a copy), as a player would: only when nothing covers it.
    testing::AssertionResult Press(const std::string& name) {
        std::vector<engine::Ref<ui::Button>> found;
        for (const auto& button : engine::FindObjectsOfType<ui::Button>()) {
            const std::string& own = button->gameObject().name();
            if (own == name || own == name + "(Clone)") {
                found.push_back(button);
            }
        }
        if (found.size() != 1) {
            return testing::AssertionFailure() << found.size() << " active buttons " << name;
        }
        if (!module->eventSystem().Reachable(*found[0])) {
            return testing::AssertionFailure() << name << " is covered";
        }
        if (!found[0]->Press()) {
            return testing::AssertionFailure() << name << " is not interactable";
        }
        Frames(2);
        return testing::AssertionSuccess();
    }

    // Every text on the screen now, which shows the objects named in `shown`.
    void ExpectEveryTextDrawnInItsBox(const std::string& screen,
                                      std::initializer_list<std::string> shown) {
        SCOPED_TRACE(screen);
        for (const std::string& name : shown) {
            EXPECT_TRUE(engine::GameObject::Find(name) ||
                        engine::GameObject::Find(name + "(Clone)"))
                << name << " is not shown";
        }
        module->BuildDrawList();
        const ui::Font& font = module->font();
        for (const auto& text : engine::FindObjectsOfType<ui::Text>()) {
            if (text->text().find_first_not_of(" \n") == std::string::npos) {
                continue;
            }
            SCOPED_TRACE(text->gameObject().Path() + " \"" + text->text() + "\"");
            EXPECT_GT(text->quadCount(), 0u) << "draws nothing";
            const ui::Rect box = text->rectTransform().rect();
            EXPECT_LE(text->preferredHeight(), box.size.y + 0.5f)
                << "its lines are taller than its box of " << box.size.y;
            // At the size it is drawn at: one that shrinks to fit is measured shrunk.
            const auto size = static_cast<float>(text->fittedFontSize());
            for (const std::string& line : text->VisibleLines()) {
                EXPECT_LE(font.MeasureWidth(line, size), box.size.x + 0.5f)
                    << "\"" << line << "\" is wider than its box of " << box.size.x;
            }
        }
    }

    std::string ShownAnimal() const {
        const auto name =
            engine::GameObject::Find("winCusomization")->transform().Find("txtPlayerName");
        return name ? name->gameObject().GetComponent<ui::Text>()->text() : "";
    }

    std::string WidestAnimalName() const {
        std::string widest;
        for (const game::Characters& animal : content::Catalogue().characters) {
            if (module->font().MeasureWidth(animal.name, 60) >
                module->font().MeasureWidth(widest, 60)) {
                widest = animal.name;
            }
        }
        return widest;
    }

    testing_support::GameWorld world;
    ui::UiModule* module = nullptr;
};

TEST_P(ScreenTexts, EveryTextOfEveryScreenDrawsAndFitsItsBox) {
    engine::SceneManager::LoadScene(content::FirstScene());
    Frames(1);
    ExpectEveryTextDrawnInItsBox("splash", {"Splash"});
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    ExpectEveryTextDrawnInItsBox("privacy notice", {"MainMenu", "Privacypolicy"});
    ASSERT_TRUE(Press("btnAccept"));
    ExpectEveryTextDrawnInItsBox("main menu", {"MainMenu"});
    ASSERT_TRUE(Press("btnExit"));
    ExpectEveryTextDrawnInItsBox("exit dialog", {"winExit"});
    ASSERT_TRUE(Press("btnNo"));

    ASSERT_TRUE(Press("btnPlay"));
    ExpectEveryTextDrawnInItsBox("animal selection", {"winTopPanel", "winCusomization"});
    ASSERT_TRUE(Press("btnRight"));
    ExpectEveryTextDrawnInItsBox("an animal to buy", {"btnBuyWithCoins", "btnBuyWithDiamonds"});
    const bool veteran = GetParam().veteran;
    if (veteran) {
        // The veteran buys the animal with the widest name and hunts with it.
        const auto widest = WidestAnimalName();
        for (int turn = 0; turn < 10 && ShownAnimal() != widest; ++turn) {
            ASSERT_TRUE(Press("btnRight"));
        }
        ASSERT_EQ(ShownAnimal(), widest);
        ASSERT_TRUE(Press("btnBuyWithCoins"));
        ExpectEveryTextDrawnInItsBox("a bought animal", {"winTopPanel", "winCusomization"});
    } else {
        ASSERT_TRUE(Press("btnLeft"));
    }
    ASSERT_TRUE(Press("btnTab1"));
    ExpectEveryTextDrawnInItsBox("attributes", {"winTopPanel", "winAttribute"});
    ASSERT_TRUE(Press("btnTab2"));
    ASSERT_TRUE(Press("SkillButton0"));
    if (veteran) {
        ASSERT_TRUE(Press("btnBuySkill"));
    }
    ExpectEveryTextDrawnInItsBox("skills", {"winTopPanel", "winSkills"});
    ASSERT_TRUE(Press("btnTab0"));
    ASSERT_TRUE(Press("btnSettings"));
    ExpectEveryTextDrawnInItsBox("settings", {"winSettings"});
    ASSERT_TRUE(Press("btnBack"));  // the top panel's lies under the settings window

    ASSERT_TRUE(Press("btnMaps"));
    ExpectEveryTextDrawnInItsBox("a mission", {"MapManager", "MissionDetail"});
    ASSERT_TRUE(Press("btnMapNext"));
    ASSERT_TRUE(Press("MissionGroupButton2"));
    ExpectEveryTextDrawnInItsBox("survival", {"MapManager", "ModeDetail"});
    ASSERT_TRUE(Press("btnMapList"));
    ExpectEveryTextDrawnInItsBox("map list", {"MapManager", "winMaps"});
    ASSERT_TRUE(Press("MapButton0"));
    ASSERT_TRUE(Press("btnStart"));
    ExpectEveryTextDrawnInItsBox("loading", {"winLoading"});

    ASSERT_TRUE(RunUntilScene(content::kGameplayScene));
    ExpectEveryTextDrawnInItsBox("briefing", {"DailogCanvas", "winTopGamePlay"});
    ASSERT_TRUE(Press("btnCloseBriefing"));
    ExpectEveryTextDrawnInItsBox("the hunt", {"winTopGamePlay", "SkillBar"});
    {
        // The developer's spawn-by-ID panel, which the spawner's content can switch on.
        const engine::GameObject* resource = engine::Resources::Load("Vorn UI");
        ASSERT_NE(resource, nullptr);
        engine::GameObject& panel = engine::Instantiate(*resource);
        Frames(1);
        ExpectEveryTextDrawnInItsBox("spawn-by-ID panel", {"Vorn UI(Clone)"});
        engine::Destroy(panel);
        Frames(1);
    }
    if (veteran) {
        // The bought skill's slot counts its cool-down down once its bonus is over.
        ASSERT_TRUE(Press("SkillSlot0"));
        Frames(static_cast<int>(content::Skills()[0].activeTime * 60.0f) + 10);
        ExpectEveryTextDrawnInItsBox("a skill cooling down", {"SkillBar"});
    }
    ASSERT_TRUE(Press("btnPause"));
    ExpectEveryTextDrawnInItsBox("pause", {"winPause"});
    ASSERT_TRUE(Press("btnResume"));

    game::GamePlay& mission = game::GamePlay::Instance();
    for (const auto& creature : engine::FindObjectsOfType<creature_ai::CreatureAI>()) {
        creature->Damage(creature->CurrentHealth, &mission.player->transform(), 400.0f, false);
    }
    Frames(4 * 60);  // the win shows 3 s after the last kill
    ExpectEveryTextDrawnInItsBox("mission complete", {"winLevelUp"});
    ASSERT_TRUE(Press("btnDouble"));
    Frames(30);
    ExpectEveryTextDrawnInItsBox("advert", {"AdvertOverlay"});
    // The advert pays, and a toast says what it paid.
    for (int frame = 0; frame < 4 * 60 && !engine::GameObject::Find("Toast"); ++frame) {
        Frames(1);
    }
    ExpectEveryTextDrawnInItsBox("toast", {"Toast"});
    Frames(4 * 60);

    ASSERT_TRUE(Press("btnRetart"));
    ASSERT_TRUE(RunUntilScene(content::kGameplayScene));
    ASSERT_TRUE(Press("btnCloseBriefing"));
    game::GamePlay::Instance().player->GetComponent<game::PlayerHealthSystem>()->DamagePlayer(
        1'000'000);
    Frames(4 * 60);
    ExpectEveryTextDrawnInItsBox("mission failed", {"winLevelFailed"});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTexts,
    testing::Values(Case{"Wide", {1280.0f, 720.0f}, false},
                    Case{"Tablet", {1024.0f, 768.0f}, false},
                    Case{"Phone", {2400.0f, 1080.0f}, false},
                    Case{"WideVeteran", {1280.0f, 720.0f}, true},
                    Case{"TabletVeteran", {1024.0f, 768.0f}, true},
                    Case{"PhoneVeteran", {2400.0f, 1080.0f}, true},
                    Case{"WidePseudo", {1280.0f, 720.0f}, false, "pseudo"},
                    Case{"FullHdPseudo", {1920.0f, 1080.0f}, false, "pseudo"},
                    Case{"WideVeteranPseudo", {1280.0f, 720.0f}, true, "pseudo"},
                    Case{"FullHdVeteranPseudo", {1920.0f, 1080.0f}, true, "pseudo"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
