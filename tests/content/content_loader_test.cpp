#include "content/content_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "content/embedded_content.h"
#include "engine/storage/json.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"
#include "packages/animal_controller/animal_stats.h"
#include "packages/creature_ai/creature_profile.h"

namespace {

using engine::storage::Json;

std::string Shipped(std::string_view name) {
    return std::string(*content::EmbeddedText(name));
}

TEST(ContentLoaderTest, TheShippedCampaignIsValidAndPlaysAsDesigned) {
    game::MapsData campaign;
    ASSERT_EQ(content::LoadCampaign(Shipped("campaign.json"), "content/campaign.json", campaign),
              std::nullopt);

    ASSERT_GE(campaign.maps.size(), 3u);
    std::set<game::Animaltype> hunted;
    // Coins, diamonds and XP of the latest mission checked. It lives outside the map loop, so the
    // comparison runs across groups and maps: the first such mission of the second map must pay at
    // least what the last one of the first map paid.
    std::array<int, 3> lastReward = {0, 0, 0};
    for (const auto& map : campaign.maps) {
        SCOPED_TRACE(map.name);
        EXPECT_GE(map.missionGroups.size(), 2u);
        EXPECT_LE(map.missionGroups.size(), 3u);
        int survival = 0;
        for (const auto& group : map.missionGroups) {
            if (group.modeType == game::Mode::Survival) {
                ++survival;
            } else {
                EXPECT_GE(group.missions.size(), 5u) << group.name;
                EXPECT_LE(group.missions.size(), 8u) << group.name;
            }
            for (const auto& mission : group.missions) {
                EXPECT_GE(mission.animals.size(), 1u);
                EXPECT_LE(mission.animals.size(), 5u);
                EXPECT_FALSE(mission.missionObjective.empty());
                EXPECT_FALSE(mission.Description.empty());
                for (const auto& target : mission.animals) {
                    hunted.insert(target.type);
                    EXPECT_TRUE(target.animals.starts_with("models/"));
                    EXPECT_TRUE(target.AnimalImage.starts_with("icons/"));
                }
                // Only mission-mode rewards form the rising sequence; those of other groups are
                // neither compared nor stored as the next floor.
                if (group.modeType == game::Mode::MissionMode) {
                    const std::array<int, 3> reward = {mission.rewardCoins, mission.rewardDiamond,
                                                       mission.rewardXP};
                    for (std::size_t r = 0; r < reward.size(); ++r) {
                        // Each currency is compared by itself and may stay level: 100, 5, 20 after
                        // 100, 5, 10 passes, while 120, 4, 20 fails on the diamonds.
                        EXPECT_GE(reward[r], lastReward[r]) << "rewards rise with progress";
                    }
                    lastReward = reward;
                }
            }
        }
        EXPECT_GE(survival, 1);
    }
    // The set counts a kind once however often it is a target, so equal sizes mean that every kind
    // is hunted somewhere in the campaign.
    EXPECT_EQ(hunted.size(), static_cast<std::size_t>(game::kAnimaltypeCount));
}

TEST(ContentLoaderTest, TheShippedCatalogueAndProfileAreValid) {
    game::CharactersData catalogue;
    ASSERT_EQ(
        content::LoadCatalogue(Shipped("catalogue.json"), "content/catalogue.json", catalogue),
        std::nullopt);
    ASSERT_GE(catalogue.characters.size(), 6u);
    EXPECT_TRUE(catalogue.characters[0].unlock);
    for (std::size_t i = 1; i < catalogue.characters.size(); ++i) {
        EXPECT_FALSE(catalogue.characters[i].unlock);
        EXPECT_GT(catalogue.characters[i].priceCoins, 0);
        EXPECT_GT(catalogue.characters[i].priceDiamonds, 0);
    }

    game::PlayerData profile;
    ASSERT_EQ(content::LoadProfile(Shipped("profile.json"), "content/profile.json", profile),
              std::nullopt);
    EXPECT_EQ(profile.player.name, "Player1213");
    EXPECT_EQ(profile.player.maxDefence, 0.1f);
    ASSERT_GE(profile.player.skills.size(), 4u);
    for (const auto& skill : profile.player.skills) {
        EXPECT_FALSE(skill.unlock);
    }
    EXPECT_EQ(profile.startingPlayer, profile.player) << "a reset starts from the content";
}

// The profile and the skill content are separate lists that must have the same length. One pair of
// variables is used throughout, so the later checks depend on what the earlier ones left behind.
TEST(ContentLoaderTest, TheShippedSkillsGoWithTheProfilesAndAWrongCountIsRefused) {
    game::PlayerData profile;
    ASSERT_EQ(content::LoadProfile(Shipped("profile.json"), "content/profile.json", profile),
              std::nullopt);
    std::vector<content::SkillContent> skills;
    ASSERT_EQ(content::LoadSkills(Shipped("skills.json"), "content/skills.json", profile, skills),
              std::nullopt);
    ASSERT_EQ(skills.size(), profile.player.skills.size());
    for (const auto& skill : skills) {
        EXPECT_GT(skill.priceDiamond, 0) << skill.name;
        EXPECT_GT(skill.activeTime, 0.0f) << skill.name;
    }

    // Only the profile in memory is shortened; the shipped file still holds five skills, which
    // gives five against four.
    profile.player.skills.pop_back();
    EXPECT_EQ(content::LoadSkills(Shipped("skills.json"), "s.json", profile, skills),
              "s.json: skills: has 5 skills, the profile has 4");
    // The profile still has only four skills here, yet the message is about activeTime: a bad
    // entry is reported before the difference in count.
    Json edited = Json::parse(Shipped("skills.json"));
    edited["skills"][1]["activeTime"] = 0;
    EXPECT_EQ(content::LoadSkills(edited.dump(), "s.json", profile, skills),
              "s.json: skills[1].activeTime: must be a number from 0.1 to 600.0");
    EXPECT_EQ(skills.size(), 5u) << "invalid content leaves the list as it was";
}

using Edit = std::function<void(Json&)>;

// Returns a reference into the given document, so an edit through it changes that document and no
// copy.
Json& FirstMission(Json& root) {
    return root["maps"][0]["missionGroups"][0]["missions"][0];
}

// Each row holds one edit and the message it must cause, without the file name. The rows cover
// wrong names, positions and types, and missing, empty and unknown members. The reward of
// 5000000000 is a valid JSON integer but above 2147483647, so it gets the same message as the text
// "100".
TEST(ContentLoaderTest, InvalidCampaignsNameTheFileAndTheEntry) {
    const struct {
        Edit edit;
        std::string message;
    } cases[] = {
        {[](Json& r) {
             r["maps"][1]["missionGroups"][0]["missions"][3]["animals"][0]["type"] = "Tiger";
         },
         R"(maps[1].missionGroups[0].missions[3].animals[0].type: unknown animal type "Tiger")"},
        {[](Json& r) { r["maps"][0]["missionGroups"][2]["modeType"] = "Arcade"; },
         R"(maps[0].missionGroups[2].modeType: unknown mode "Arcade")"},
        {[](Json& r) { r["maps"][0]["missionGroups"][0]["modeType"] = 1; },
         "maps[0].missionGroups[0].modeType: must be the name of mode"},
        {[](Json& r) { r["maps"][2]["Id"] = 3; }, "maps[2].Id: is 3, must equal its position 2"},
        {[](Json& r) { FirstMission(r)["Id"] = -1; },
         "maps[0].missionGroups[0].missions[0].Id: is -1, must equal its position 0"},
        {[](Json& r) { r["maps"][1]["missionGroups"][1]["missions"] = Json::array(); },
         "maps[1].missionGroups[1].missions: a mission group needs at least one mission"},
        {[](Json& r) { FirstMission(r).erase("rewardXP"); },
         "maps[0].missionGroups[0].missions[0].rewardXP: missing member"},
        {[](Json& r) { FirstMission(r)["rewardCoins"] = "100"; },
         "maps[0].missionGroups[0].missions[0].rewardCoins: must be a 32-bit integer"},
        {[](Json& r) { FirstMission(r)["rewardCoins"] = 5000000000LL; },
         "maps[0].missionGroups[0].missions[0].rewardCoins: must be a 32-bit integer"},
        {[](Json& r) { FirstMission(r)["unlock"] = "true"; },
         "maps[0].missionGroups[0].missions[0].unlock: must be true or false"},
        {[](Json& r) { FirstMission(r)["animals"][0]["animals"] = ""; },
         "maps[0].missionGroups[0].missions[0].animals[0].animals: must not be empty"},
        {[](Json& r) { FirstMission(r)["rewardCoin"] = 5; },
         "maps[0].missionGroups[0].missions[0].rewardCoin: unknown member"},
        {[](Json& r) { r["maps"][2]["missionGroups"] = Json::array(); },
         "maps[2].missionGroups: a map needs at least one mission group"},
        {[](Json& r) { r["maps"][0]["missionGroups"] = Json::object(); },
         "maps[0].missionGroups: must be an array"},
        {[](Json& r) { r["maps"][0]["missionGroups"][0] = 4; },
         "maps[0].missionGroups[0]: must be a JSON object"},
        {[](Json& r) { r["maps"] = Json::array(); }, "maps: the campaign needs at least one map"},
        {[](Json& r) { r = Json::array(); }, "must be a JSON object"},
    };
    // Parsed once and copied for each row, so an edit such as emptying the maps cannot reach the
    // next row.
    const Json shipped = Json::parse(Shipped("campaign.json"));
    for (const auto& c : cases) {
        Json edited = shipped;
        c.edit(edited);
        game::MapsData campaign;
        // Gives the asset one blank map beforehand: if a failed load cleared it or put the three
        // shipped maps in it, the size below would no longer be one.
        campaign.maps.resize(1);
        EXPECT_EQ(content::LoadCampaign(edited.dump(2), "mods/campaign.json", campaign),
                  "mods/campaign.json: " + c.message);
        EXPECT_EQ(campaign.maps.size(), 1u) << "the asset is left as it was";
    }
    game::MapsData campaign;
    // The array is never closed, so parsing itself fails before any entry can be named. Only the
    // start of the message is compared, since what follows is the detail of the syntax error.
    const auto torn = content::LoadCampaign(R"({"maps": [)", "mods/campaign.json", campaign);
    ASSERT_TRUE(torn);
    EXPECT_TRUE(torn->starts_with("mods/campaign.json: not valid JSON: ")) << *torn;
}

// Both kinds of content share one table. The value 1e39 shows the range check on floats: it fits a
// double, but the largest float is about 3.4e38. Likewise 1.5 is a number but no integer, and 0 is
// not accepted for false.
TEST(ContentLoaderTest, InvalidCataloguesAndProfilesNameTheFileAndTheEntry) {
    const Json catalogue = Json::parse(Shipped("catalogue.json"));
    const Json profile = Json::parse(Shipped("profile.json"));
    const struct {
        // Refers to one of the two documents parsed above, which therefore have to be declared
        // before the table and outlive it.
        const Json& shipped;
        bool isProfile;
        Edit edit;
        std::string message;
    } cases[] = {
        {catalogue, false, [](Json& r) { r["characters"][4]["Id"] = 0; },
         "characters[4].Id: is 0, must equal its position 4"},
        {catalogue, false, [](Json& r) { r["characters"][1].erase("priceCoins"); },
         "characters[1].priceCoins: missing member"},
        {catalogue, false, [](Json& r) { r["characters"][0]["characterObject"] = nullptr; },
         "characters[0].characterObject: must be a string"},
        {catalogue, false, [](Json& r) { r["characters"] = Json::array(); },
         "characters: the catalogue needs at least one animal"},
        {profile, true, [](Json& r) { r["maxDefence"] = "0.1"; },
         "maxDefence: must be a 32-bit float"},
        {profile, true, [](Json& r) { r["skills"][0]["coolDownTime"] = 1e39; },
         "skills[0].coolDownTime: must be a 32-bit float"},
        {profile, true, [](Json& r) { r["playerLevel"] = 1.5; },
         "playerLevel: must be a 32-bit integer"},
        {profile, true, [](Json& r) { r.erase("requiredXP"); }, "requiredXP: missing member"},
        {profile, true, [](Json& r) { r["skills"][2]["unlock"] = 0; },
         "skills[2].unlock: must be true or false"},
        {profile, true, [](Json& r) { r["skills"][1]["cooldown"] = 3; },
         "skills[1].cooldown: unknown member"},
        {profile, true, [](Json& r) { r["level"] = 3; }, "level: unknown member"},
    };
    for (const auto& c : cases) {
        Json edited = c.shipped;
        c.edit(edited);
        std::optional<std::string> error;
        if (c.isProfile) {
            game::PlayerData asset;
            error = content::LoadProfile(edited.dump(), "p.json", asset);
        } else {
            game::CharactersData asset;
            error = content::LoadCatalogue(edited.dump(), "p.json", asset);
        }
        EXPECT_EQ(error, "p.json: " + c.message);
    }
}

// Loads the campaign that other content is checked against. A failure is recorded without ending
// the test, since a fatal assertion needs a function that returns void; the caller then goes on
// with whatever was loaded.
game::MapsData ShippedCampaign() {
    game::MapsData campaign;
    EXPECT_EQ(content::LoadCampaign(Shipped("campaign.json"), "c.json", campaign), std::nullopt);
    return campaign;
}

// mapTerrains has one entry per map, in campaign order, and each entry is an index into the list
// of terrains.
TEST(ContentLoaderTest, EveryShippedMapStandsOnItsOwnTerrain) {
    const game::MapsData campaign = ShippedCampaign();
    content::TerrainCatalogue terrains;
    ASSERT_EQ(content::LoadTerrains(Shipped("terrains.json"), "t.json", campaign, terrains),
              std::nullopt);
    ASSERT_EQ(terrains.mapTerrains.size(), campaign.maps.size());
    // Repeated indices collapse in the set: if maps 0 and 2 shared a terrain, indices 0, 1, 0
    // would give a size of two against three maps.
    std::set<std::size_t> used(terrains.mapTerrains.begin(), terrains.mapTerrains.end());
    EXPECT_EQ(used.size(), campaign.maps.size()) << "each map has a ground of its own";
    // Goes through the first map's index rather than taking terrain 0, so the order of the
    // terrains in the file does not matter.
    const auto& savanna = terrains.terrains[terrains.mapTerrains[0]].settings;
    std::vector<std::string> layers;
    for (const auto& layer : savanna.layers) {
        layers.push_back(layer.name);
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"grass", "dry grass", "sand", "rock"}));
    // 257 is 2 to the power 8, plus one, the form the loader insists on.
    EXPECT_EQ(savanna.heightmapResolution, 257);
}

