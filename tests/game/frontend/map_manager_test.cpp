// The map and mission selection screen over the menu's navigator: the mission arrows and
// the n/m label, the lock on the start button, survival texts, the group highlight, the map
// arrows decided when the screen opens, and a change of map rebuilding the group buttons.

#include "game/frontend/map_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/campaign/event_handler_maps.h"
#include "game/frontend/mission_group_controller.h"
#include "game/frontend/screen_manager.h"
#include "game/frontend/ui_manager.h"
#include "game/state/global_value.h"
#include "tests/support/menu_device.h"
#include "tests/support/sample_campaign.h"

namespace {

using game::GlobalValue;

// Fixture with a small campaign whose maps differ in their number of groups, so that button counts
// and map arrows have something to tell apart.
class MapManagerTest : public testing::Test, protected testing_support::MenuDevice {
protected:
    // Shapes the campaign before any test starts the menu. FillCampaign gives three maps of three
    // groups with five missions each, and the lines after it cut that down: map 0 keeps three
    // groups, map 1 has two and map 2 has none.
    MapManagerTest() {
        // Map 0: a story group of five missions, one of three, a survival group; map 1: two
        // groups; map 2: none.
        testing_support::FillCampaign(assets.campaign, 3, 3, 5);
        auto& maps = assets.campaign.maps;
        // Three missions instead of five make the label read "1/3", which cannot be mistaken for
        // group 0's "1/5".
        maps[0].missionGroups[1].missions.resize(3);
        maps[0].missionGroups[2].modeType = game::Mode::Survival;
        maps[1].missionGroups.pop_back();
        maps[2].missionGroups.clear();
    }

    // A first start, then the map screen straight from the main menu with the navigator
    // on `map`.
    game::MapManager& Open(int map = 0) {
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        // The map is chosen before InitMaps() because the screen settles its map arrows while it
        // opens.
        Navigator().SelectMap(map);
        game::UIManager::Instance().InitMaps();
        RunFrames(1);
        auto screen = engine::FindObjectOfType<game::MapManager>();
        // EXPECT is used since ASSERT works only in functions that return void.
        EXPECT_TRUE(screen);
        return *screen;
    }
    game::EventHandlerMaps& Navigator() { return game::EventHandlerMaps::Instance(); }
    static bool Interactable(const engine::Ref<engine::ui::Button>& button) {
        return button->interactable();
    }
    // Looks for indexes 0 to 4, more than the three groups a map has here, so a surplus button
    // with a higher index is counted. Two buttons of the same name count once, which is why the
    // rebuild test also counts the controllers.
    int GroupButtons() {
        int n = 0;
        for (int i = 0; i < 5; ++i) {
            n += Shows("MissionGroupButton" + std::to_string(i)) ? 1 : 0;
        }
        return n;
    }
    // The child of the active object `name` is shown.
    static bool ChildShows(const std::string& name, std::string_view child) {
        const auto object = engine::GameObject::Find(name);
        // An object that is not found and a child that is missing both give false, the same answer
        // as a hidden child.
        const engine::Transform* found = object ? object->transform().Find(child) : nullptr;
        return found && found->gameObject().activeSelf();
    }
    // Also false when the button itself is missing, so a negative check means something only next
    // to GroupButtons().
    static bool Highlighted(int group) {
        return ChildShows("MissionGroupButton" + std::to_string(group), "selectedImage");
    }
};

// Walks through the five missions of group 0 with the arrows. Only mission 1 is unlocked, so the
// start button is on at "1/5" and off at every other stop, while the arrows still reach the locked
// missions.
TEST_F(MapManagerTest, MissionArrowsLabelAndTheLockedStartButton) {
    game::MapManager& screen = Open();
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::MissionGroups);
    EXPECT_TRUE(Shows("MissionDetail"));
    EXPECT_FALSE(Shows("ModeDetail"));
    const struct {
        const char* click;  // before the check; none for the screen as it opens
        const char* label;
        bool back, next, start;
        const char* header;
    } steps[] = {
        {nullptr, "1/5", false, true, true, "Level 1"},  // the only unlocked mission
        {"btnLevelNext", "2/5", true, true, false, "Level 2"},
        {"btnLevelBack", "1/5", false, true, true, "Level 1"},
        {"btnLevelNext", "2/5", true, true, false, "Level 2"},
        {"btnLevelNext", "3/5", true, true, false, "Level 3"},
        {"btnLevelNext", "4/5", true, true, false, "Level 4"},
        {"btnLevelNext", "5/5", true, false, false, "Level 5"},
    };
    // All rows act on the same screen and each click starts from where the row before it ended, so
    // their order matters. One step back after "2/5" shows that returning to mission 1 turns the
    // start button on again.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.click) {
            ASSERT_TRUE(Click(step.click));
            RunFrames(1);
        }
        EXPECT_EQ(screen.LevelNumberText->text(), step.label);
        EXPECT_EQ(screen.txtMissionHeader->text(), step.header);
        EXPECT_EQ(Interactable(screen.btnLevelBack), step.back);
        EXPECT_EQ(Interactable(screen.btnLevelNext), step.next);
        EXPECT_EQ(Interactable(screen.btnStart), step.start);
    }
    // The next arrow at the last mission changes nothing.
    screen.NextMission();
    EXPECT_EQ(screen.LevelNumberText->text(), "5/5");
    // Ids count from 0 while the label counts from 1, so "5/5" is the mission with Id 4.
    EXPECT_EQ(Navigator().ActiveMission()->Id, 4);
}

