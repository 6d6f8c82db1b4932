#pragma once
// Where the autoplay bot goes on the map screen: the map, the group and the mission it picks,
// read from the campaign's flags as a player reads the locks and ticks on the screen.

#include <optional>

#include "game/campaign/maps_data.h"

namespace app {

struct MissionChoice {
    int map = 0;
    int group = 0;
    int mission = 0;
    bool survival = false;  // any mission of a survival group plays the same way
};

// A story mission: the first unlocked one not won yet, on an unlocked map, in campaign order;
// with every unlocked one won, the first unlocked one (played again). None when no unlocked
// map has an unlocked story mission.
std::optional<MissionChoice> ChooseStoryMission(const game::MapsData& campaign);

// A survival group: on the map of the story mission it would play, or else the first unlocked
// map with one; an unlocked group before a locked one (the map screen starts either). None
// when no unlocked map has a survival group.
std::optional<MissionChoice> ChooseSurvival(const game::MapsData& campaign);

}  // namespace app
