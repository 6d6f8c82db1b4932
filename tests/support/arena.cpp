/*
 * Creates the ground and the capsule bodies that creature tests fight on. Arena samples a height
 * function into a terrain with a matching collider, and Body makes a kinematic figure placed by
 * its feet; both return objects that belong to the current engine.
 */
#include "tests/support/arena.h"

#include <memory>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"

namespace testing_support {

engine::GameObject& Arena(const std::function<float(float x, float z)>& ground) {
    constexpr int kResolution = 257;
    engine::GameObject& object = engine::GameObject::Create("Ground");
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(kResolution);
    data->SetSize({200.0f, 100.0f, 200.0f});
    std::vector<float> heights;
    heights.reserve(kResolution * kResolution);
    for (int z = 0; z < kResolution; ++z) {
        for (int x = 0; x < kResolution; ++x) {
            // 257 samples have 256 gaps of 0.78125 m, so the last sample falls exactly on the 200
            // m edge.
            const float step = 200.0f / (kResolution - 1);
            // Stored row by row with x running fastest, as a fraction of the terrain's 100 m.
            heights.push_back(ground(step * static_cast<float>(x), step * static_cast<float>(z)) /
                              100.0f);
        }
    }
    data->SetHeights(std::move(heights));
    object.AddComponent<engine::Terrain>().terrainData = data;
    object.AddComponent<engine::TerrainCollider>();
    return object;
}

engine::GameObject& Body(const char* name, glm::vec3 feet, int layer, const char* tag) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(layer);
    object.SetTag(tag);
    object.transform().SetPosition(feet);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    // The capsule is 2 m high, so a centre 1 m up makes it span 0 to 2 m above the feet.
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2.0f);
    object.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    return object;
}

}  // namespace testing_support