// Terrains are matched to the campaign by position and name, so renaming or dropping a map here is
// an error even though the terrains themselves are unchanged. A rule over two members, such as
// minHeight and maxHeight, is reported on the layer and not on either member.
TEST(ContentLoaderTest, InvalidTerrainsNameTheFileAndTheEntry) {
    const struct {
        Edit edit;
        std::string message;
    } cases[] = {
        {[](Json& r) { r["maps"][1]["terrain"] = "moon"; },
         R"(maps[1].terrain: unknown terrain "moon")"},
        {[](Json& r) { r["maps"][2]["name"] = "Somewhere"; },
         R"(maps[2].name: is "Somewhere", the campaign's map 2 is "Mistwood Highlands")"},
        {[](Json& r) { r["maps"].erase(2); }, "maps: names 2 maps, the campaign has 3"},
        {[](Json& r) { r["terrains"][0]["heightmapResolution"] = 200; },
         "terrains[0].heightmapResolution: must be a power of two plus one"},
        {[](Json& r) { r["terrains"][1]["octaves"] = 0; },
         "terrains[1].octaves: must be an integer from 1 to 12"},
        {[](Json& r) {
             // Two numbers where three are needed: the message names the whole array, while the
             // next row keeps the length and so gets an error for element 1.
             r["terrains"][0]["size"] = Json::array({100, 10});
         },
         "terrains[0].size: must be [width, height, length]"},
        {[](Json& r) { r["terrains"][0]["size"][1] = -5; },
         "terrains[0].size[1]: must be a number from 1 to 100000 (metres)"},
        {[](Json& r) { r["terrains"][2]["waterLevel"] = 1.5; },
         "terrains[2].waterLevel: must be a number from 0.0 to 1.0"},
        {[](Json& r) { r["terrains"][0]["layers"][1]["maxHeight"] = 0.5; },
         "terrains[0].layers[1]: minHeight is above maxHeight"},
        {[](Json& r) { r["terrains"][0]["layers"] = Json::array(); },
         "terrains[0].layers: a terrain needs at least one texture layer"},
        {[](Json& r) { r["terrains"][2]["name"] = "savanna"; },
         R"(terrains[2].name: a second terrain named "savanna")"},
        {[](Json& r) { r["terrains"][0]["ridge"] = 0.5; }, "terrains[0].ridge: unknown member"},
    };
    const game::MapsData campaign = ShippedCampaign();
    const Json shipped = Json::parse(Shipped("terrains.json"));
    for (const auto& c : cases) {
        Json edited = shipped;
        c.edit(edited);
        content::TerrainCatalogue terrains;
        EXPECT_EQ(content::LoadTerrains(edited.dump(), "t.json", campaign, terrains),
                  "t.json: " + c.message);
        EXPECT_TRUE(terrains.terrains.empty()) << "nothing is kept from invalid content";
    }
}

