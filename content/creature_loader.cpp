#include <vector>

#include "content/content_loader.h"
#include "content/content_reader.h"
#include "packages/creature_ai/creature_profile.h"

namespace content {
namespace {

using reading::Child;
using reading::Json;
using reading::ObjectReader;
using reading::Quoted;
using reading::ReadContent;

creature_ai::CreatureProfile ReadCreature(ObjectReader& in) {
    creature_ai::CreatureProfile profile;
    const game::Animaltype kind =
        in.Enumerator<game::Animaltype>("kind", &game::AnimaltypeFromName, "animal type");
    profile.kind = std::string(game::AnimaltypeName(kind));
    profile.behaviour = in.Enumerator<creature_ai::Behaviour>(
        "behaviour", &creature_ai::BehaviourFromName, "behaviour");
    creature_ai::CreatureStats& s = profile.stats;
    const creature_ai::CreatureStats d;
    s.health = in.IntIn("health", 1, 1000000);
    s.mass = in.Number("mass", 1, 100000, d.mass);
    s.walkSpeed = in.Number("walkSpeed", 0.1, 50);
    s.runSpeed = in.Number("runSpeed", 0.1, 50);
    s.turnSpeed = in.Number("turnSpeed", 1, 3600, d.turnSpeed);
    s.sightRange = in.Number("sightRange", 0, 1000);
    s.fieldOfView = in.Number("fieldOfView", 0, 360);
    s.hearingRange = in.Number("hearingRange", 0, 1000);
    s.noiseSpeed = in.Number("noiseSpeed", 0, 50, d.noiseSpeed);
    s.alertDistance = in.Number("alertDistance", 0, 1000, d.alertDistance);
    // Only animals that fight back must say how.
    const bool fights = profile.behaviour != creature_ai::Behaviour::Grazer;
    const auto unless = [&](auto value) {
        return fights ? std::nullopt : std::optional<decltype(value)>(value);
    };
    s.attackDamageMin = in.IntIn("attackDamageMin", 0, 1000000, unless(d.attackDamageMin));
    s.attackDamageMax = in.IntIn("attackDamageMax", 0, 1000000, unless(d.attackDamageMax));
    if (s.attackDamageMin > s.attackDamageMax) {
        in.Fail(in.path(), "attackDamageMin is above attackDamageMax");
    }
    s.attackRange = in.Number("attackRange", 0.1, 100, unless(d.attackRange));
    s.attackWindUp = in.Number("attackWindUp", 0, 10, d.attackWindUp);
    s.attackCooldown = in.Number("attackCooldown", 0.05, 60, unless(d.attackCooldown));
    s.leashDistance = in.Number("leashDistance", 1, 10000);
    s.slopeLimit = in.Number("slopeLimit", 0, 90);
    s.wanderRadius = in.Number("wanderRadius", 0, 10000, d.wanderRadius);
    s.fleeTime = in.Number("fleeTime", 0, 600, d.fleeTime);
    // The game's kill handler counts on a body staying 30 s.
    s.corpseTime = in.Number("corpseTime", 30, 3600, d.corpseTime);
    s.fadeTime = in.Number("fadeTime", 0, 60, d.fadeTime);
    s.thinkInterval = in.Number("thinkInterval", 0.02, 5, d.thinkInterval);
    return profile;
}

}  // namespace

std::optional<std::string> LoadCreatures(std::string_view text, std::string_view file,
                                         std::vector<creature_ai::CreatureProfile>& creatures) {
    std::vector<std::optional<creature_ai::CreatureProfile>> read(game::kAnimaltypeCount);
    auto error = ReadContent(text, file, [&](ObjectReader& root, const Json&) {
        root.Objects("creatures", [&](ObjectReader& creature, std::size_t) {
            creature_ai::CreatureProfile profile = ReadCreature(creature);
            auto& slot = read[static_cast<std::size_t>(*game::AnimaltypeFromName(profile.kind))];
            if (slot) {
                creature.Fail(Child(creature.path(), "kind"),
                              "a second profile for " + Quoted(profile.kind));
            }
            slot = std::move(profile);
        });
        for (int kind = 0; kind < game::kAnimaltypeCount; ++kind) {
            if (!read[static_cast<std::size_t>(kind)]) {
                root.Fail("creatures",
                          "no profile for " +
                              Quoted(game::AnimaltypeName(static_cast<game::Animaltype>(kind))));
            }
        }
    });
    if (!error) {
        creatures.clear();
        for (auto& profile : read) {
            creatures.push_back(std::move(*profile));
        }
    }
    return error;
}

}  // namespace content
