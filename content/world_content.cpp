#include "content/world_content.h"

#include "content/content_reader.h"

namespace content {
namespace {

using reading::Json;
using reading::ObjectReader;
using reading::ReadContent;

game::WeatherLook ReadWeather(ObjectReader& in) {
    game::WeatherLook look;
    look.cloudCover = in.Number("cloudCover", 0.0, 1.0);
    look.haze = in.Number("haze", 0.0, 1.0);
    look.rain = in.Number("rain", 0.0, 1.0);
    look.wind = in.Number("wind", 0.0, 1.0);
    look.rainVolume = in.Number("rainVolume", 0.0, 1.0);
    look.windVolume = in.Number("windVolume", 0.0, 1.0);
    return look;
}

}  // namespace

std::optional<std::string> LoadWorld(std::string_view text, std::string_view file,
                                     WorldContent& world) {
    WorldContent read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json& json) {
        root.Object("times", [&](ObjectReader& times) {
            for (const auto& [name, value] : json.at("times").items()) {
                read.times[name] = times.Number(name, 0.0, 24.0);
            }
        });
        read.missionHoursPerMinute = root.Number("missionHoursPerMinute", -60.0, 60.0);
        read.survivalHoursPerMinute = root.Number("survivalHoursPerMinute", -60.0, 60.0);
        root.Object("weathers", [&](ObjectReader& weathers) {
            for (const auto& [name, value] : json.at("weathers").items()) {
                weathers.Object(name, [&](ObjectReader& weather) {
                    read.weathers[name] = ReadWeather(weather);
                });
            }
        });
        if (read.times.find("day") == read.times.end()) {
            root.Fail("times", "needs \"day\", the hour of a mission that names none");
        }
        if (read.weathers.find("clear") == read.weathers.end()) {
            root.Fail("weathers", "needs \"clear\", the weather of a mission that names none");
        }
    });
    if (!error) {
        world = std::move(read);
    }
    return error;
}

std::optional<std::string> CheckMissionWorlds(const game::MapsData& campaign,
                                              const WorldContent& world) {
    for (std::size_t m = 0; m < campaign.maps.size(); ++m) {
        const game::Maps& map = campaign.maps[m];
        for (std::size_t g = 0; g < map.missionGroups.size(); ++g) {
            const game::MissionGroups& group = map.missionGroups[g];
            for (std::size_t k = 0; k < group.missions.size(); ++k) {
                const game::MissionWorld& mission = group.missions[k].world;
                const std::string path = "content/campaign.json: maps[" + std::to_string(m) +
                                         "].missionGroups[" + std::to_string(g) + "].missions[" +
                                         std::to_string(k) + "].world.";
                if (!mission.time.empty() && world.times.find(mission.time) == world.times.end()) {
                    return path + "time: no hour named \"" + mission.time + "\" in world.json";
                }
                if (world.weathers.find(mission.weather) == world.weathers.end()) {
                    return path + "weather: no weather named \"" + mission.weather +
                           "\" in world.json";
                }
            }
        }
    }
    return std::nullopt;
}

ResolvedWorld ResolveWorld(const game::MissionWorld& mission, game::Mode mode,
                           const WorldContent& world) {
    ResolvedWorld resolved;
    if (mission.time.empty()) {
        resolved.startHour = mission.startHour;
    } else if (const auto named = world.times.find(mission.time); named != world.times.end()) {
        resolved.startHour = named->second;
    }
    resolved.hoursPerMinute = mission.hoursPerMinute.value_or(
        mode == game::Mode::Survival ? world.survivalHoursPerMinute : world.missionHoursPerMinute);
    if (const auto weather = world.weathers.find(mission.weather);
        weather != world.weathers.end()) {
        resolved.weather = mission.weather;
        resolved.look = weather->second;
    }
    return resolved;
}

}  // namespace content
