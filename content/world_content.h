#pragma once
// content/data/world.json: the named hours a mission may start at, the pace the hours turn at
// in each mode when a mission does not say, and how each weather looks and sounds. A mission's
// "world" in the campaign names its hour and its weather from here.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/campaign/maps_data.h"
#include "game/world/mission_world.h"

namespace content {

struct WorldContent {
    std::map<std::string, float, std::less<>> times;  // hours of the day by name
    float missionHoursPerMinute = 0.0f;
    float survivalHoursPerMinute = 0.0f;
    std::map<std::string, game::WeatherLook, std::less<>> weathers;
};

std::optional<std::string> LoadWorld(std::string_view text, std::string_view file,
                                     WorldContent& world);
// Every mission's hour and weather are among world's names; the message names the mission.
std::optional<std::string> CheckMissionWorlds(const game::MapsData& campaign,
                                              const WorldContent& world);

// What a mission is played in: its start hour, its pace and its weather's look.
struct ResolvedWorld {
    float startHour = 12.0f;
    float hoursPerMinute = 0.0f;
    std::string weather = "clear";
    game::WeatherLook look;
};
ResolvedWorld ResolveWorld(const game::MissionWorld& mission, game::Mode mode,
                           const WorldContent& world);

}  // namespace content