game::CharactersData ShippedCatalogue() {
    game::CharactersData catalogue;
    EXPECT_EQ(content::LoadCatalogue(Shipped("catalogue.json"), "c.json", catalogue), std::nullopt);
    return catalogue;
}

TEST(ContentLoaderTest, TheShippedCreaturesAndAnimalsAreValid) {
    std::vector<creature_ai::CreatureProfile> creatures;
    ASSERT_EQ(
        content::LoadCreatures(Shipped("creatures.json"), "content/creatures.json", creatures),
        std::nullopt);
    // The finished list is indexed by the value of the animal type, so it needs exactly one
    // profile for each type; the casts below rely on that.
    ASSERT_EQ(creatures.size(), static_cast<std::size_t>(game::kAnimaltypeCount));
    using creature_ai::Behaviour;
    const std::pair<game::Animaltype, Behaviour> kinds[] = {
        {game::Animaltype::Zebra, Behaviour::Grazer},
        {game::Animaltype::Gazele, Behaviour::Grazer},
        {game::Animaltype::Loin, Behaviour::Predator},
        {game::Animaltype::Hyena, Behaviour::Predator},
        {game::Animaltype::Buffalo, Behaviour::Large},
        {game::Animaltype::Elephant, Behaviour::Large},
        {game::Animaltype::Rhinoce, Behaviour::Large},
    };
    for (const auto& [kind, behaviour] : kinds) {
        const auto& profile = creatures[static_cast<std::size_t>(kind)];
        EXPECT_EQ(profile.kind, game::AnimaltypeName(kind));
        EXPECT_EQ(profile.behaviour, behaviour) << profile.kind;
        // Predators and large animals strike the player, so a minimum damage of zero would let a
        // hit do nothing; grazers are exempt.
        if (behaviour != Behaviour::Grazer) {
            EXPECT_GT(profile.stats.attackDamageMin, 0) << profile.kind;
        }
    }

    const game::CharactersData catalogue = ShippedCatalogue();
    std::vector<animal_controller::AnimalStats> animals;
    ASSERT_EQ(content::LoadAnimalStats(Shipped("animals.json"), "content/animals.json", catalogue,
                                       animals),
              std::nullopt);
    ASSERT_EQ(animals.size(), catalogue.characters.size());
    EXPECT_GT(animals[5].attackDamageMax, animals[0].attackDamageMax) << "the tiger hits harder";
}

