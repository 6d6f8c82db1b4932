#include "content/content_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "content/object_reader.h"
#include "engine/storage/json.h"
#include "game/campaign/maps_data.h"
#include "game/state/characters_data.h"
#include "game/state/player_data.h"
#include "packages/animal_controller/animal_stats.h"
#include "packages/creature_ai/creature_profile.h"

namespace content {
namespace {

using engine::storage::Json;
using namespace reading;

game::Animals ReadTarget(ObjectReader& in) {
    game::Animals target;
    target.type = in.Enumerator<game::Animaltype>("type", &game::AnimaltypeFromName, "animal type");
    target.animals = in.Name("animals");
    target.AnimalImage = in.Name("AnimalImage");
    return target;
}

// The position is the one within its group, so mission Ids start again from 0 in each group.
game::Missions ReadMission(ObjectReader& in, std::size_t position) {
    game::Missions mission;
    mission.name = in.Name("name");
    mission.Id = in.Id(position);
    mission.unlock = in.Flag("unlock");
    mission.selected = in.Flag("selected");
    mission.Completed = in.Flag("Completed");
    mission.missionObjective = in.Text("missionObjective");
    mission.Description = in.Text("Description");
    // The target list must be present but may be empty, unlike the lists of missions and mission
    // groups.
    in.Objects("animals", [&](ObjectReader& target, std::size_t) {
        mission.animals.push_back(ReadTarget(target));
    });
    mission.rewardCoins = in.Int("rewardCoins");
    mission.rewardDiamond = in.Int("rewardDiamond");
    mission.rewardXP = in.Int("rewardXP");
    return mission;
}

game::MissionGroups ReadGroup(ObjectReader& in, std::size_t position) {
    game::MissionGroups group;
    group.name = in.Name("name");
    group.Id = in.Id(position);
    group.unlock = in.Flag("unlock");
    group.selected = in.Flag("selected");
    group.Completed = in.Flag("Completed");
    group.modeType = in.Enumerator<game::Mode>("modeType", &game::ModeFromName, "mode");
    // The callback's position becomes the mission's expected Id, and push_back keeps the vector
    // index equal to it.
    const std::size_t count = in.Objects("missions", [&](ObjectReader& mission, std::size_t k) {
        group.missions.push_back(ReadMission(mission, k));
    });
    // The member's presence and type were settled inside Objects, so only the empty array remains
    // to be refused.
    if (count == 0) {
        in.Fail(Child(in.path(), "missions"), "a mission group needs at least one mission");
    }
    return group;
}

// Reads a map from the outside in: ReadGroup runs for its groups, and that runs ReadMission for
// theirs. A fault at the bottom still names the full route, for example
// "maps[0].missionGroups[1].missions[2].name".
game::Maps ReadMap(ObjectReader& in, std::size_t position) {
    game::Maps map;
    map.name = in.Name("name");
    map.Id = in.Id(position);
    map.unlock = in.Flag("unlock");
    map.mapImage = in.Name("mapImage");
    map.selected = in.Flag("selected");
    map.Completed = in.Flag("Completed");
    const std::size_t count = in.Objects("missionGroups", [&](ObjectReader& group, std::size_t j) {
        map.missionGroups.push_back(ReadGroup(group, j));
    });
    // The navigator starts on a map's first group, and the map screen has
    // nothing to offer on a map without one.
    if (count == 0) {
        in.Fail(Child(in.path(), "missionGroups"), "a map needs at least one mission group");
    }
    return map;
}

// The name and the two asset names must be non-empty, while the description may be an empty
// string. Both prices are required.
game::Characters ReadCharacter(ObjectReader& in, std::size_t position) {
    game::Characters character;
    character.name = in.Name("name");
    character.Id = in.Id(position);
    character.characterObject = in.Name("characterObject");
    character.playerDescription = in.Text("playerDescription");
    character.characterShownSprite = in.Name("characterShownSprite");
    character.unlock = in.Flag("unlock");
    character.selected = in.Flag("selected");
    character.priceDiamonds = in.Int("priceDiamonds");
    character.priceCoins = in.Int("priceCoins");
    return character;
}

// Checks `value` against the type of `shape`, a member of a profile written by
// the game itself, so the profile content and the profile file cannot drift.
void CheckLike(ObjectReader& in, const Json& shape, const Json& value, const std::string& path);

// Compares two objects in both directions, calling CheckLike for the members, which calls back
// here for array elements.
void CheckObjectLike(ObjectReader& in, const Json& shape, const Json& value,
                     const std::string& path) {
    if (!value.is_object()) {
        in.Fail(path, "must be a JSON object");
    }
    for (const auto& [key, member] : shape.items()) {
        const auto found = value.find(key);
        if (found == value.end()) {
            in.Fail(Child(path, key), "missing member");
        }
        CheckLike(in, member, *found, Child(path, key));
    }
    // The second pass is needed because nested objects have no ObjectReader of their own, so
    // Finish never looks inside them.
    for (const auto& [key, member] : value.items()) {
        if (!shape.contains(key)) {
            in.Fail(Child(path, key), "unknown member");
        }
    }
}

// The type of the shape's value picks the test, so at most one branch applies. The reader serves
// only to raise the fault with the right file name.
void CheckLike(ObjectReader& in, const Json& shape, const Json& value, const std::string& path) {
    if (shape.is_string() && !value.is_string()) {
        in.Fail(path, "must be a string");
    }
    if (shape.is_number_integer() && !IsInt32(value)) {
        in.Fail(path, "must be a 32-bit integer");
    }
    // A whole number such as 5 is accepted where a float is expected. The bound on the magnitude
    // keeps out numbers such as 1e39, which a 32-bit float cannot hold.
    if (shape.is_number_float() && !(value.is_number() && std::abs(value.get<double>()) <=
                                                              std::numeric_limits<float>::max())) {
        in.Fail(path, "must be a 32-bit float");
    }
    if (shape.is_boolean() && !value.is_boolean()) {
        in.Fail(path, "must be true or false");
    }
    if (shape.is_array()) {
        if (!value.is_array()) {
            in.Fail(path, "must be an array");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Every element is held against the shape's first one, so the shape's array must not
            // be empty when the value has elements. LoadProfile sees to that by adding one sample
            // skill.
            CheckObjectLike(in, shape.front(), value[i], Element(path, i));
        }
    }
}

// Reads one texture layer. A layer that gives only a name covers the full range, heights 0 to 1
// and steepness 0 to 90 degrees, and keeps the blend values its type starts with.
engine::TerrainLayerRule ReadLayer(ObjectReader& in) {
    engine::TerrainLayerRule rule;
    rule.name = in.Name("name");
    rule.minHeight = in.Number("minHeight", 0, 1, 0.0f);
    rule.maxHeight = in.Number("maxHeight", 0, 1, 1.0f);
    rule.minSteepness = in.Number("minSteepness", 0, 90, 0.0f);
    rule.maxSteepness = in.Number("maxSteepness", 0, 90, 90.0f);
    rule.heightBlend = in.Number("heightBlend", 0, 1, rule.heightBlend);
    rule.steepnessBlend = in.Number("steepnessBlend", 0, 90, rule.steepnessBlend);
    // The bounds were checked one by one above; this compares them with each other, defaults
    // included. A layer with minHeight 0.6 and no maxHeight passes because the maximum is then 1.
    // Equal values are allowed.
    if (rule.minHeight > rule.maxHeight) {
        in.Fail(in.path(), "minHeight is above maxHeight");
    }
    if (rule.minSteepness > rule.maxSteepness) {
        in.Fail(in.path(), "minSteepness is above maxSteepness");
    }
    return rule;
}

NamedTerrain ReadTerrain(ObjectReader& in) {
    NamedTerrain terrain;
    terrain.name = in.Name("name");
    engine::TerrainSettings& s = terrain.settings;
    // The setting is 64 bits wide, but the file's value is read as an int, so seeds run from 0 to
    // 2147483647.
    s.seed = static_cast<std::uint64_t>(in.IntIn("seed", 0, std::numeric_limits<int>::max()));
    // The size is an array of plain numbers, which Objects cannot read, so it is checked by hand.
    // Required still marks the key as taken, or Finish would refuse it.
    const Json& size = in.Required("size");
    const std::string sizePath = Child(in.path(), "size");
    if (!size.is_array() || size.size() != 3) {
        in.Fail(sizePath, "must be [width, height, length]");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // The type is tested before get<double>, and the range before narrowing to float. The
        // failing axis is named by index, for example "terrains[0].size[2]".
        if (!size[i].is_number() ||
            !(size[i].get<double>() >= 1 && size[i].get<double>() <= 100000)) {
            in.Fail(Element(sizePath, i), "must be a number from 1 to 100000 (metres)");
        }
        s.size[static_cast<int>(i)] = size[i].get<float>();
    }
    s.heightmapResolution = in.IntIn("heightmapResolution", 33, 1025);
    const int cells = s.heightmapResolution - 1;
    // A power of two has a single bit set, so ANDing it with itself minus one gives 0. A
    // resolution of 513 gives 512 & 511 = 0 and passes; 100 gives 99 & 98 = 98 and is refused. The
    // lower bound of 33 keeps cells at 32 or more, so zero, which would also pass this test,
    // cannot occur.
    if ((cells & (cells - 1)) != 0) {
        in.Fail(Child(in.path(), "heightmapResolution"), "must be a power of two plus one");
    }
    // Unlike the heightmap's, this resolution may be any integer in its range.
    s.alphamapResolution = in.IntIn("alphamapResolution", 16, 1024);
    s.octaves = in.IntIn("octaves", 1, 12);
    s.frequency = in.Number("frequency", 0.01, 1000);
    // From here to waterDepth, a member left out keeps the value TerrainSettings starts with,
    // since the setting itself is passed as the fallback.
    s.persistence = in.Number("persistence", 0, 1, s.persistence);
    s.lacunarity = in.Number("lacunarity", 1, 8, s.lacunarity);
    s.ridges = in.Number("ridges", 0, 1, s.ridges);
    s.waterLevel = in.Number("waterLevel", 0, 1, s.waterLevel);
    s.waterDepth = in.Number("waterDepth", 0, 1, s.waterDepth);
    const std::size_t count = in.Objects(
        "layers", [&](ObjectReader& layer, std::size_t) { s.layers.push_back(ReadLayer(layer)); });
    if (count == 0) {
        in.Fail(Child(in.path(), "layers"), "a terrain needs at least one texture layer");
    }
    return terrain;
}

// An integer member that may be left out (fallback), within [min, max].
int IntOr(ObjectReader& in, std::string_view key, int min, int max, std::optional<int> fallback) {
    // Without a fallback the call goes on to IntIn, which requires the member. That is the same
    // contract Number has, so ReadCreature can use one rule for ints and floats.
    if (fallback && in.Optional(key) == nullptr) {
        return *fallback;
    }
    return in.IntIn(key, min, max);
}

creature_ai::CreatureProfile ReadCreature(ObjectReader& in) {
    creature_ai::CreatureProfile profile;
    const game::Animaltype kind =
        in.Enumerator<game::Animaltype>("kind", &game::AnimaltypeFromName, "animal type");
    // The name is turned into the enum and back, so the stored kind is the enum's own spelling.
    // LoadCreatures looks it up again without a test and counts on this.
    profile.kind = std::string(game::AnimaltypeName(kind));
    profile.behaviour = in.Enumerator<creature_ai::Behaviour>(
        "behaviour", &creature_ai::BehaviourFromName, "behaviour");
    creature_ai::CreatureStats& s = profile.stats;
    // An untouched default object, the source of all fallbacks below, so the defaults live in
    // CreatureStats alone.
    const creature_ai::CreatureStats d;
    s.health = in.IntIn("health", 1, 1000000);
    s.mass = in.Number("mass", 1, 100000, d.mass);
    s.walkSpeed = in.Number("walkSpeed", 0.1, 50);
    s.runSpeed = in.Number("runSpeed", 0.1, 50);
    s.turnSpeed = in.Number("turnSpeed", 1, 3600, d.turnSpeed);
    s.sightRange = in.Number("sightRange", 0, 1000);
    s.fieldOfView = in.Number("fieldOfView", 0, 360);
    s.hearingRange = in.Number("hearingRange", 0, 1000);
    s.noiseSpeed = in.Number("noiseSpeed", 0, 50, d.noiseSpeed);
    s.alertDistance = in.Number("alertDistance", 0, 1000, d.alertDistance);
    // Only animals that fight back must say how.
    const bool fights = profile.behaviour != creature_ai::Behaviour::Grazer;
    // Chooses whether an attack member is required. For a Grazer it returns the default as a
    // fallback; for other behaviours it returns nullopt, which Number and IntOr treat as "must be
    // present". The type follows the argument, int for damage and float for range and cooldown.
    const auto unless = [&](auto value) {
        return fights ? std::nullopt : std::optional<decltype(value)>(value);
    };
    // A Grazer without attackDamageMin gets the default here, while an animal of another behaviour
    // fails with "missing member".
    s.attackDamageMin = IntOr(in, "attackDamageMin", 0, 1000000, unless(d.attackDamageMin));
    s.attackDamageMax = IntOr(in, "attackDamageMax", 0, 1000000, unless(d.attackDamageMax));
    // This can compare a value from the file with a default: a Grazer that gives only
    // attackDamageMin is measured against the default maximum.
    if (s.attackDamageMin > s.attackDamageMax) {
        in.Fail(in.path(), "attackDamageMin is above attackDamageMax");
    }
    s.attackRange = in.Number("attackRange", 0.1, 100, unless(d.attackRange));
    // Optional for fighting animals as well, unlike the range, the cooldown and the damage.
    s.attackWindUp = in.Number("attackWindUp", 0, 10, d.attackWindUp);
    s.attackCooldown = in.Number("attackCooldown", 0.05, 60, unless(d.attackCooldown));
    s.leashDistance = in.Number("leashDistance", 1, 10000);
    s.slopeLimit = in.Number("slopeLimit", 0, 90);
    s.wanderRadius = in.Number("wanderRadius", 0, 10000, d.wanderRadius);
    s.fleeTime = in.Number("fleeTime", 0, 600, d.fleeTime);
    // The game's kill handler counts on a body staying 30 s.
    s.corpseTime = in.Number("corpseTime", 30, 3600, d.corpseTime);
    s.fadeTime = in.Number("fadeTime", 0, 60, d.fadeTime);
    s.thinkInterval = in.Number("thinkInterval", 0.02, 5, d.thinkInterval);
    return profile;
}

// Reads the stats from a reader whose Id and name the caller has already taken. Only hurtTime and
// stickRunThreshold may be left out.
animal_controller::AnimalStats ReadAnimalStats(ObjectReader& in) {
    animal_controller::AnimalStats s;
    const animal_controller::AnimalStats d;
    s.walkSpeed = in.Number("walkSpeed", 0.1, 50);
    s.runSpeed = in.Number("runSpeed", 0.1, 50);
    s.turnSpeed = in.Number("turnSpeed", 1, 3600);
    s.attackWindUp = in.Number("attackWindUp", 0, 10);
    s.attackHitWindow = in.Number("attackHitWindow", 0.02, 10);
    // Keys match letter by letter: this one is "attackCoolDown", while a creature's is
    // "attackCooldown". Using the other spelling fails as a missing member.
    s.attackCoolDown = in.Number("attackCoolDown", 0, 60);
    s.attackDamageMin = in.IntIn("attackDamageMin", 0, 1000000);
    s.attackDamageMax = in.IntIn("attackDamageMax", 0, 1000000);
    if (s.attackDamageMin > s.attackDamageMax) {
        in.Fail(in.path(), "attackDamageMin is above attackDamageMax");
    }
    s.hurtTime = in.Number("hurtTime", 0, 10, d.hurtTime);
    s.stickRunThreshold = in.Number("stickRunThreshold", 0.1, 1, d.stickRunThreshold);
    return s;
}

}  // namespace

std::optional<std::string> LoadCampaign(std::string_view text, std::string_view file,
                                        game::MapsData& campaign) {
    // Collected here first, because a fault in a later map must not leave the campaign half
    // replaced.
    std::vector<game::Maps> maps;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count = root.Objects(
            "maps", [&](ObjectReader& map, std::size_t i) { maps.push_back(ReadMap(map, i)); });
        if (count == 0) {
            root.Fail("maps", "the campaign needs at least one map");
        }
    });
    if (!error) {
        campaign.maps = std::move(maps);
    }
    return error;
}

