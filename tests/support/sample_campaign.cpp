/*
 * Fills a campaign with a regular grid of maps, groups and missions, replacing the maps it held.
 * Identifiers restart at 0 inside each parent, so a mission is told apart only by its map, group
 * and mission numbers together.
 */
#include "tests/support/sample_campaign.h"

#include <string>

namespace testing_support {

void FillCampaign(game::MapsData& campaign, int maps, int groups, int missions) {
    campaign.maps.clear();
    for (int i = 0; i < maps; ++i) {
        game::Maps& map = campaign.maps.emplace_back();
        map.name = "Map " + std::to_string(i);
        map.Id = i;
        for (int j = 0; j < groups; ++j) {
            game::MissionGroups& group = map.missionGroups.emplace_back();
            group.name = "Group " + std::to_string(j);
            group.Id = j;
            for (int k = 0; k < missions; ++k) {
                game::Missions& mission = group.missions.emplace_back();
                mission.name = "Mission " + std::to_string(k);
                mission.Id = k;
                mission.animals.push_back(
                    {game::Animaltype::Zebra, false, "models/zebra", "icons/zebra"});
                // Grows with the position in the group: 100, 200 and 300 coins for missions 0, 1
                // and 2.
                mission.rewardCoins = 100 * (k + 1);
            }
        }
    }
}

}  // namespace testing_support
