// Modders' economy files are read from KESTROVA_CONTENT_DIR. Any text must be
// accepted or refused with a message naming the file, a refused one changing
// nothing; accepted content never pays, steps or prices below zero and draws a
// random step from an ordered range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/economy_loader.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::LogOutput::SetStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    content::EconomyContent economy;
    economy.firstRunGift.coins = -7;
    const auto error = content::LoadEconomy(text, "economy.json", economy);
    if (error) {
        if (!error->starts_with("economy.json: ") || economy.firstRunGift.coins != -7) {
            std::abort();
        }
        return 0;
    }
    const game::UpgradeSteps& upgrades = economy.upgrades;
    if (economy.firstRunGift.coins < 0 || economy.firstRunGift.diamonds < 0 ||
        economy.advertReward.coins < 0 || economy.advertReward.diamonds < 0 ||
        upgrades.priceStep < 0.0f || economy.mission.survivalKillGold < 0 ||
        economy.mission.survivalKillXp < 0 || economy.mission.requiredXpStep < 0) {
        std::abort();
    }
    for (const game::UpgradeStep* step :
         {&upgrades.health, &upgrades.defence, &upgrades.attack, &upgrades.speed}) {
        if (step->amount < 0.0f || step->min < 0.0f || step->min > step->max) {
            std::abort();
        }
    }
    return 0;
}