// Goes from group 0 to group 1 and then to the survival group on one open screen, checking at each
// change that the highlight moves and does not stay behind on the old button.
TEST_F(MapManagerTest, GroupButtonsHighlightAndSurvivalShowsItsOwnTexts) {
    game::MapManager& screen = Open();
    EXPECT_EQ(GroupButtons(), 3);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(engine::GameObject::Find("MissionGroupButton1")
                  ->GetComponentInChildren<engine::ui::Text>()
                  ->text(),
              "Group 1");

    ASSERT_TRUE(Click("MissionGroupButton1"));
    RunFrames(1);
    EXPECT_EQ(Navigator().ActiveMissionGroup()->Id, 1);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(screen.LevelNumberText->text(), "1/3");
    EXPECT_FALSE(Interactable(screen.btnStart)) << "group 1's first mission is locked";

    ASSERT_TRUE(Click("MissionGroupButton2"));
    RunFrames(1);
    EXPECT_TRUE(Highlighted(2));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_TRUE(Shows("ModeDetail"));
    EXPECT_FALSE(Shows("MissionDetail"));
    // The spaces at both ends belong to the expected texts, which are compared exactly.
    EXPECT_EQ(screen.txtmodeObjective->text(), " Survival Mode ");
    EXPECT_EQ(screen.txtmodeDescription->text(), " You have to kill each Animal to earn Coins ");
    EXPECT_EQ(screen.txtSurvivalCoins->text(), "50 Coins per Kill");
    // The survival group still holds five missions, so a label refreshed for it would read "1/5".
    EXPECT_EQ(screen.LevelNumberText->text(), "1/3") << "keeps the story group's text";
    // Group 1 left the button disabled, so entering the survival group has to turn it back on.
    EXPECT_TRUE(Interactable(screen.btnStart));

    // The active group's own button: the navigator stops at once.
    ASSERT_TRUE(Click("MissionGroupButton2"));
    RunFrames(1);
    EXPECT_TRUE(Highlighted(2));
    EXPECT_EQ(GroupButtons(), 3);
}

TEST_F(MapManagerTest, ASurvivalGroupTellsWhatAKillEarns) {
    assets.economy.mission.survivalKillGold = 65;
    game::MapManager& screen = Open();
    ASSERT_TRUE(Click("MissionGroupButton2"));
    RunFrames(1);
    EXPECT_EQ(screen.txtSurvivalCoins->text(), "65 Coins per Kill");
}

