#include "content/economy_loader.h"

#include "content/content_reader.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::ReadContent;

constexpr int kMostCoins = 1000000;

game::Payment ReadPayment(ObjectReader& in) {
    game::Payment payment;
    payment.coins = in.IntIn("coins", 0, kMostCoins);
    payment.diamonds = in.IntIn("diamonds", 0, kMostCoins);
    return payment;
}

// A fixed or shrinking step names its amount, a random one the ends of its draw.
game::UpgradeStep ReadStep(ObjectReader& in) {
    using Kind = game::UpgradeStep::Kind;
    game::UpgradeStep step;
    step.kind = in.Enumerator<Kind>("kind", &game::UpgradeStepKindFromName, "step kind");
    if (step.kind == Kind::Random) {
        step.min = in.Number("min", 0, kMostCoins);
        step.max = in.Number("max", 0, kMostCoins);
        if (step.min > step.max) {
            in.Fail(Child(in.path(), "max"), "is below min");
        }
    } else {
        step.amount = in.Number("amount", 0, kMostCoins);
    }
    return step;
}

game::UpgradeSteps ReadUpgrades(ObjectReader& in) {
    game::UpgradeSteps upgrades;
    upgrades.priceStep = static_cast<float>(in.IntIn("priceStep", 0, kMostCoins));
    const auto step = [&](const char* key, game::UpgradeStep& out) {
        in.Object(key, [&](ObjectReader& row) { out = ReadStep(row); });
    };
    step("health", upgrades.health);
    step("defence", upgrades.defence);
    step("attack", upgrades.attack);
    step("speed", upgrades.speed);
    return upgrades;
}

game::MissionEconomy ReadMission(ObjectReader& in) {
    game::MissionEconomy mission;
    mission.survivalKillGold = in.IntIn("survivalKillGold", 0, kMostCoins);
    mission.survivalKillXp = in.IntIn("survivalKillXp", 0, kMostCoins);
    mission.requiredXpStep = in.IntIn("requiredXpStep", 0, kMostCoins);
    return mission;
}

game::PlayerTuning ReadTuning(ObjectReader& in) {
    game::PlayerTuning tuning;
    tuning.damagePerPoint = in.Number("damagePerPoint", 0, 10);
    tuning.speedPerPoint = in.Number("speedPerPoint", 0, 10);
    tuning.attackRatePerPoint = in.Number("attackRatePerPoint", 0, 10);
    return tuning;
}

}  // namespace

std::optional<std::string> LoadEconomy(std::string_view text, std::string_view file,
                                       EconomyContent& economy) {
    EconomyContent read;
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        root.Object("firstRunGift", [&](ObjectReader& in) { read.firstRunGift = ReadPayment(in); });
        root.Object("advertReward", [&](ObjectReader& in) { read.advertReward = ReadPayment(in); });
        root.Object("upgrades", [&](ObjectReader& in) { read.upgrades = ReadUpgrades(in); });
        root.Object("mission", [&](ObjectReader& in) { read.mission = ReadMission(in); });
        root.Object("playerTuning", [&](ObjectReader& in) { read.playerTuning = ReadTuning(in); });
    });
    if (!error) {
        economy = read;
    }
    return error;
}

}  // namespace content
