#pragma once
// How a step of the attributes panel's upgrade rows raises a value, and what
// each step costs. The numbers are content (economy.json).

#include <optional>
#include <string_view>

namespace game {

struct UpgradeStep {
    enum class Kind {
        Fixed,      // adds `amount`
        Random,     // adds a draw from [min, max] (the game's seeded generator)
        Shrinking,  // adds amount / value x 100: the steps shrink as the value grows
    };
    Kind kind = Kind::Fixed;
    float amount = 0.0f;
    float min = 0.0f;
    float max = 0.0f;

    float Raised(float value) const;
};

std::optional<UpgradeStep::Kind> UpgradeStepKindFromName(std::string_view name);

struct UpgradeSteps {
    float priceStep = 0.0f;  // every step of a row costs this many coins more than the one before
    UpgradeStep health;
    UpgradeStep defence;
    UpgradeStep attack;
    UpgradeStep speed;  // movement speed and attack speed, each by its own draw
};

}  // namespace game
