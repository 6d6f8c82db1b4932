#include "game/campaign/event_handler_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/storage/json.h"
#include "game/campaign/mission_group_screen.h"
#include "game/campaign/progress_record.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_campaign.h"
#include "tests/support/sample_menu.h"

namespace {

using engine::storage::Json;
using game::EventHandlerMaps;
using game::GlobalValue;
using Ids = std::array<int, 3>;  // active map, group, mission

// Stands in for the map screen: records what the navigator asks of it.
class FakeScreen : public engine::ComponentOf<FakeScreen, game::MissionGroupScreen> {
public:
    // Reads the active mission at the moment of the call, so the recorded text also proves that
    // the navigator had already moved to the new mission when it asked the screen to play.
    void PlayButtonHandler() override {
        calls.push_back("play " + std::to_string(EventHandlerMaps::Instance().ActiveMission()->Id));
    }
    void SelectMissionGroup(int id) override { calls.push_back("select " + std::to_string(id)); }
    std::vector<std::string> calls;
};

class EventHandlerMapsTest : public testing::Test {
protected:
    // Loads the sample menu (2 maps, 2 groups, 3 missions) on a device that
    // already ran the first-run set-up; `shape` prepares the asset first.
    EventHandlerMaps& Open(const std::function<void(game::MapsData&)>& shape = {}) {
        // The asset is shaped before the scene loads, because the navigator chooses its position
        // while it is being created; a later change would not reach that choice.
        if (shape) {
            shape(assets.campaign);
        }
        GlobalValue::SetFirstRun(1);
        testing_support::RegisterSampleMenu(assets);
        engine::SceneManager::LoadScene("MainMenu");
        world.engine().RunFrame();
        return EventHandlerMaps::Instance();
    }

    // Subscribes to all three events with the address of the shared list as the key. Since they
    // write to one list, a test can compare the order across events and not just within one; a
    // null argument is written as "none".
    void Listen(EventHandlerMaps& nav) {
        nav.MapChanged.Add(&events, [this](game::Maps* m) {
            events.push_back("map " + (m ? std::to_string(m->Id) : std::string("none")));
        });
        nav.MissionGroupChanged.Add(&events, [this](game::MissionGroups* g) {
            events.push_back("group " + (g ? std::to_string(g->Id) : std::string("none")));
        });
        nav.MissionChanged.Add(&events, [this](game::Missions* m) {
            events.push_back("mission " + (m ? std::to_string(m->Id) : std::string("none")));
        });
    }

    // Follows all three pointers without a check, so it may be called only while a map, a group
    // and a mission are active.
    static Ids Active(const EventHandlerMaps& nav) {
        return {nav.ActiveMap()->Id, nav.ActiveMissionGroup()->Id, nav.ActiveMission()->Id};
    }
    // Reads the flags from the asset and not through the navigator, so it also shows groups that
    // were reselected without being active. The argument is an index into the map list.
    std::vector<bool> SelectedGroups(int map) const {
        std::vector<bool> selected;
        for (const auto& group : assets.campaign.maps[map].missionGroups) {
            selected.push_back(group.selected);
        }
        return selected;
    }