// Reads the playable animals in file order. LoadAnimalStats later compares its entries with this
// list position by position.
std::optional<std::string> LoadCatalogue(std::string_view text, std::string_view file,
                                         game::CharactersData& catalogue) {
    std::vector<game::Characters> characters;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count =
            root.Objects("characters", [&](ObjectReader& character, std::size_t i) {
                characters.push_back(ReadCharacter(character, i));
            });
        if (count == 0) {
            root.Fail("characters", "the catalogue needs at least one animal");
        }
    });
    if (!error) {
        catalogue.characters = std::move(characters);
    }
    return error;
}

// Reads the terrains and the terrain each campaign map uses. The campaign must already be loaded,
// since its names and map count are checked against this file.
std::optional<std::string> LoadTerrains(std::string_view text, std::string_view file,
                                        const game::MapsData& campaign,
                                        TerrainCatalogue& terrains) {
    TerrainCatalogue read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        // Terrains are read before maps whatever their order in the file, because the map entries
        // look them up by name.
        root.Objects("terrains", [&](ObjectReader& terrain, std::size_t) {
            read.terrains.push_back(ReadTerrain(terrain));
            // Compares the terrain just added with all before it: for the third one, k runs over 0
            // and 1. Writing k + 1 < size avoids subtracting from an unsigned size.
            for (std::size_t k = 0; k + 1 < read.terrains.size(); ++k) {
                if (read.terrains[k].name == read.terrains.back().name) {
                    terrain.Fail(Child(terrain.path(), "name"),
                                 "a second terrain named " + Quoted(read.terrains[k].name));
                }
            }
        });
        const std::size_t count = root.Objects("maps", [&](ObjectReader& map, std::size_t i) {
            map.Id(i);
            const std::string name = map.Name("name");
            // The bounds test only guards the lookup. A surplus entry gets past here and is
            // refused by the count comparison after the loop.
            if (i < campaign.maps.size() && name != campaign.maps[i].name) {
                map.Fail(Child(map.path(), "name"), "is " + Quoted(name) + ", the campaign's map " +
                                                        std::to_string(i) + " is " +
                                                        Quoted(campaign.maps[i].name));
            }
            const std::string terrain = map.Name("terrain");
            const auto found =
                std::find_if(read.terrains.begin(), read.terrains.end(),
                             [&](const NamedTerrain& t) { return t.name == terrain; });
            if (found == read.terrains.end()) {
                map.Fail(Child(map.path(), "terrain"), "unknown terrain " + Quoted(terrain));
            }
            // Stores a position in read.terrains, not a pointer, so it stays right when the
            // catalogue is moved. Entry i belongs to campaign map i, and several maps may share
            // one terrain.
            read.mapTerrains.push_back(static_cast<std::size_t>(found - read.terrains.begin()));
        });
        // Catches both too few and too many entries, keeping mapTerrains exactly as long as the
        // campaign's map list.
        if (count != campaign.maps.size()) {
            root.Fail("maps", "names " + std::to_string(count) + " maps, the campaign has " +
                                  std::to_string(campaign.maps.size()));
        }
    });
    if (!error) {
        terrains = std::move(read);
    }
    return error;
}

