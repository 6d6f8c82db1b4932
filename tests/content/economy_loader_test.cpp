#include "content/economy_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/embedded_content.h"
#include "engine/storage/json.h"

namespace {

using engine::storage::Json;
using Kind = game::UpgradeStep::Kind;

Json ShippedEconomy() {
    return Json::parse(*content::EmbeddedText("economy.json"));
}

// The numbers the game has always played by.
TEST(EconomyLoaderTest, TheShippedEconomyHoldsTheGamesNumbers) {
    content::EconomyContent economy;
    ASSERT_EQ(content::LoadEconomy(ShippedEconomy().dump(), "economy.json", economy), std::nullopt);
    EXPECT_EQ(economy.firstRunGift.coins, 200);
    EXPECT_EQ(economy.firstRunGift.diamonds, 50);
    EXPECT_EQ(economy.advertReward.coins, 200);
    EXPECT_EQ(economy.advertReward.diamonds, 1);
    EXPECT_EQ(economy.upgrades.priceStep, 21.0f);
    const struct {
        const char* row;
        const game::UpgradeStep& step;
        Kind kind;
        float amount, min, max;
    } rows[] = {
        {"health", economy.upgrades.health, Kind::Shrinking, 31.0f, 0.0f, 0.0f},
        {"defence", economy.upgrades.defence, Kind::Fixed, 0.2f, 0.0f, 0.0f},
        {"attack", economy.upgrades.attack, Kind::Fixed, 2.0f, 0.0f, 0.0f},
        {"speed", economy.upgrades.speed, Kind::Random, 0.0f, 0.2f, 0.3f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(r.step.kind, r.kind);
        EXPECT_EQ(r.step.amount, r.amount);
        EXPECT_EQ(r.step.min, r.min);
        EXPECT_EQ(r.step.max, r.max);
    }
    EXPECT_EQ(economy.mission.survivalKillGold, 50);
    EXPECT_EQ(economy.mission.survivalKillXp, 40);
    EXPECT_EQ(economy.mission.requiredXpStep, 260);
    EXPECT_EQ(economy.playerTuning.damagePerPoint, 0.05f);
    EXPECT_EQ(economy.playerTuning.speedPerPoint, 0.4f);
    EXPECT_EQ(economy.playerTuning.attackRatePerPoint, 0.4f);
}

TEST(EconomyLoaderTest, InvalidEconomiesNameTheFileThePathAndTheMember) {
    const struct {
        std::function<void(Json&)> edit;
        const char* message;
    } cases[] = {
        {[](Json& e) { e.erase("firstRunGift"); }, "firstRunGift: missing member"},
        {[](Json& e) { e["firstRunGift"]["coins"] = -1; },
         "firstRunGift.coins: must be an integer from 0 to 1000000"},
        {[](Json& e) { e["advertReward"]["diamonds"] = 1.5; },
         "advertReward.diamonds: must be an integer from 0 to 1000000"},
        {[](Json& e) { e["advertReward"] = 200; }, "advertReward: must be a JSON object"},
        {[](Json& e) { e["upgrades"]["priceStep"] = "21"; },
         "upgrades.priceStep: must be an integer from 0 to 1000000"},
        {[](Json& e) { e["upgrades"].erase("speed"); }, "upgrades.speed: missing member"},
        {[](Json& e) { e["upgrades"]["health"]["kind"] = "Doubling"; },
         "upgrades.health.kind: unknown step kind \"Doubling\""},
        {[](Json& e) { e["upgrades"]["attack"].erase("amount"); },
         "upgrades.attack.amount: missing member"},
        {[](Json& e) { e["upgrades"]["attack"]["min"] = 1; },
         "upgrades.attack.min: unknown member"},
        {[](Json& e) { e["upgrades"]["speed"]["amount"] = 1; },
         "upgrades.speed.amount: unknown member"},
        {[](Json& e) { e["upgrades"]["speed"]["min"] = 0.4; }, "upgrades.speed.max: is below min"},
        {[](Json& e) { e["upgrades"]["defence"]["amount"] = -0.2; },
         "upgrades.defence.amount: must be a number from 0.0 to 1000000.0"},
        {[](Json& e) { e["mission"]["survivalKillGold"] = nullptr; },
         "mission.survivalKillGold: must be an integer from 0 to 1000000"},
        {[](Json& e) { e["mission"]["killGold"] = 50; }, "mission.killGold: unknown member"},
        {[](Json& e) { e["playerTuning"]["speedPerPoint"] = 11; },
         "playerTuning.speedPerPoint: must be a number from 0.0 to 10.0"},
        {[](Json& e) { e["gift"] = Json::object(); }, "gift: unknown member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Json edited = ShippedEconomy();
        c.edit(edited);
        content::EconomyContent economy;
        economy.firstRunGift.coins = 7;
        EXPECT_EQ(content::LoadEconomy(edited.dump(), "content/economy.json", economy),
                  std::string("content/economy.json: ") + c.message);
        EXPECT_EQ(economy.firstRunGift.coins, 7) << "invalid content changes nothing";
    }
}

}  // namespace