// Here the group is chosen before the screen exists. The screen cannot have heard of the change
// and must read the active group itself as it opens.
TEST_F(MapManagerTest, OpensWithTheStartButtonAndDetailsOfTheNavigatorsGroup) {
    const struct {
        int group;
        bool survival, start;
    } cases[] = {{1, false, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Restart();
        GlobalValue::SetPrivacypoilcy(1);
        StartMenu();
        Navigator().ChangeMissionGroup(c.group);
        game::UIManager::Instance().InitMaps();
        RunFrames(1);
        const auto screen = engine::FindObjectOfType<game::MapManager>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(Shows("ModeDetail"), c.survival);
        EXPECT_EQ(Shows("MissionDetail"), !c.survival);
        EXPECT_EQ(Interactable(screen->btnStart), c.start);
        EXPECT_TRUE(Highlighted(c.group));
    }
}

TEST_F(MapManagerTest, NothingOnALockedMapStartsNotEvenItsSurvivalGroup) {
    // Map 1: a story group whose first mission is open, then a survival group.
    assets.campaign.maps[1].missionGroups[1].modeType = game::Mode::Survival;
    const struct {
        const char* what;
        bool mapUnlocked;
        int group;
        bool start;
    } cases[] = {
        {"a locked map's open mission", false, 0, false},
        {"a locked map's survival group", false, 1, false},
        {"the mission once the map is unlocked", true, 0, true},
        {"the survival group once the map is unlocked", true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        game::MapManager& screen = Open();
        game::Maps& map = assets.campaign.maps[1];
        map.unlock = c.mapUnlocked;
        map.missionGroups[0].missions[0].unlock = true;
        ASSERT_TRUE(Click("btnMapNext"));
        RunFrames(1);
        if (c.group != 0) {
            ASSERT_TRUE(Click("MissionGroupButton" + std::to_string(c.group)));
            RunFrames(1);
        }
        ASSERT_EQ(Navigator().ActiveMap(), &map);
        ASSERT_EQ(Navigator().ActiveMissionGroup()->Id, c.group);
        EXPECT_EQ(Interactable(screen.btnStart), c.start);
        EXPECT_EQ(Click("btnStart"), c.start);
    }
}

// Both arrows share one condition, whether a next map with groups exists. On map 0 the back arrow
// is therefore on although no map comes before it, and on map 1 of the second case it is off
// although map 0 does.
TEST_F(MapManagerTest, MapArrowsAreDecidedWhenTheScreenOpens) {
    const struct {
        const char* name;
        int map;
        std::function<void(game::MapsData&)> shape;
        bool arrows;
    } cases[] = {
        {"a next map with groups", 0, [](game::MapsData&) {}, true},
        {"the next map has no groups", 1, [](game::MapsData&) {}, false},
        {"the last map", 1, [](game::MapsData& c) { c.maps.pop_back(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Replaces the constructor's campaign with three maps of two groups, so every case can
        // expect two buttons. Map 2 is then emptied, and the last case drops it altogether, which
        // leaves map 1 as the last one.
        testing_support::FillCampaign(assets.campaign, 3, 2, 2);
        assets.campaign.maps[2].missionGroups.clear();
        // Runs after the common setup and before Open(), so the screen sees the finished shape
        // when it decides on its arrows.
        c.shape(assets.campaign);
        game::MapManager& screen = Open(c.map);
        EXPECT_EQ(Interactable(screen.btnMapBack), c.arrows);
        EXPECT_EQ(Interactable(screen.btnMapNext), c.arrows);
        EXPECT_EQ(screen.MapSelect->text(), "Map " + std::to_string(c.map));
        EXPECT_EQ(GroupButtons(), 2) << "the rest of the screen works";
        ASSERT_TRUE(Click("MissionGroupButton1"));
        EXPECT_EQ(Navigator().ActiveMissionGroup()->Id, 1);
    }
}

// Goes from map 0 to map 1 through the list and back with the arrow. The group count changes from
// 3 to 2 to 3, so leftover and missing buttons both show.
TEST_F(MapManagerTest, ChoosingAMapRebuildsOnlyItsGroupButtons) {
    game::MapManager& screen = Open();
    // Unlocked with the map screen already open but before the list is, so the list has to offer
    // it. Map 2 stays locked for comparison.
    assets.campaign.maps[1].unlock = true;
    ASSERT_TRUE(Click("btnMapList"));
    RunFrames(1);
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::MapSelection);
    EXPECT_TRUE(Shows("MapButton0"));
    EXPECT_FALSE(ChildShows("MapButton0", "lockImage"));
    EXPECT_FALSE(
        engine::GameObject::Find("MapButton2")->GetComponent<engine::ui::Button>()->interactable())
        << "a locked map";
    EXPECT_TRUE(ChildShows("MapButton2", "lockImage"));

    // Capturing starts just before the click, so the "1" looked for below was logged by the change
    // of map and not while the screens were opening.
    engine::LogCapture log;
    ASSERT_TRUE(Click("MapButton1"));
    RunFrames(1);
    EXPECT_EQ(game::ScreenManager::Instance().screens, game::Screens::MissionGroups);
    EXPECT_FALSE(Shows("winMaps"));
    EXPECT_EQ(screen.MapSelect->text(), "Map 1");
    EXPECT_EQ(GroupButtons(), 2);
    EXPECT_EQ(screen.obj.size(), 2u);
    // Map 0's old buttons have the same names as map 1's new ones, so the name count above would
    // miss a leftover. Counting controllers finds it.
    EXPECT_EQ(engine::FindObjectsOfType<game::MissionGroupController>().size(), 2u);
    EXPECT_TRUE(Highlighted(0));
    const auto texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end()) << "the map's index";

    // The arrow back to map 0: its three buttons again, and no more.
    ASSERT_TRUE(Click("btnMapBack"));
    RunFrames(1);
    EXPECT_EQ(GroupButtons(), 3);
    EXPECT_EQ(engine::FindObjectsOfType<game::MissionGroupController>().size(), 3u);
}

// The last two navigator calls have no expectation after them. They change the mission and then
// the map once the screen is gone, and a listener it had left behind would be called for a
// destroyed object.
TEST_F(MapManagerTest, StartLeavesThroughTheLoadingWindowAndTheScreenLetsGoOfTheNavigator) {
    Open();
    ASSERT_TRUE(Click("btnStart"));
    RunFrames(1);
    EXPECT_FALSE(engine::FindObjectOfType<game::MapManager>());
    EXPECT_TRUE(Shows("winLoading(Clone)"));
    // A closed screen hears no more of the navigator.
    Navigator().NextMission();
    Navigator().SelectMap(1);
}

}  // namespace