// Checks a starting profile against the JSON the game itself writes for a player, then parses it
// with the game's own reader.
std::optional<std::string> LoadProfile(std::string_view text, std::string_view file,
                                       game::PlayerData& profile) {
    game::Player sample;
    // One empty skill gives the skills array in the shape an element, which CheckLike uses as the
    // pattern for every skill in the file.
    sample.skills.emplace_back();
    const Json shape = game::ToJson(sample);
    std::optional<game::Player> player;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json& value) {
        // Required marks each root member as taken, so Finish later refuses root members the shape
        // does not have.
        for (const auto& [key, member] : shape.items()) {
            CheckLike(root, member, root.Required(key), key);
        }
        // The parser runs only after all types were checked, so a wrong type is reported with its
        // path by the checks above.
        player = game::PlayerFromJson(value, file);
    });
    if (!error) {
        profile.player = std::move(*player);
    }
    return error;
}

std::optional<std::string> LoadCreatures(std::string_view text, std::string_view file,
                                         std::vector<creature_ai::CreatureProfile>& creatures) {
    // One slot per animal type, indexed by the enum's value. The file may list creatures in any
    // order, and the output still has the profile of type i at index i.
    std::vector<std::optional<creature_ai::CreatureProfile>> read(game::kAnimaltypeCount);
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        root.Objects("creatures", [&](ObjectReader& creature, std::size_t) {
            creature_ai::CreatureProfile profile = ReadCreature(creature);
            auto& slot = read[static_cast<std::size_t>(*game::AnimaltypeFromName(profile.kind))];
            // A filled slot means the kind was seen earlier in the file. The first profile is kept
            // out of harm's way by failing before the assignment.
            if (slot) {
                creature.Fail(Child(creature.path(), "kind"),
                              "a second profile for " + Quoted(profile.kind));
            }
            slot = std::move(profile);
        });
        // Runs after the whole list was read and names the first type left without a profile. The
        // slots must all be filled, since they are dereferenced without a test below.
        for (int kind = 0; kind < game::kAnimaltypeCount; ++kind) {
            if (!read[static_cast<std::size_t>(kind)]) {
                root.Fail("creatures",
                          "no profile for " +
                              Quoted(game::AnimaltypeName(static_cast<game::Animaltype>(kind))));
            }
        }
    });
    if (!error) {
        // Earlier contents are replaced, not added to, and slot order becomes the order of the
        // output.
        creatures.clear();
        for (auto& profile : read) {
            creatures.push_back(std::move(*profile));
        }
    }
    return error;
}