    testing_support::SampleAssets assets;
    testing_support::GameWorld world;
    std::vector<std::string> events;
};

// A survival group after the story groups of every map, as the campaign has them.
void AddSurvivalGroups(game::MapsData& campaign) {
    for (auto& map : campaign.maps) {
        game::MissionGroups survival = map.missionGroups.front();
        survival.Id = static_cast<int>(map.missionGroups.size());
        survival.modeType = game::Mode::Survival;
        map.missionGroups.push_back(survival);
    }
}

// Won as the game wins it: every mission, then the group.
void WinStory(game::Maps& map) {
    for (auto& group : map.missionGroups) {
        if (group.modeType == game::Mode::MissionMode) {
            for (auto& mission : group.missions) {
                mission.Completed = true;
            }
            group.Completed = true;
        }
    }
}

TEST_F(EventHandlerMapsTest, CreationChoosesTheFirstIncompleteMapGroupAndMission) {
    const auto won = [](game::MissionGroups& group, int upTo) {
        for (int k = 0; k <= upTo; ++k) {
            group.missions[k].Completed = true;
        }
    };
    const struct {
        const char* what;
        std::function<void(game::MapsData&)> shape;
        Ids expected;
        std::vector<bool> selectedGroupsOfMap0;
    } cases[] = {
        {"nothing won", [](game::MapsData&) {}, {0, 0, 0}, {false, false}},
        {"two missions won",
         [&](game::MapsData& c) { won(c.maps[0].missionGroups[0], 1); },
         {0, 0, 2},
         {false, false}},
        {"the first group's last mission won: group 0 is reselected, group 1 plays",
         [](game::MapsData& c) { c.maps[0].missionGroups[0].missions[2].Completed = true; },
         {0, 1, 0},
         {true, false}},
        {"every group of map 0 completed",
         [](game::MapsData& c) {
             for (auto& group : c.maps[0].missionGroups) {
                 group.Completed = true;
             }
         },
         {1, 0, 0},
         {false, false}},
        {"everything won: the last of each",
         [&](game::MapsData& c) {
             for (auto& map : c.maps) {
                 for (auto& group : map.missionGroups) {
                     group.Completed = true;
                     won(group, 2);
                 }
             }
         },
         {1, 1, 2},
         {true, false}},
        // Survival groups are never won: they hold neither the map nor the navigator.
        {"map 0's story won, its survival group not: map 1",
         [](game::MapsData& c) {
             AddSurvivalGroups(c);
             WinStory(c.maps[0]);
         },
         {1, 0, 0},
         {true, false, false}},
        {"every story won: the last story group of the last map, not its survival group",
         [](game::MapsData& c) {
             AddSurvivalGroups(c);
             WinStory(c.maps[0]);
             WinStory(c.maps[1]);
         },
         {1, 1, 2},
         {true, false, false}},
        {"a survival group before the story is passed over",
         [](game::MapsData& c) {
             auto& groups = c.maps[0].missionGroups;
             groups.insert(groups.begin(), groups.front());
             groups.front().modeType = game::Mode::Survival;
             for (int j = 0; j < static_cast<int>(groups.size()); ++j) {
                 groups[j].Id = j;
             }
         },
         {0, 1, 0},
         {true, false, false}},
        {"a map of survival groups only is complete",
         [](game::MapsData& c) {
             for (auto& group : c.maps[0].missionGroups) {
                 group.modeType = game::Mode::Survival;
             }
         },
         {1, 0, 0},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::SampleAssets fresh;
        assets.campaign.maps = fresh.campaign.maps;
        world.Restart();
        EventHandlerMaps& nav = Open(c.shape);
        EXPECT_EQ(Active(nav), c.expected);
        EXPECT_EQ(SelectedGroups(0), c.selectedGroupsOfMap0);
    }
}

TEST_F(EventHandlerMapsTest, CreationAppliesTheStoredRecord) {
    // A separate campaign of the same shape as the sample (2 maps, 2 groups, 3 missions) supplies
    // the record. The asset itself has none of this progress, so what the checks find can have
    // come only from the stored text.
    game::MapsData progressed;
    testing_support::FillCampaign(progressed, 2, 2, 3);
    progressed.maps[0].missionGroups[0].missions[0].Completed = true;
    progressed.maps[1].unlock = true;
    const std::string record =
        engine::storage::WriteSingleLineJson(game::BuildProgressRecord(progressed, ""));
    // Stored before Open, since the record is applied during creation. The log capture also starts
    // first, to catch the record being logged.
    GlobalValue::SetSaveMapData(record);
    engine::LogCapture log;

    EventHandlerMaps& nav = Open();

    EXPECT_EQ(nav.SavedLevelDataJson, record);
    EXPECT_TRUE(assets.campaign.maps[1].unlock);
    // Mission 0 is completed in the record, so the start moves on to mission 1. This shows that
    // the flags are applied before the position is chosen.
    EXPECT_EQ(Active(nav), (Ids{0, 0, 1}));
    EXPECT_TRUE(log.Contains(record));
}

TEST_F(EventHandlerMapsTest, ACorruptRecordIsKeptAsideAndTheAssetFlagsStay) {
    // The text breaks off inside a member name, after a readable "unlock":"true" for map 0.
    const std::string torn = R"({"Maps":[ {"unlock":"true", "selec)";
    GlobalValue::SetSaveMapData(torn);
    engine::LogCapture log;

    EventHandlerMaps& nav = Open([](game::MapsData& c) { c.maps[1].unlock = true; });

    EXPECT_TRUE(assets.campaign.maps[1].unlock);
    // Map 0 stays locked although the readable part of the record unlocks it: a record that fails
    // to parse is dropped whole, not applied up to the break.
    EXPECT_FALSE(assets.campaign.maps[0].unlock);
    EXPECT_EQ(Active(nav), (Ids{0, 0, 0}));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    const auto lines = log.Lines();
    // The failure is reported as one single error, and the check above requires it to be the first
    // line logged.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.level == engine::LogLevel::Error; }),
              1);
    EXPECT_FALSE(std::filesystem::exists(world.dataFolder() / "SaveMapData"));
    std::vector<std::string> kept;
    // The copy's name has a suffix the test cannot predict, so the folder is searched by prefix.
    // Collecting every match also catches a second copy, because the final comparison expects
    // exactly one.
    for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder())) {
        if (entry.path().filename().string().starts_with("SaveMapData.corrupt-")) {
            // Opened as binary so that the kept text is compared byte for byte, without line-end
            // conversion.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            kept.push_back(text.str());
        }
    }
    EXPECT_EQ(kept, std::vector<std::string>{torn});
}

