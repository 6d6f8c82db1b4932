/*
 * Both choices walk the campaign's maps in stored order and report ids, reading flags and changing
 * nothing. The story choice runs one shared walk up to twice with different tests; the survival
 * choice starts from the story's answer, so survival stays on that map when it can.
 */
#include "app/autoplay_route.h"

#include <functional>

namespace app {
namespace {

using MissionTest = std::function<bool(const game::Missions&)>;

std::optional<MissionChoice> FirstStory(const game::MapsData& campaign, const MissionTest& test) {
    for (const game::Maps& map : campaign.maps) {
        if (!map.unlock) {
            continue;
        }
        for (const game::MissionGroups& group : map.missionGroups) {
            if (group.modeType != game::Mode::MissionMode) {
                continue;
            }
            // The group's own unlock flag plays no part here: the map's flag and the test decide.
            for (const game::Missions& mission : group.missions) {
                if (test(mission)) {
                    return MissionChoice{map.Id, group.Id, mission.Id, false};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<MissionChoice> SurvivalOn(const game::Maps& map) {
    const game::MissionGroups* found = nullptr;
    for (const game::MissionGroups& group : map.missionGroups) {
        // The first group with missions is held, and a later one replaces it only if it is
        // unlocked and the held one is locked. With locked, unlocked, unlocked, the second wins.
        if (group.modeType == game::Mode::Survival && !group.missions.empty() &&
            (!found || (group.unlock && !found->unlock))) {
            found = &group;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return MissionChoice{map.Id, found->Id, 0, true};
}

}  // namespace

std::optional<MissionChoice> ChooseStoryMission(const game::MapsData& campaign) {
    if (auto next = FirstStory(campaign,
                               [](const game::Missions& m) { return m.unlock && !m.Completed; })) {
        return next;
    }
    return FirstStory(campaign, [](const game::Missions& m) { return m.unlock; });
}

std::optional<MissionChoice> ChooseSurvival(const game::MapsData& campaign) {
    if (const auto story = ChooseStoryMission(campaign)) {
        // The chosen map's Id serves as an index, so Ids must match positions in campaign.maps.
        if (auto here = SurvivalOn(campaign.maps[static_cast<std::size_t>(story->map)])) {
            return here;
        }
    }
    for (const game::Maps& map : campaign.maps) {
        if (!map.unlock) {
            continue;
        }
        if (auto found = SurvivalOn(map)) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace app