// Reads one set of stats per catalogue animal, in catalogue order, so an index into one list is
// valid for the other.
std::optional<std::string> LoadAnimalStats(std::string_view text, std::string_view file,
                                           const game::CharactersData& catalogue,
                                           std::vector<animal_controller::AnimalStats>& animals) {
    std::vector<animal_controller::AnimalStats> read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count = root.Objects("animals", [&](ObjectReader& animal, std::size_t i) {
            animal.Id(i);
            const std::string name = animal.Name("name");
            // A name that differs at the same position is refused, which catches a reordered file
            // even when its Ids count up correctly. Entries past the catalogue's end are left to
            // the count check below.
            if (i < catalogue.characters.size() && name != catalogue.characters[i].name) {
                animal.Fail(Child(animal.path(), "name"),
                            "is " + Quoted(name) + ", the catalogue's animal " + std::to_string(i) +
                                " is " + Quoted(catalogue.characters[i].name));
            }
            read.push_back(ReadAnimalStats(animal));
        });
        if (count != catalogue.characters.size()) {
            root.Fail("animals", "names " + std::to_string(count) + " animals, the catalogue has " +
                                     std::to_string(catalogue.characters.size()));
        }
    });
    if (!error) {
        animals = std::move(read);
    }
    return error;
}

std::optional<std::string> LoadSkills(std::string_view text, std::string_view file,
                                      const game::PlayerData& profile,
                                      std::vector<SkillContent>& skills) {
    std::vector<SkillContent> read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        const std::size_t count = root.Objects("skills", [&](ObjectReader& in, std::size_t) {
            // The record is added first and filled through the reference. That holds because
            // nothing else is added to the vector until this callback has returned.
            SkillContent& skill = read.emplace_back();
            skill.name = in.Name("name");
            skill.skillDetail = in.Text("skillDetail");
            skill.priceDiamond = in.IntIn("priceDiamond", 0, std::numeric_limits<int>::max());
            skill.spriteSkill = in.Name("spriteSkill");
            skill.activeTime = in.Number("activeTime", 0.1, 600);
        });
        // The tie to the profile is the number of skills; names are not compared. The profile must
        // therefore be loaded first.
        if (count != profile.player.skills.size()) {
            root.Fail("skills", "has " + std::to_string(count) + " skills, the profile has " +
                                    std::to_string(profile.player.skills.size()));
        }
    });
    if (!error) {
        skills = std::move(read);
    }
    return error;
}

}  // namespace content