TEST_F(EventHandlerMapsTest, ARecordReadWithRepairsIsKeptOnceWhenTheCampaignIsNextSaved) {
    game::MapsData progressed;
    testing_support::FillCampaign(progressed, 2, 2, 3);
    progressed.maps[0].missionGroups[0].missions[0].Completed = true;
    progressed.maps[1].unlock = true;
    Json record = game::BuildProgressRecord(progressed, "");
    record["Maps"][1].erase("unlock");
    record["Maps"][1]["Unlock"] = "true";
    const std::string damaged = engine::storage::WriteSingleLineJson(record);
    GlobalValue::SetSaveMapData(damaged);
    const auto copies = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder())) {
            if (entry.path().filename().string().starts_with("SaveMapData.before-repair-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                found.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
            }
        }
        return found;
    };
    engine::LogCapture log;

    EventHandlerMaps& nav = Open();

    EXPECT_TRUE(assets.campaign.maps[0].missionGroups[0].missions[0].Completed)
        << "the other flags apply";
    EXPECT_FALSE(assets.campaign.maps[1].unlock);
    EXPECT_EQ(Active(nav), (Ids{0, 0, 1}));
    EXPECT_TRUE(
        log.Contains(R"(SaveMapData: member "Maps[1].unlock" is missing; it reads as "false")"));
    EXPECT_TRUE(copies().empty()) << "only when the record is stored again";
    assets.campaign.SaveGame("");
    assets.campaign.SaveGame("");
    EXPECT_EQ(copies(), std::vector<std::string>{damaged});
}

TEST_F(EventHandlerMapsTest, ActivatingAMapAnnouncesMapThenGroupThenMission) {
    EventHandlerMaps& nav = Open();
    game::MissionGroups* groupBefore = nav.ActiveMissionGroup();
    Listen(nav);
    // Looks at the navigator from inside the map event. Both maps have a group with ID 0, so the
    // pointers are compared: at this point the group must still be the one of map 0. A listener to
    // this event therefore sees the new map with the old group.
    nav.MapChanged.Add(&groupBefore, [&](game::Maps*) {
        EXPECT_EQ(nav.ActiveMissionGroup(), groupBefore) << "the group follows after the map";
    });

    nav.SelectMap(1);

    EXPECT_EQ(events, (std::vector<std::string>{"map 1", "group 0", "mission 0"}));
    EXPECT_EQ(nav.ActiveMap(), &assets.campaign.maps[1]);
}

