#pragma once
// The ambient spawner of a map, set up from content (spawner.json): the
// gameplay scene calls InstallSpawner on its object "Vron" while it builds the
// scene (Vron inactive). Switching Vron on when the hunt begins starts it; the
// player's animal is taken from `player` then.
//
// Huntable kinds are spawned from the creature templates the scene passes in
// (so they carry the creature package and the kill handler and count as
// kills); kinds without one, and scenery such as birds and fish, come from
// plain templates named after the kind.

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/campaign/maps_data.h"
#include "game/spawner/vorn_system.h"

namespace content {

// The template of a huntable kind, or null when the scene has none.
using CreatureTemplates = std::function<const engine::GameObject*(game::Animaltype)>;

struct SpawnerLinks {
    CreatureTemplates creatures;
    std::function<engine::Ref<engine::Transform>()> player;
};

// Adds a VornSystem configured for the map to `vron`; none, and null, when no
// content is installed (scenes built from test sources). An unknown map Id asserts.
game::VornSystem* InstallSpawner(engine::GameObject& vron, int mapId, SpawnerLinks links);

}  // namespace content
