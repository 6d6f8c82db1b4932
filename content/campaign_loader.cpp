#include <vector>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "game/campaign/maps_data.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::ReadContent;

game::Animals ReadTarget(ObjectReader& in) {
    game::Animals target;
    target.type = in.Enumerator<game::Animaltype>("type", &game::AnimaltypeFromName, "animal type");
    target.animals = in.Name("animals");
    target.AnimalImage = in.Name("AnimalImage");
    return target;
}

// "time" is a named hour of world.json or an hour of the day; world.json's names are checked
// once both files are read.
game::MissionWorld ReadWorld(ObjectReader& in) {
    game::MissionWorld world;
    const Json& time = in.Required("time");
    if (time.is_number()) {
        world.time.clear();
        world.startHour = in.Number("time", 0.0, 24.0);
    } else {
        world.time = in.Name("time");
    }
    if (in.Optional("hoursPerMinute") != nullptr) {
        world.hoursPerMinute = in.Number("hoursPerMinute", -60.0, 60.0);
    }
    world.weather = in.Name("weather");
    return world;
}

game::Missions ReadMission(ObjectReader& in, std::size_t position) {
    game::Missions mission;
    mission.name = in.Name("name");
    mission.Id = in.Id(position);
    mission.unlock = in.Flag("unlock");
    mission.selected = in.Flag("selected");
    mission.Completed = in.Flag("Completed");
    mission.missionObjective = in.Text("missionObjective");
    mission.Description = in.Text("Description");
    in.Objects("animals", [&](ObjectReader& target, std::size_t) {
        mission.animals.push_back(ReadTarget(target));
    });
    mission.rewardCoins = in.Int("rewardCoins");
    mission.rewardDiamond = in.Int("rewardDiamond");
    mission.rewardXP = in.Int("rewardXP");
    if (in.Optional("world") != nullptr) {
        in.Object("world", [&](ObjectReader& world) { mission.world = ReadWorld(world); });
    }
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
    const std::size_t count = in.Objects("missions", [&](ObjectReader& mission, std::size_t k) {
        group.missions.push_back(ReadMission(mission, k));
    });
    if (count == 0) {
        in.Fail(Child(in.path(), "missions"), "a mission group needs at least one mission");
    }
    return group;
}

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

}  // namespace

std::optional<std::string> LoadCampaign(std::string_view text, std::string_view file,
                                        game::MapsData& campaign) {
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

}  // namespace content
