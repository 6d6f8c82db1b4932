/*
 * Maps behaviours to their content names and back through one table, so both directions agree;
 * names must match exactly, including case.
 */
#include "packages/creature_ai/creature_profile.h"

#include <array>
#include <utility>

namespace creature_ai {
namespace {

constexpr std::array<std::pair<Behaviour, std::string_view>, 3> kNames{{
    {Behaviour::Grazer, "Grazer"},
    {Behaviour::Predator, "Predator"},
    {Behaviour::Large, "Large"},
}};

}  // namespace

std::string_view BehaviourName(Behaviour behaviour) {
    for (const auto& [value, name] : kNames) {
        if (value == behaviour) {
            return name;
        }
    }
    // Reached only for a value outside the table, such as a cast integer, which then reads as a
    // grazer.
    return "Grazer";
}

std::optional<Behaviour> BehaviourFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace creature_ai
