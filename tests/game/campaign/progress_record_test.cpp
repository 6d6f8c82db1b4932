/*
 * Checks the conversion between a campaign's flags and the JSON record that stores them, without a
 * game world. Records are either built from one campaign and applied to another, or put together
 * by hand to differ in shape from the campaign they are applied to. The campaign decides the
 * shape: a record can switch flags in it, but does not add maps, groups or missions.
 */
#include "game/campaign/progress_record.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/campaign/maps_data.h"
#include "tests/support/sample_campaign.h"

namespace {

using engine::storage::Json;

// Every flag of every record, in tree order.
std::vector<bool> AllFlags(const game::MapsData& campaign) {
    std::vector<bool> flags;
    // Generic, because maps, groups and missions are different types that share these three flag
    // names.
    const auto add = [&](const auto& r) {
        flags.insert(flags.end(), {r.unlock, r.selected, r.Completed});
    };
    for (const auto& map : campaign.maps) {
        add(map);
        for (const auto& group : map.missionGroups) {
            add(group);
            for (const auto& mission : group.missions) {
                add(mission);
            }
        }
    }
    return flags;
}

TEST(ProgressRecordTest, EveryFlagSurvivesARoundTrip) {
    game::MapsData saved;
    testing_support::FillCampaign(saved, 2, 3, 4);
    int n = 0;
    // Spreads the flags by remainders of a running number, so the three differ from each other:
    // number 2 gives on, off, off and number 6 gives on, on, off. Neighbours differ in unlock, so
    // flags swapped within a record or shifted by one entry would show up.
    const auto scatter = [&](auto& r) {
        r.unlock = n % 2 == 0;
        r.selected = n % 3 == 0;
        r.Completed = n % 5 == 0;
        ++n;
    };
    for (auto& map : saved.maps) {
        scatter(map);
        for (auto& group : map.missionGroups) {
            scatter(group);
            for (auto& mission : group.missions) {
                scatter(mission);
            }
        }
    }
    // Same shape as the saved campaign but without its flags, so whatever matches afterwards came
    // through the record.
    game::MapsData loaded;
    testing_support::FillCampaign(loaded, 2, 3, 4);

    game::ApplyProgressRecord(game::BuildProgressRecord(saved, ""), "", loaded);

    EXPECT_EQ(AllFlags(loaded), AllFlags(saved));
}

TEST(ProgressRecordTest, TheNameSuffixesTheTopMember) {
    game::MapsData campaign;
    testing_support::FillCampaign(campaign, 1, 1, 1);
    const Json record = game::BuildProgressRecord(campaign, "Two");
    EXPECT_TRUE(record.contains("MapsTwo"));

    // Changed after the record was built. Applying with an empty name looks for "Maps", while the
    // record has just "MapsTwo", so the flag must stay on.
    campaign.maps[0].unlock = true;
    game::ApplyProgressRecord(record, "", campaign);
    EXPECT_TRUE(campaign.maps[0].unlock) << "no \"Maps\" member: nothing changes";
}

TEST(ProgressRecordTest, MissingEntriesKeepTheirFlagsAndExtraOnesAreIgnored) {
    engine::LogCapture log;
    game::MapsData campaign;
    testing_support::FillCampaign(campaign, 2, 2, 2);
    campaign.maps[1].unlock = true;
    campaign.maps[0].missionGroups[1].Completed = true;
    const Json flagsOn = {{"unlock", "true"}, {"selected", "true"}, {"Completed", "true"}};
    // Three entries for a group that has two missions; the third is surplus and produces the
    // second message below.
    Json mission3 = Json::array({flagsOn, flagsOn, flagsOn});
    Json group0 = flagsOn;
    group0["Missions"] = mission3;
    Json map0 = flagsOn;
    map0["MissionGroups"] = Json::array({group0});  // group 1 has no entry
    Json map2 = flagsOn;
    map2["MissionGroups"] = Json::array({group0, group0, group0});
    // Map 1 gets an empty entry, which is not the same as no entry: its flags are read as false,
    // whereas group 1 of map 0, with no entry at all, keeps its own.
    const Json record = {{"Maps", Json::array({map0, Json::object(), map2})}};

    game::ApplyProgressRecord(record, "", campaign);

    EXPECT_TRUE(campaign.maps[0].missionGroups[0].missions[1].Completed);
    EXPECT_TRUE(campaign.maps[0].missionGroups[1].Completed) << "no entry: flags kept";
    EXPECT_FALSE(campaign.maps[1].unlock) << "an entry without the member reads false";
    EXPECT_EQ(campaign.maps.size(), 2u);
    // The surplus in the outer list is reported before that of the list inside it. The ignored
    // third map also holds a group list that is too long, but it is not looked into, so there is
    // no further message.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "SaveMapData: the map list of the stored record has 3 entries, the "
                               "campaign 2; the extra entries are ignored",
                               "SaveMapData: mission group 0 of map 0 of the stored record has 3 "
                               "entries, the campaign 2; the extra entries are ignored",
                           }));
}

}  // namespace