namespace content {
namespace {

// Like IntOr, but with a fallback that is always given. The fallback is returned without a range
// check, and the checks apply only to a member that is present.
int OptionalInt(ObjectReader& in, std::string_view key, int fallback, int min, int max) {
    const Json* value = in.Optional(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!IsInt32(*value) || value->get<int>() < min || value->get<int>() > max) {
        in.Fail(Child(in.path(), key),
                "must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value->get<int>();
}

// Matches the exact spelling, case included. For an unknown name nullopt lets Enumerator write the
// message with the path.
std::optional<game::VornObject::RarityEnum> RarityFromName(std::string_view name) {
    using R = game::VornObject::RarityEnum;
    for (auto [text, rarity] : {std::pair{"Common", R::Common}, std::pair{"Uncommon", R::Uncommon},
                                std::pair{"Rare", R::Rare}, std::pair{"UltraRare", R::UltraRare}}) {
        if (name == text) {
            return rarity;
        }
    }
    return std::nullopt;
}

// Follows the same contract as RarityFromName, so it can be passed to Enumerator too.
std::optional<game::VornObject::HeightTypeEnum> HeightTypeFromName(std::string_view name) {
    using H = game::VornObject::HeightTypeEnum;
    for (auto [text, type] :
         {std::pair{"Land", H::Land}, std::pair{"Air", H::Air}, std::pair{"Water", H::Water}}) {
        if (name == text) {
            return type;
        }
    }
    return std::nullopt;
}

// lo <= hi, both members of the same record.
void Ordered(ObjectReader& in, std::string_view lowKey, int low, std::string_view highKey,
             int high) {
    // Equal values pass. The fault is reported at the upper member: with MinGroupAmount 5 and
    // MaxGroupAmount 3 it reads "MaxGroupAmount: is 3, below MinGroupAmount 5". Either number may
    // be a default that the file does not mention.
    if (low > high) {
        in.Fail(Child(in.path(), highKey), "is " + std::to_string(high) + ", below " +
                                               std::string(lowKey) + " " + std::to_string(low));
    }
}

// Reads one kind of object to spawn. The numeric members are optional and keep SpawnerKind's own
// starting values.
SpawnerKind ReadSpawnerKind(ObjectReader& in) {
    SpawnerKind kind;
    kind.SpawnID = in.Name("SpawnID");
    kind.ObjectName = in.Name("ObjectName");
    // Enumerator insists on its member, so presence is tested first. A kind without an animal type
    // keeps the field's starting value.
    if (in.Optional("animaltype") != nullptr) {
        kind.animaltype =
            in.Enumerator<game::Animaltype>("animaltype", &game::AnimaltypeFromName, "animal type");
    }
    kind.icon = in.Name("icon");
    kind.Rarity = in.Enumerator<game::VornObject::RarityEnum>("Rarity", &RarityFromName, "rarity");
    kind.HeightType = in.Enumerator<game::VornObject::HeightTypeEnum>(
        "HeightType", &HeightTypeFromName, "height type");
    kind.GroupSpawning = in.Flag("GroupSpawning");
    constexpr int kBig = 100000;
    kind.MinGroupAmount = OptionalInt(in, "MinGroupAmount", kind.MinGroupAmount, 1, 1000);
    kind.MaxGroupAmount = OptionalInt(in, "MaxGroupAmount", kind.MaxGroupAmount, 1, 1000);
    // Runs after fallbacks were applied, so giving only a minimum above the default maximum fails.
    // It applies whether or not GroupSpawning is set.
    Ordered(in, "MinGroupAmount", kind.MinGroupAmount, "MaxGroupAmount", kind.MaxGroupAmount);
    kind.GroupSpawnRadius = OptionalInt(in, "GroupSpawnRadius", kind.GroupSpawnRadius, 0, kBig);
    kind.MaxPopulation = OptionalInt(in, "MaxPopulation", kind.MaxPopulation, 0, kBig);
    // Elevations may be negative, down to -100000, while the spawn heights below start at 0.
    kind.MinSpawnElevation =
        OptionalInt(in, "MinSpawnElevation", kind.MinSpawnElevation, -kBig, kBig);
    kind.MaxSpawnElevation =
        OptionalInt(in, "MaxSpawnElevation", kind.MaxSpawnElevation, -kBig, kBig);
    Ordered(in, "MinSpawnElevation", kind.MinSpawnElevation, "MaxSpawnElevation",
            kind.MaxSpawnElevation);
    kind.MinSpawnHeight = OptionalInt(in, "MinSpawnHeight", kind.MinSpawnHeight, 0, kBig);
    kind.MaxSpawnHeight = OptionalInt(in, "MaxSpawnHeight", kind.MaxSpawnHeight, 0, kBig);
    Ordered(in, "MinSpawnHeight", kind.MinSpawnHeight, "MaxSpawnHeight", kind.MaxSpawnHeight);
    kind.SpawnYOffset = in.Number("SpawnYOffset", -kBig, kBig, 0.0f);
    return kind;
}

// Reads an array of non-empty strings, which Objects cannot do because it expects objects. Order
// and repeats are kept, and an empty array is accepted, so callers that need an entry must check
// for it.
std::vector<std::string> ReadNames(ObjectReader& in, std::string_view key) {
    const Json& value = in.Required(key);
    const std::string path = Child(in.path(), key);
    if (!value.is_array()) {
        in.Fail(path, "must be an array of names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string() || value[i].get<std::string>().empty()) {
            in.Fail(Element(path, i), "must be a non-empty string");
        }
        names.push_back(value[i].get<std::string>());
    }
    return names;
}

// Turns a list of SpawnIDs into positions in kinds: if "a" stands third there, it becomes 2. All
// kinds must have been read before, and their order must not change afterwards.
std::vector<std::size_t> ReadKindList(ObjectReader& in, std::string_view key,
                                      const std::vector<SpawnerKind>& kinds) {
    // This lookup only tells an absent list, read as empty, from one that is present. ReadNames
    // then fetches the member again and requires an array.
    const Json* listed = in.Optional(key);
    if (listed == nullptr) {
        return {};
    }
    std::vector<std::size_t> positions;
    const std::vector<std::string> names = ReadNames(in, key);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const SpawnerKind& k) {
            return k.SpawnID == names[i];
        });
        if (found == kinds.end()) {
            // Names the faulty entry by its index in the list, not only the list.
            in.Fail(Element(Child(in.path(), key), i), "unknown kind " + Quoted(names[i]));
        }
        positions.push_back(static_cast<std::size_t>(found - kinds.begin()));
    }
    return positions;
}

// Reads one biome and ties it to its map's terrain: its textures must be layer names of that
// terrain. The terrain's name is used only in messages.
SpawnerBiome ReadSpawnerBiome(ObjectReader& in, const std::vector<SpawnerKind>& kinds,
                              const engine::TerrainSettings& terrain,
                              const std::string& terrainName) {
    SpawnerBiome biome;
    biome.name = in.Name("name");
    biome.textures = ReadNames(in, "textures");
    if (biome.textures.empty()) {
        in.Fail(Child(in.path(), "textures"), "a biome needs at least one texture layer");
    }
    for (std::size_t i = 0; i < biome.textures.size(); ++i) {
        const bool known = std::any_of(
            terrain.layers.begin(), terrain.layers.end(),
            [&](const engine::TerrainLayerRule& l) { return l.name == biome.textures[i]; });
        // Texture names are matched exactly against the layer names, so renaming a layer in the
        // terrain content means renaming it here too.
        if (!known) {
            in.Fail(Element(Child(in.path(), "textures"), i), "terrain " + Quoted(terrainName) +
                                                                  " has no texture layer " +
                                                                  Quoted(biome.textures[i]));
        }
    }
    biome.wildlifeOdds = OptionalInt(in, "wildlifeOdds", biome.wildlifeOdds, 0, 1000000);
    biome.creaturesOdds = OptionalInt(in, "creaturesOdds", biome.creaturesOdds, 0, 1000000);
    biome.npcOdds = OptionalInt(in, "npcOdds", biome.npcOdds, 0, 1000000);
    // None of the odds can be negative, so a sum of 0 means all three are 0, defaults included.
    // With an upper bound of 1000000 each, the sum stays within an int.
    if (biome.wildlifeOdds + biome.creaturesOdds + biome.npcOdds == 0) {
        in.Fail(Child(in.path(), "wildlifeOdds"), "the three odds add up to 0");
    }
    biome.wildlife = ReadKindList(in, "wildlife", kinds);
    biome.creatures = ReadKindList(in, "creatures", kinds);
    biome.npc = ReadKindList(in, "npc", kinds);
    return biome;
}

// Reads the spawner settings of one map. Members left out keep SpawnerMap's starting values; only
// the biomes are required.
SpawnerMap ReadSpawnerMap(ObjectReader& in, const std::vector<SpawnerKind>& kinds,
                          const NamedTerrain& terrain) {
    SpawnerMap map;
    map.tick = in.Number("tick", 0.01, 3600, map.tick);
    map.startingAmount = OptionalInt(in, "startingAmount", map.startingAmount, 0, 10000);
    map.maxObjects = OptionalInt(in, "maxObjects", map.maxObjects, 0, 100000);
    map.minRadius = OptionalInt(in, "minRadius", map.minRadius, 0, 100000);
    map.maxRadius = OptionalInt(in, "maxRadius", map.maxRadius, 1, 100000);
    Ordered(in, "minRadius", map.minRadius, "maxRadius", map.maxRadius);
    map.despawnRadius = in.Number("despawnRadius", 1, 1e6, map.despawnRadius);
    // Equality is refused as well: with maxRadius 100, a despawnRadius of 100 fails and 101
    // passes. The cast loses nothing, since a float holds every integer up to 100000 exactly.
    if (map.despawnRadius <= static_cast<float>(map.maxRadius)) {
        // New objects would be taken away by the tick that made them.
        in.Fail(Child(in.path(), "despawnRadius"), "must be beyond maxRadius");
    }
    map.minSteepness = OptionalInt(in, "minSteepness", map.minSteepness, 0, 90);
    map.maxSteepness = OptionalInt(in, "maxSteepness", map.maxSteepness, 0, 90);
    Ordered(in, "minSteepness", map.minSteepness, "maxSteepness", map.maxSteepness);
    map.nodes = in.Flag("nodes");
    map.nodeDeactivateDistance =
        OptionalInt(in, "nodeDeactivateDistance", map.nodeDeactivateDistance, 0, 100000);
    map.nodeUpdateFrequency = in.Number("nodeUpdateFrequency", 0.01, 3600, map.nodeUpdateFrequency);
    map.groundLayer = OptionalInt(in, "groundLayer", map.groundLayer, 0, 31);
    map.probeAbove = in.Number("probeAbove", 0, 100000, map.probeAbove);
    map.probeLength = in.Number("probeLength", 1, 200000, map.probeLength);
    // Allows -1 as well as 0 to 31, unlike groundLayer, which starts at 0.
    map.aiLayer = OptionalInt(in, "aiLayer", map.aiLayer, -1, 31);
    map.aiDetectionDistance =
        OptionalInt(in, "aiDetectionDistance", map.aiDetectionDistance, 0, 100000);
    const std::size_t count = in.Objects("biomes", [&](ObjectReader& biome, std::size_t) {
        map.biomes.push_back(ReadSpawnerBiome(biome, kinds, terrain.settings, terrain.name));
    });
    if (count == 0) {
        in.Fail(Child(in.path(), "biomes"), "a map needs at least one biome");
    }
    return map;
}

}  // namespace