// Creature profiles are keyed by kind and playable animals by position in the catalogue, which
// shows in the messages: a missing creature is named by kind, a missing animal only by the count.
// The corpseTime of 10 breaks the lower limit of 30, and the fieldOfView of 400 is more than a
// full circle.
TEST(ContentLoaderTest, InvalidCreaturesAndAnimalsNameTheFileAndTheEntry) {
    const struct {
        Edit edit;
        std::string message;
    } creatureCases[] = {
        {[](Json& r) { r["creatures"][0]["kind"] = "Tiger"; },
         R"(creatures[0].kind: unknown animal type "Tiger")"},
        {[](Json& r) { r["creatures"][1]["kind"] = "Buffalo"; },
         R"(creatures[1].kind: a second profile for "Buffalo")"},
        {[](Json& r) { r["creatures"].erase(10); }, R"(creatures: no profile for "Gazele")"},
        {[](Json& r) { r["creatures"][0]["behaviour"] = "Herbivore"; },
         R"(creatures[0].behaviour: unknown behaviour "Herbivore")"},
        {[](Json& r) { r["creatures"][1].erase("attackDamageMin"); },
         "creatures[1].attackDamageMin: missing member"},
        {[](Json& r) { r["creatures"][0]["attackDamageMin"] = 20; },
         "creatures[0]: attackDamageMin is above attackDamageMax"},
        {[](Json& r) { r["creatures"][6]["corpseTime"] = 10; },
         "creatures[6].corpseTime: must be a number from 30.0 to 3600.0"},
        {[](Json& r) { r["creatures"][6]["fieldOfView"] = 400; },
         "creatures[6].fieldOfView: must be a number from 0.0 to 360.0"},
        {[](Json& r) { r["creatures"][2]["speed"] = 3; }, "creatures[2].speed: unknown member"},
    };
    const Json creatures = Json::parse(Shipped("creatures.json"));
    for (const auto& c : creatureCases) {
        Json edited = creatures;
        c.edit(edited);
        std::vector<creature_ai::CreatureProfile> read;
        EXPECT_EQ(content::LoadCreatures(edited.dump(), "k.json", read), "k.json: " + c.message);
        EXPECT_TRUE(read.empty());
    }

    // The Id is checked against the entry's place in the file and the name against the catalogue's
    // animal at that place, so two swapped entries are refused even when both are valid by
    // themselves.
    const struct {
        Edit edit;
        std::string message;
    } animalCases[] = {
        {[](Json& r) { r["animals"][1]["name"] = "Lion"; },
         R"(animals[1].name: is "Lion", the catalogue's animal 1 is "Cheetah")"},
        {[](Json& r) { r["animals"].erase(6); }, "animals: names 6 animals, the catalogue has 7"},
        {[](Json& r) { r["animals"][0]["Id"] = 3; },
         "animals[0].Id: is 3, must equal its position 0"},
        {[](Json& r) { r["animals"][0]["attackHitWindow"] = 0; },
         "animals[0].attackHitWindow: must be a number from 0.02 to 10.0"},
        {[](Json& r) { r["animals"][2]["attackDamageMax"] = 1; },
         "animals[2]: attackDamageMin is above attackDamageMax"},
    };
    const game::CharactersData catalogue = ShippedCatalogue();
    const Json animals = Json::parse(Shipped("animals.json"));
    for (const auto& c : animalCases) {
        Json edited = animals;
        c.edit(edited);
        std::vector<animal_controller::AnimalStats> read;
        EXPECT_EQ(content::LoadAnimalStats(edited.dump(), "a.json", catalogue, read),
                  "a.json: " + c.message);
        EXPECT_TRUE(read.empty());
    }
}

