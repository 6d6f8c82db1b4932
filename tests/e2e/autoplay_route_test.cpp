// Which mission the autoplay bot picks on the map screen, from the campaign's flags.

#include "app/autoplay_route.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Builds a group whose mission Ids equal their positions, 0 to missions - 1. The flags keep their
// defaults, and the callers open what a case needs.
game::MissionGroups Group(int id, game::Mode mode, int missions) {
    game::MissionGroups group;
    group.Id = id;
    group.modeType = mode;
    group.missions.resize(static_cast<std::size_t>(missions));
    for (int k = 0; k < missions; ++k) {
        group.missions[static_cast<std::size_t>(k)].Id = k;
    }
    return group;
}

// Two maps, each with two story groups of two missions and a survival group; as after the
// first start only the first map, group and mission are open.
game::MapsData Campaign() {
    // Group Ids equal positions too: 0 and 1 are story groups and 2 is survival, which is how the
    // expected choices below are to be read.
    game::MapsData campaign;
    campaign.maps.resize(2);
    for (int m = 0; m < 2; ++m) {
        game::Maps& map = campaign.maps[static_cast<std::size_t>(m)];
        map.Id = m;
        map.missionGroups = {Group(0, game::Mode::MissionMode, 2),
                             Group(1, game::Mode::MissionMode, 2),
                             Group(2, game::Mode::Survival, 1)};
    }
    campaign.maps[0].unlock = true;
    campaign.maps[0].missionGroups[0].unlock = true;
    campaign.maps[0].missionGroups[0].missions[0].unlock = true;
    return campaign;
}

// Marks one mission as open and won. It does not open the mission or group that follows, so a case
// that needs the next one open sets that flag itself.
void Win(game::MapsData& campaign, int map, int group, int mission) {
    game::Missions& won = campaign.maps[map].missionGroups[group].missions[mission];
    won.unlock = won.Completed = true;
}

TEST(AutoplayRoute, PicksTheFirstOpenMissionNotWonAndASurvivalGroupBesideIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and work only on the campaign
        // they are given.
        void (*progress)(game::MapsData&);
        MissionChoice story;
        MissionChoice survival;
    };
    // Choices read map, group, mission, survival. The survival group is expected in every case
    // although its own unlock flag is never set.
    const Case cases[] = {
        {"first start", [](game::MapsData&) {}, {0, 0, 0}, {0, 2, 0, true}},
        {"the first mission won",
         [](game::MapsData& c) {
             Win(c, 0, 0, 0);
             c.maps[0].missionGroups[0].missions[1].unlock = true;
         },
         {0, 0, 1},
         {0, 2, 0, true}},
        {"the first group won opens the next",
         [](game::MapsData& c) {
             Win(c, 0, 0, 0);
             Win(c, 0, 0, 1);
             c.maps[0].missionGroups[1].missions[0].unlock = true;
         },
         {0, 1, 0},
         {0, 2, 0, true}},
        {"everything open won: the first mission again",
         [](game::MapsData& c) {
             // Both missions of group 0 are won and nothing in group 1 is opened, so no open
             // mission is left to win and the choice falls back to {0, 0, 0}.
             Win(c, 0, 0, 0);
             Win(c, 0, 0, 1);
         },
         {0, 0, 0},
         {0, 2, 0, true}},
        {"the next map: its own survival group",
         [](game::MapsData& c) {
             // Mission 1 of the first map stays locked, so the only open mission not yet won is on
             // map 1. Its group's unlock flag is left unset, so the choice must rest on the map's
             // and the mission's flags.
             Win(c, 0, 0, 0);
             c.maps[1].unlock = true;
             c.maps[1].missionGroups[0].missions[0].unlock = true;
         },
         {1, 0, 0},
         {1, 2, 0, true}},
    };
    for (const Case& c : cases) {
        // A fresh campaign for each case keeps one case's progress out of the next.
        game::MapsData campaign = Campaign();
        c.progress(campaign);
        const auto story = ChooseStoryMission(campaign);
        const auto survival = ChooseSurvival(campaign);
        // Both results are optional and are dereferenced below, so an empty one has to end the
        // test here.
        ASSERT_TRUE(story && survival) << c.what;
        EXPECT_EQ(std::tie(story->map, story->group, story->mission, story->survival),
                  std::tie(c.story.map, c.story.group, c.story.mission, c.story.survival))
            << c.what;
        EXPECT_EQ(std::tie(survival->map, survival->group, survival->survival),
                  std::tie(c.survival.map, c.survival.group, c.survival.survival))
            << c.what;
    }
}

TEST(AutoplayRoute, PrefersAnOpenSurvivalGroupAndFindsNoneOnLockedMaps) {
    game::MapsData campaign = Campaign();
    // The open group is placed behind the locked survival group 2, so taking simply the first
    // survival group would give 2 instead of 3.
    campaign.maps[0].missionGroups.push_back(Group(3, game::Mode::Survival, 1));
    campaign.maps[0].missionGroups[3].unlock = true;
    EXPECT_EQ(ChooseSurvival(campaign)->group, 3);

    // Map 1 was never opened, so no open map remains, and the still open group 3 must not be
    // offered.
    campaign.maps[0].unlock = false;
    EXPECT_FALSE(ChooseStoryMission(campaign));
    EXPECT_FALSE(ChooseSurvival(campaign));
}

}  // namespace
}  // namespace app
