#pragma once
// A small world for spawner tests: an engine with physics, a flat terrain
// whose texture layers are "grass" west of x = 0 and "sand" east of it, and a
// player object standing in the middle. The ground lies at kGroundHeight.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/spawner/vorn_object.h"
#include "game/spawner/vorn_system.h"

namespace testing_support {

inline constexpr float kGroundHeight = 10.0f;
inline constexpr float kTerrainSize = 2000.0f;  // centred on the origin
inline constexpr int kGroundLayer = 4;

// The terrain object (Terrain and TerrainCollider on kGroundLayer).
engine::GameObject& AddFlatTerrain(const std::string& westLayer = "grass",
                                   const std::string& eastLayer = "sand");

struct AmbientWorld {
    AmbientWorld();
    ~AmbientWorld();

    // A kind spawning a plain template of that name; owned by the world.
    game::VornObject& AddKind(const std::string& name);
    // An inactive "Vron" with a VornSystem of one biome on `textures` whose
    // wildlife is `kinds` (picked alike, no ticks at start, no layer detection),
    // its probe hitting the ground layer.
    game::VornSystem& AddSpawner(const std::vector<game::VornObject*>& kinds,
                                 std::vector<std::string> textures = {"grass", "sand"});
    // Switches Vron on and runs a frame, so the spawner has started.
    void Start(game::VornSystem& spawner);

    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* terrain = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<std::unique_ptr<game::VornObject>> kinds;
};

}  // namespace testing_support
