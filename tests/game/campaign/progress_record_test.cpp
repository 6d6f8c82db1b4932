#include "game/campaign/progress_record.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/json.h"
#include "game/campaign/maps_data.h"
#include "game/state/global_value.h"
#include "tests/support/game_world.h"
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
    Json mission3 = Json::array({flagsOn, flagsOn, flagsOn});
    Json group0 = flagsOn;
    group0["Missions"] = mission3;
    Json map0 = flagsOn;
    map0["MissionGroups"] = Json::array({group0});  // group 1 has no entry
    Json map2 = flagsOn;
    map2["MissionGroups"] = Json::array({group0, group0, group0});
    const Json record = {{"Maps", Json::array({map0, Json::object(), map2})}};

    game::ApplyProgressRecord(record, "", campaign);

    EXPECT_TRUE(campaign.maps[0].missionGroups[0].missions[1].Completed);
    EXPECT_TRUE(campaign.maps[0].missionGroups[1].Completed) << "no entry: flags kept";
    EXPECT_FALSE(campaign.maps[1].unlock) << "an entry without the member reads false";
    EXPECT_EQ(campaign.maps.size(), 2u);
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "SaveMapData: the map list of the stored record has 3 entries, the "
            "campaign 2; the extra entries are ignored",
            "SaveMapData: mission group 0 of map 0 of the stored record has 3 "
            "entries, the campaign 2; the extra entries are ignored",
            R"(SaveMapData: member "Maps[1].unlock" is missing; it reads as "false")",
            R"(SaveMapData: member "Maps[1].selected" is missing; it reads as "false")",
            R"(SaveMapData: member "Maps[1].Completed" is missing; it reads as "false")",
            R"(SaveMapData: member "Maps[1].MissionGroups" is missing; the map's groups keep their flags)",
        }));
}

std::string FlipFirstLetter(std::string key) {
    const auto c = static_cast<unsigned char>(key[0]);
    key[0] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return key;
}

