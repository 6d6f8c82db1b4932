#pragma once
// Small campaigns for tests: `maps` maps of `groups` mission groups of
// `missions` missions, identifiers equal to positions, all flags false, one
// Zebra target per mission, names "Map <i>", "Group <j>", "Mission <k>".

#include "game/campaign/maps_data.h"

namespace testing_support {

void FillCampaign(game::MapsData& campaign, int maps, int groups, int missions);

}  // namespace testing_support