// Loads in order of dependence: the campaign gives the maps, the terrains give each map its
// texture layers, and the spawner content refers to both.
TEST(ContentLoaderTest, TheShippedSpawnerPopulatesEveryMapByItsGround) {
    const game::MapsData campaign = ShippedCampaign();
    content::TerrainCatalogue terrains;
    ASSERT_EQ(content::LoadTerrains(Shipped("terrains.json"), "t.json", campaign, terrains),
              std::nullopt);
    content::SpawnerCatalogue spawner;
    ASSERT_EQ(content::LoadSpawner(Shipped("spawner.json"), "s.json", campaign, terrains, spawner),
              std::nullopt);
    ASSERT_EQ(spawner.maps.size(), campaign.maps.size());
    // One set per map, in campaign order. These are layers that some biome of the map has to use;
    // other layers may be used as well.
    const std::vector<std::set<std::string>> grounds = {
        {"grass", "sand"}, {"mud", "reeds"}, {"moss", "rock"}};
    for (std::size_t m = 0; m < spawner.maps.size(); ++m) {
        SCOPED_TRACE(campaign.maps[m].name);
        // Collects the layers of all biomes of the map, since the expected ones may be split
        // between several biomes.
        std::set<std::string> textures;
        for (const auto& biome : spawner.maps[m].biomes) {
            textures.insert(biome.textures.begin(), biome.textures.end());
            EXPECT_FALSE(biome.wildlife.empty()) << biome.name;
        }
        for (const auto& ground : grounds[m]) {
            EXPECT_TRUE(textures.contains(ground)) << ground;
        }
    }
    // A huntable kind's marker is the picture the campaign's targets of that kind show.
    for (const auto& kind : spawner.kinds) {
        for (const auto& map : campaign.maps) {
            for (const auto& group : map.missionGroups) {
                for (const auto& mission : group.missions) {
                    for (const auto& target : mission.animals) {
                        // Kinds that cannot be hunted carry no animal type and so match no target.
                        // A kind that is a target in several missions is compared with each of
                        // them, which also forces those missions to agree on one picture.
                        if (kind.animaltype == target.type) {
                            EXPECT_EQ(kind.icon, target.AnimalImage) << kind.SpawnID;
                        }
                    }
                }
            }
        }
    }
    using Kind = content::SpawnerKind;
    const auto any = [&](auto test) {
        return std::any_of(spawner.kinds.begin(), spawner.kinds.end(), test);
    };
    EXPECT_TRUE(
        any([](const Kind& k) { return k.HeightType == game::VornObject::HeightTypeEnum::Air; }));
    EXPECT_TRUE(
        any([](const Kind& k) { return k.HeightType == game::VornObject::HeightTypeEnum::Water; }));
    EXPECT_TRUE(any([](const Kind& k) { return k.GroupSpawning && k.animaltype; }));
    // All the conditions must hold for one and the same kind; separate kinds meeting one each
    // would not do.
    EXPECT_TRUE(any([](const Kind& k) {
        return !k.GroupSpawning && k.animaltype == game::Animaltype::Loin &&
               k.Rarity == game::VornObject::RarityEnum::Rare;
    }));
}