std::optional<std::string> LoadSpawner(std::string_view text, std::string_view file,
                                       const game::MapsData& campaign,
                                       const TerrainCatalogue& terrains,
                                       SpawnerCatalogue& spawner) {
    SpawnerCatalogue read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        read.useSpawnIDs = root.Flag("UseSpawnIDs");
        root.Objects("kinds", [&](ObjectReader& kind, std::size_t) {
            read.kinds.push_back(ReadSpawnerKind(kind));
            for (std::size_t k = 0; k + 1 < read.kinds.size(); ++k) {
                if (read.kinds[k].SpawnID == read.kinds.back().SpawnID) {
                    kind.Fail(Child(kind.path(), "SpawnID"),
                              "a second kind with SpawnID " + Quoted(read.kinds[k].SpawnID));
                }
            }
        });
        const std::size_t count = root.Objects("maps", [&](ObjectReader& map, std::size_t i) {
            map.Id(i);
            const std::string name = map.Name("name");
            if (i >= campaign.maps.size() || i >= terrains.mapTerrains.size()) {
                map.Fail(map.path(), "the campaign has no map " + std::to_string(i));
            }
            if (name != campaign.maps[i].name) {
                map.Fail(Child(map.path(), "name"), "is " + Quoted(name) + ", the campaign's map " +
                                                        std::to_string(i) + " is " +
                                                        Quoted(campaign.maps[i].name));
            }
            read.maps.push_back(
                ReadSpawnerMap(map, read.kinds, terrains.terrains[terrains.mapTerrains[i]]));
        });
        if (count != campaign.maps.size()) {
            root.Fail("maps", "names " + std::to_string(count) + " maps, the campaign has " +
                                  std::to_string(campaign.maps.size()));
        }
    });
    if (!error) {
        spawner = std::move(read);
    }
    return error;
}

}  // namespace content
