#include "game/upgrades/upgrade_step.h"

#include <utility>

#include "engine/core/random.h"

namespace game {

float UpgradeStep::Raised(float value) const {
    switch (kind) {
        case Kind::Fixed:
            return value + amount;
        case Kind::Random:
            return value + engine::Random::Range(min, max);
        case Kind::Shrinking:
            return value + (amount / value) * 100.0f;
    }
    return value;
}

std::optional<UpgradeStep::Kind> UpgradeStepKindFromName(std::string_view name) {
    using K = UpgradeStep::Kind;
    for (auto [text, kind] : {std::pair{"Fixed", K::Fixed}, std::pair{"Random", K::Random},
                              std::pair{"Shrinking", K::Shrinking}}) {
        if (name == text) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace game
