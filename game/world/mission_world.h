#pragma once
// The world a mission is played in, as content gives it: the hour it starts at, how fast the
// hours turn, and its weather by name; and how each weather looks and sounds.

#include <optional>
#include <string>

namespace game {

struct MissionWorld {
    std::string time = "day";             // a named hour of the world content, or "" for startHour
    float startHour = 12.0f;              // local solar time, 0..24, when time is ""
    std::optional<float> hoursPerMinute;  // of game time; unset: the pace of the mission's mode
    std::string weather = "clear";        // a weather of the world content
};

struct WeatherLook {
    float cloudCover = 0.0f;  // 0..1 each
    float haze = 0.0f;
    float rain = 0.0f;
    float wind = 0.25f;       // how hard it blows
    float rainVolume = 0.0f;  // of the rain's and the wind's loops, against the music volume
    float windVolume = 0.0f;
};

}  // namespace game