// Several rows are wrong only in relation to other content. The layer "mud" is in the ground of
// map 1 but not in that of map 0; the second "zebra" repeats the SpawnID of kind 0; a minimum
// group of 9 passes by itself but exceeds the maximum of 6, and the error falls on the maximum.
// The misspelt MaxPopulaton is refused as an unknown member instead of being ignored.
TEST(ContentLoaderTest, InvalidSpawnerContentNamesTheFileAndTheEntry) {
    const struct {
        Edit edit;
        std::string message;
    } cases[] = {
        {[](Json& r) { r["maps"][0]["biomes"][1]["textures"][0] = "mud"; },
         R"(maps[0].biomes[1].textures[0]: terrain "savanna" has no texture layer "mud")"},
        {[](Json& r) { r["maps"][1]["biomes"][0]["wildlife"][0] = "dodo"; },
         R"(maps[1].biomes[0].wildlife[0]: unknown kind "dodo")"},
        {[](Json& r) { r["kinds"][1]["SpawnID"] = "zebra"; },
         R"(kinds[1].SpawnID: a second kind with SpawnID "zebra")"},
        {[](Json& r) { r["kinds"][0]["MinGroupAmount"] = 9; },
         "kinds[0].MaxGroupAmount: is 6, below MinGroupAmount 9"},
        {[](Json& r) { r["kinds"][0]["Rarity"] = "Mythic"; },
         R"(kinds[0].Rarity: unknown rarity "Mythic")"},
        {[](Json& r) { r["kinds"][0]["animaltype"] = "Tiger"; },
         R"(kinds[0].animaltype: unknown animal type "Tiger")"},
        {[](Json& r) { r["kinds"][0]["MaxPopulaton"] = 3; },
         "kinds[0].MaxPopulaton: unknown member"},
        {[](Json& r) { r["maps"][2]["despawnRadius"] = 250; },
         "maps[2].despawnRadius: must be beyond maxRadius"},
        {[](Json& r) { r["maps"][0]["biomes"][0]["textures"] = Json::array(); },
         "maps[0].biomes[0].textures: a biome needs at least one texture layer"},
        {[](Json& r) { r["maps"][0]["biomes"] = Json::array(); },
         "maps[0].biomes: a map needs at least one biome"},
        {[](Json& r) { r["maps"][1]["name"] = "Elsewhere"; },
         R"(maps[1].name: is "Elsewhere", the campaign's map 1 is "Reedwater Delta")"},
        {[](Json& r) { r["maps"].erase(2); }, "maps: names 2 maps, the campaign has 3"},
    };
    const game::MapsData campaign = ShippedCampaign();
    content::TerrainCatalogue terrains;
    ASSERT_EQ(content::LoadTerrains(Shipped("terrains.json"), "t.json", campaign, terrains),
              std::nullopt);
    const Json shipped = Json::parse(Shipped("spawner.json"));
    for (const auto& c : cases) {
        Json edited = shipped;
        c.edit(edited);
        content::SpawnerCatalogue spawner;
        EXPECT_EQ(content::LoadSpawner(edited.dump(), "s.json", campaign, terrains, spawner),
                  "s.json: " + c.message);
        // The rows that break a map leave the list of kinds itself valid, so this also shows that
        // valid kinds are dropped together with the broken map.
        EXPECT_TRUE(spawner.kinds.empty()) << "nothing is kept from invalid content";
    }
}

}  // namespace