// Each case has a preparation, one step, and the events and position expected from that step
// alone. A step past either end must leave the position as it is and announce nothing.
TEST_F(EventHandlerMapsTest, StepsStopAtTheEndsWithoutAnnouncing) {
    const struct {
        const char* what;
        std::function<void(EventHandlerMaps&)> before;
        std::function<void(EventHandlerMaps&)> step;
        std::vector<std::string> events;
        Ids active;
    } cases[] = {
        {"next map",
         [](auto&) {},
         [](auto& n) { n.NextMap(); },
         {"map 1", "group 0", "mission 0"},
         {1, 0, 0}},
        {"next map at the last",
         [](auto& n) { n.SelectMap(1); },
         [](auto& n) { n.NextMap(); },
         {},
         {1, 0, 0}},
        {"previous map",
         [](auto& n) { n.SelectMap(1); },
         [](auto& n) { n.PreviousMap(); },
         {"map 0", "group 0", "mission 0"},
         {0, 0, 0}},
        {"previous map at the first",
         [](auto&) {},
         [](auto& n) { n.PreviousMap(); },
         {},
         {0, 0, 0}},
        {"next mission", [](auto&) {}, [](auto& n) { n.NextMission(); }, {"mission 1"}, {0, 0, 1}},
        {"next mission at the last",
         [](auto& n) { n.NextMission(), n.NextMission(); },
         [](auto& n) { n.NextMission(); },
         {},
         {0, 0, 2}},
        {"previous mission",
         [](auto& n) { n.NextMission(); },
         [](auto& n) { n.PreviousMission(); },
         {"mission 0"},
         {0, 0, 0}},
        {"previous mission at the first",
         [](auto&) {},
         [](auto& n) { n.PreviousMission(); },
         {},
         {0, 0, 0}},
    };
    EventHandlerMaps& nav = Open();
    Listen(nav);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One navigator serves all cases, so each begins by going back to map 0. This relies on
        // SelectMap returning to group 0 and mission 0 even when map 0 is already active, as it is
        // after the mission cases.
        nav.SelectMap(0);
        c.before(nav);
        // Drops the events of the reset and the preparation, leaving those of the step under test.
        events.clear();
        c.step(nav);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Active(nav), c.active);
    }
    // Some cases step onto mission 1, yet it stays locked; SelectMission, by contrast, unlocks the
    // mission it is given.
    EXPECT_FALSE(assets.campaign.maps[0].missionGroups[0].missions[1].unlock)
        << "stepping changes no flag";
}

TEST_F(EventHandlerMapsTest, ChangeMissionGroupSelectsAndRefreshesOnlyAnOpenScreen) {
    EventHandlerMaps& nav = Open();
    Listen(nav);

    nav.ChangeMissionGroup(1);  // no screen open: none is created
    EXPECT_TRUE(engine::FindObjectsOfType<game::MissionGroupScreen>().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"group 1", "mission 0"}));
    EXPECT_EQ(SelectedGroups(0), (std::vector<bool>{false, true}));

    FakeScreen& screen = engine::GameObject::Create("MapManager").AddComponent<FakeScreen>();
    events.clear();
    nav.ChangeMissionGroup(1);  // the active group: nothing at all
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(screen.calls.empty());

    // With mission 0 won, going back to group 0 has to resume at mission 1, so the expected events
    // differ from a plain return to the start.
    assets.campaign.maps[0].missionGroups[0].missions[0].Completed = true;
    nav.ChangeMissionGroup(0);
    EXPECT_EQ(events, (std::vector<std::string>{"group 0", "mission 1"}));
    EXPECT_EQ(SelectedGroups(0), (std::vector<bool>{true, false}));
    // The screen is asked to play first and to select the group second, and by the first call
    // mission 1 is already active.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"play 1", "select 0"}));
}

