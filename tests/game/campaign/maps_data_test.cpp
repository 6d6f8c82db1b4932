#include "game/campaign/maps_data.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
#include "tests/support/sample_campaign.h"

namespace {

using game::MapsData;

TEST(MapsDataTest, ResetLeavesOnlyTheFirstMapGroupAndMissionOpen) {
    testing_support::GameWorld world;  // the missions' names are the game's texts
    MapsData campaign;
    testing_support::FillCampaign(campaign, 2, 3, 4);
    for (game::Maps& map : campaign.maps) {
        map.Id = 9;
        map.unlock = map.selected = map.Completed = true;
        for (game::MissionGroups& group : map.missionGroups) {
            group.Id = 9;
            group.unlock = group.selected = true;
            group.Completed = (map.name == "Map 1");
            for (game::Missions& mission : group.missions) {
                mission.Id = 9;
                mission.unlock = mission.selected = mission.Completed = true;
            }
        }
    }

    campaign.ResetData();

    for (int i = 0; i < 2; ++i) {
        const game::Maps& map = campaign.maps[i];
        EXPECT_EQ(map.Id, i);
        EXPECT_EQ(map.unlock, i == 0);
        EXPECT_EQ(map.selected, i == 0);
        EXPECT_TRUE(map.Completed) << "a map's Completed is left as it was";
        for (int j = 0; j < 3; ++j) {
            const game::MissionGroups& group = map.missionGroups[j];
            EXPECT_EQ(group.Id, j);
            EXPECT_EQ(group.unlock, i == 0 && j == 0);
            EXPECT_EQ(group.selected, i == 0 && j == 0);
            EXPECT_EQ(group.Completed, i == 1) << "a group's Completed is left as it was";
            for (int k = 0; k < 4; ++k) {
                const game::Missions& mission = group.missions[k];
                EXPECT_EQ(mission.Id, k);
                EXPECT_EQ(mission.name, "Level " + std::to_string(k + 1));
                EXPECT_EQ(mission.unlock, i == 0 && j == 0 && k == 0);
                EXPECT_EQ(mission.selected, i == 0 && j == 0 && k == 0);
                EXPECT_FALSE(mission.Completed);
                EXPECT_EQ(mission.rewardCoins, 100 * (k + 1)) << "content is not touched";
                EXPECT_EQ(mission.animals.size(), 1u);
            }
        }
    }
}

TEST(MapsDataTest, ResetOfEmptyOrHollowCampaignsTouchesOnlyWhatExists) {
    MapsData empty;
    empty.ResetData();
    EXPECT_TRUE(empty.maps.empty());

    MapsData hollow;
    // The reset has to open map 0 without reaching for a first group, and still number map 1.
    hollow.maps.resize(2);  // maps without groups
    hollow.ResetData();
    EXPECT_TRUE(hollow.maps[0].unlock && hollow.maps[0].selected);
    EXPECT_EQ(hollow.maps[1].Id, 1);
}

TEST(MapsDataTest, SaveGameStoresAndLogsTheRecordInItsExactLayout) {
    testing_support::GameWorld world;
    engine::LogCapture log;
    MapsData campaign;
    testing_support::FillCampaign(campaign, 1, 1, 1);
    // With one map, one group and one mission, the reset opens all three, which fixes every flag
    // in the expected text.
    campaign.ResetData();

    campaign.SaveGame("");

    // Compared character by character, including the spaces after the opening and before the
    // closing brackets, so any change to the layout of stored records fails here.
    const std::string expected =
        R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[ )"
        R"({"unlock":"true", "selected":"true", "Completed":"false", "Missions":[ )"
        R"({"unlock":"true", "selected":"true", "Completed":"false"} ]} ]} ]})";
    EXPECT_EQ(game::GlobalValue::SaveMapData(), expected);
    EXPECT_TRUE(log.Contains(expected));

    campaign.SaveGame("");
    EXPECT_EQ(game::GlobalValue::SaveMapData(), expected) << "saving twice stores the same text";
}

TEST(MapsDataTest, SaveGameWritesEveryLevelAndEmptyLists) {
    testing_support::GameWorld world;
    MapsData campaign;
    testing_support::FillCampaign(campaign, 2, 3, 4);
    campaign.ResetData();
    // Empties one list of four missions, which leaves 2 * 3 * 4 - 4 = 20 missions.
    campaign.maps[1].missionGroups[2].missions.clear();
    // Added after the reset, so this map keeps its default flags and adds nothing to the count of
    // "true" values.
    campaign.maps.emplace_back();  // a map without groups

    campaign.SaveGame("");

    const std::string record = game::GlobalValue::SaveMapData();
    // Counts occurrences by resuming the search one character after each hit. The patterns include
    // the quotes, so "Missions" does not also match inside "MissionGroups".
    const auto count = [&](std::string_view what) {
        std::size_t n = 0;
        for (auto at = record.find(what); at != std::string::npos; at = record.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("\"MissionGroups\":"), 3u);
    EXPECT_EQ(count("\"Missions\":"), 6u);
    // Each record writes the member once: 3 maps, 6 groups and 20 missions make 29.
    EXPECT_EQ(count("\"unlock\":"), 3u + 6u + 20u);
    // An empty list is still written, with both of its padding spaces, and its member is not left
    // out.
    EXPECT_EQ(count("\"Missions\":[  ]"), 1u);
    EXPECT_EQ(count("\"MissionGroups\":[  ]"), 1u);
    // These are the first map, its first group and that group's first mission.
    EXPECT_EQ(count("\"unlock\":\"true\""), 3u);
    EXPECT_EQ(count(":true") + count(":false"), 0u) << "flags are quoted text";
}

TEST(MapsDataTest, EnumeratorNamesRoundTrip) {
    // The cast from a counter needs the enumerators to run from 0 without gaps up to the count.
    for (int i = 0; i < game::kAnimaltypeCount; ++i) {
        const auto type = static_cast<game::Animaltype>(i);
        EXPECT_EQ(game::AnimaltypeFromName(game::AnimaltypeName(type)), type);
    }
    EXPECT_EQ(game::AnimaltypeName(game::Animaltype::whiteLoin), "whiteLoin");
    EXPECT_EQ(game::AnimaltypeFromName("Tiger"), std::nullopt);
    EXPECT_EQ(game::AnimaltypeFromName("zebra"), std::nullopt) << "names are case-sensitive";
    EXPECT_EQ(game::ModeFromName("Survival"), game::Mode::Survival);
    EXPECT_EQ(game::ModeName(game::Mode::MissionMode), "MissionMode");
}

}  // namespace