std::vector<std::string> CopiesBeforeRepair(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("SaveMapData.before-repair-") && name.ends_with(".json")) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// A stored record with every flag set, damaged one way at a time, applied to a campaign whose
// flags are all clear: the damaged flag reads as it always has, every other flag is applied, each
// fault is a warning naming the member and the value used, and the record as it was is kept in
// the data folder once before the next save replaces it.
TEST(ProgressRecordTest, EveryDamagedFlagIsNamedAndTheRecordKeptBeforeItIsStoredAgain) {
    testing_support::GameWorld world;
    using Edit = std::function<void(Json&)>;
    struct Case {
        std::string what;
        Edit damage;
        std::vector<std::string> warnings;  // after "SaveMapData: "
        std::vector<bool> flags;            // map, group, mission 0, mission 1
    };
    const std::vector<bool> allSet(12, true);
    const auto clearing = [&](std::initializer_list<std::size_t> positions) {
        std::vector<bool> flags = allSet;
        for (const std::size_t i : positions) {
            flags[i] = false;
        }
        return flags;
    };
    std::vector<Case> cases;
    const struct {
        const char* pointer;
        const char* path;
        std::size_t first;  // of its flags in AllFlags
    } entries[] = {
        {"/Maps/0", "Maps[0]", 0},
        {"/Maps/0/MissionGroups/0", "Maps[0].MissionGroups[0]", 3},
        {"/Maps/0/MissionGroups/0/Missions/1", "Maps[0].MissionGroups[0].Missions[1]", 9},
    };
    const char* keys[] = {"unlock", "selected", "Completed"};
    for (const auto& e : entries) {
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string member = std::string(e.path) + "." + keys[k];
            const std::string missing =
                "member \"" + member + "\" is missing; it reads as \"false\"";
            const Json::json_pointer at(e.pointer);
            const std::string key = keys[k];
            const std::vector<bool> flags = clearing({e.first + k});
            cases.push_back(
                {member + " missing", [=](Json& r) { r[at].erase(key); }, {missing}, flags});
            cases.push_back({member + " misspelt",
                             [=](Json& r) {
                                 r[at][FlipFirstLetter(key)] = "true";
                                 r[at].erase(key);
                             },
                             {missing, "member \"" + std::string(e.path) + "." +
                                           FlipFirstLetter(key) + "\" is unknown; it is dropped"},
                             flags});
            cases.push_back({member + " of another type",
                             [=](Json& r) { r[at][key] = false; },
                             {"member \"" + member + "\" is not a string; it reads as \"false\""},
                             flags});
        }
    }
    const std::vector<Case> structure = {
        {"a flag of another type reads by its text",
         [](Json& r) { r["/Maps/0/MissionGroups/0/Missions/0/Completed"_json_pointer] = 1; },
         {R"(member "Maps[0].MissionGroups[0].Missions[0].Completed" is not a string; it reads as "true")"},
         allSet},
        {"an unknown member",
         [](Json& r) { r["/Maps/0/MissionGroups/0/stars"_json_pointer] = 3; },
         {R"(member "Maps[0].MissionGroups[0].stars" is unknown; it is dropped)"},
         allSet},
        {"Maps misspelt",
         [](Json& r) {
             r = {{"maps", r["Maps"]}};
         },
         {R"(member "maps" is unknown; it is dropped)",
          R"(member "Maps" is missing; the campaign keeps its flags)"},
         std::vector<bool>(12, false)},
        {"MissionGroups of another type",
         [](Json& r) { r["/Maps/0/MissionGroups"_json_pointer] = "none"; },
         {R"(member "Maps[0].MissionGroups" is not an array; the map's groups keep their flags)"},
         clearing({3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"Missions missing",
         [](Json& r) { r["/Maps/0/MissionGroups/0"_json_pointer].erase("Missions"); },
         {R"(member "Maps[0].MissionGroups[0].Missions" is missing; the group's missions keep their flags)"},
         clearing({6, 7, 8, 9, 10, 11})},
        {"a group that is not an object",
         [](Json& r) { r["/Maps/0/MissionGroups/0"_json_pointer] = 7; },
         {R"(member "Maps[0].MissionGroups[0]" is not an object; the group keeps its flags)"},
         clearing({3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"a mission that is not an object",
         [](Json& r) { r["/Maps/0/MissionGroups/0/Missions/1"_json_pointer] = "won"; },
         {R"(member "Maps[0].MissionGroups[0].Missions[1]" is not an object; the mission keeps its flags)"},
         clearing({9, 10, 11})},
        {"a record that is not an object",
         [](Json& r) { r = r["Maps"]; },
         {"the record is not a JSON object; the campaign keeps its flags"},
         std::vector<bool>(12, false)},
        {"more missions than the group has",
         [](Json& r) {
             r["/Maps/0/MissionGroups/0/Missions"_json_pointer].push_back(
                 r["/Maps/0/MissionGroups/0/Missions/0"_json_pointer]);
         },
         {"mission group 0 of map 0 of the stored record has 3 entries, the campaign 2; the "
          "extra entries are ignored"},
         allSet},
        {"fewer missions, as a smaller campaign stored",
         [](Json& r) { r["/Maps/0/MissionGroups/0/Missions"_json_pointer].erase(1); },
         {},
         clearing({9, 10, 11})},
        {"flag texts that earlier versions wrote",
         [](Json& r) {
             r["/Maps/0/unlock"_json_pointer] = "True";
             r["/Maps/0/selected"_json_pointer] = " yes ";
         },
         {},
         allSet},
    };
    cases.insert(cases.end(), structure.begin(), structure.end());

    game::MapsData played;
    testing_support::FillCampaign(played, 1, 1, 2);
    for (game::Maps& map : played.maps) {
        map.unlock = map.selected = map.Completed = true;
        for (game::MissionGroups& group : map.missionGroups) {
            group.unlock = group.selected = group.Completed = true;
            for (game::Missions& mission : group.missions) {
                mission.unlock = mission.selected = mission.Completed = true;
            }
        }
    }
    const Json stored = game::BuildProgressRecord(played, "");
    const std::string origin = engine::Application::persistentDataPath() + "/SaveMapData";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& copy : CopiesBeforeRepair(world.dataFolder())) {
            std::filesystem::remove(copy);
        }
        Json damaged = stored;
        c.damage(damaged);
        const std::string original = engine::storage::WriteSingleLineJson(damaged);
        std::vector<std::string> warnings;
        for (const std::string& warning : c.warnings) {
            warnings.push_back("SaveMapData: " + warning);
        }
        game::MapsData campaign;
        testing_support::FillCampaign(campaign, 1, 1, 2);

        engine::LogCapture log;
        const bool repaired = game::ApplyProgressRecord(damaged, "", campaign);
        EXPECT_EQ(AllFlags(campaign), c.flags);
        EXPECT_EQ(log.Texts(), warnings);
        EXPECT_EQ(repaired, !warnings.empty());
        if (!repaired) {
            continue;
        }
        campaign.KeepAsideBeforeNextSave(original);
        log.Clear();
        campaign.SaveGame("");
        campaign.SaveGame("");
        const auto copies = CopiesBeforeRepair(world.dataFolder());
        ASSERT_EQ(copies.size(), 1u);
        std::string error;
        EXPECT_EQ(engine::storage::ReadFile(copies[0], &error), original);
        EXPECT_TRUE(log.Contains(origin + " was read with repairs; kept the previous value as " +
                                 copies[0]));
        const std::string saved = game::GlobalValue::SaveMapData();
        EXPECT_EQ(saved,
                  engine::storage::WriteSingleLineJson(game::BuildProgressRecord(campaign, "")));
        game::MapsData reread;
        testing_support::FillCampaign(reread, 1, 1, 2);
        log.Clear();
        EXPECT_FALSE(
            game::ApplyProgressRecord(*engine::storage::ParseJson(saved, &error), "", reread));
        EXPECT_EQ(AllFlags(reread), c.flags) << "the stored record needs no repair";
    }
}

}  // namespace