TEST_F(EventHandlerMapsTest, SelectMissionAnnouncesBeforeItUnlocks) {
    EventHandlerMaps& nav = Open();
    game::Missions& third = assets.campaign.maps[0].missionGroups[0].missions[2];
    std::vector<bool> unlockSeen;
    // Copies the flag when the event arrives. Keeping the pointer would not do, because by the end
    // of the test it would show the unlocked state.
    nav.MissionChanged.Add(&unlockSeen,
                           [&](game::Missions* m) { unlockSeen.push_back(m->unlock); });

    nav.SelectMission(2);

    EXPECT_EQ(unlockSeen, std::vector<bool>{false});
    EXPECT_EQ(nav.ActiveMission(), &third);
    EXPECT_TRUE(third.unlock && third.selected);
    // Jumping from mission 0 to mission 2 leaves the skipped mission 1 locked.
    EXPECT_FALSE(assets.campaign.maps[0].missionGroups[0].missions[1].unlock);
}

TEST_F(EventHandlerMapsTest, OnlyAnUnlockedMapsSurvivalGroupOrUnlockedMissionMayStart) {
    const struct {
        const char* what;
        bool mapUnlocked, survival, missionUnlocked, start;
    } cases[] = {
        {"an unlocked mission of an unlocked map", true, false, true, true},
        {"a locked mission", true, false, false, false},
        {"a survival group, locked itself, of an unlocked map", true, true, false, true},
        {"an unlocked mission of a locked map", false, false, true, false},
        {"a survival group of a locked map", false, true, true, false},
    };
    EventHandlerMaps& nav = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::Maps& map = assets.campaign.maps[1];
        map.unlock = c.mapUnlocked;
        map.missionGroups[1].modeType = c.survival ? game::Mode::Survival : game::Mode::MissionMode;
        map.missionGroups[1].unlock = false;
        map.missionGroups[1].missions[0].unlock = c.missionUnlocked;
        nav.SelectMap(1);
        nav.ChangeMissionGroup(1);
        ASSERT_EQ(Active(nav), (Ids{1, 1, 0}));
        EXPECT_EQ(nav.CanStartActiveMission(), c.start);
    }
}

TEST_F(EventHandlerMapsTest, QueriesFollowTheCompletedFlags) {
    EventHandlerMaps& nav = Open();
    game::Maps& map = assets.campaign.maps[0];
    for (auto& mission : map.missionGroups[0].missions) {
        mission.Completed = true;
    }
    engine::LogCapture log;

    // With every mission of the group won, the query returns the last one instead of null, and
    // logs a line on the way.
    EXPECT_EQ(nav.GetFirstIncompleteMission(&map.missionGroups[0]),
              &map.missionGroups[0].missions[2]);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"MissionGroups whats print "});
    // Group 0 counts as finished through its missions although its own Completed flag is off.
    EXPECT_EQ(nav.GetFirstIncompleteMissionGroup(&map), &map.missionGroups[1]);
    EXPECT_EQ(nav.GetFirstIncompleteMap(), &map) << "its groups' own flags are not set";
    EXPECT_EQ(nav.GetMapWithName("Map 1"), &assets.campaign.maps[1]);
    EXPECT_EQ(nav.GetMapWithName("map 1"), nullptr);
    EXPECT_EQ(nav.GetMapWithId(1), &assets.campaign.maps[1]);
    EXPECT_EQ(nav.GetMapWithId(2), nullptr);
    // Map 1 also has a group with ID 1; the lookup takes no map and is expected to find the one in
    // map 0, which is active.
    EXPECT_EQ(nav.GetMissionGroupWithId(1), &map.missionGroups[1]);
    EXPECT_EQ(nav.GetMissionGroupWithId(2), nullptr);
}

}  // namespace
