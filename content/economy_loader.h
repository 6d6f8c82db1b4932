#pragma once
// The economy's numbers (economy.json), each once: the first-run gift, an
// advert's reward, the upgrade steps and their price step, what a survival kill
// earns, how much more experience each level needs, and how the profile's
// attributes tune the player's animal. The starting profile and the upgrades'
// first prices are the profile's (profile.json), the missions' rewards the
// campaign's, the skills' prices the skills'. Checked like the other content:
// a fault names the file, the path and the member.

#include <optional>
#include <string>
#include <string_view>

#include "game/common/payment.h"
#include "game/gameplay/mission_economy.h"
#include "game/upgrades/upgrade_step.h"

namespace content {

struct EconomyContent {
    game::Payment firstRunGift;
    game::Payment advertReward;  // coins for the coins advert, diamonds for the diamonds advert
    game::UpgradeSteps upgrades;
    game::MissionEconomy mission;
    game::PlayerTuning playerTuning;
};

// The message, or nullopt when the content was valid and is in `economy`.
std::optional<std::string> LoadEconomy(std::string_view text, std::string_view file,
                                       EconomyContent& economy);

}  // namespace content
