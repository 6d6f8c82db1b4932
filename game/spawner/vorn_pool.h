#pragma once
// Reuses deactivated copies of a template instead of making new ones. Each
// template has its own pool: a stack of parked instances (the last parked is
// reused first) and the number for the next new instance, which is named
// after the template with " (<n>)".
//
// Pools are kept for the run and grow with the largest number of instances a
// template had alive at once; Clear() drops them all (the spawner does so when
// its scene goes, as the instances go with it). A parked instance destroyed by
// someone else is skipped when it comes up.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class VornPool {
public:
    static constexpr int DEFAULT_POOL_SIZE = 3;

    struct PoolOther {
        std::int32_t nextId = 1;
        std::vector<engine::Ref<engine::GameObject>> inactive;  // used as a stack
        engine::Ref<engine::GameObject> prefab;
    };

    // On every instance a pool creates.
    class PoolMember : public engine::ComponentOf<PoolMember> {
    public:
        std::weak_ptr<PoolOther> myPool;  // expires when the pools are cleared
    };

    static void Init(const engine::GameObject* prefab, int qty);
    static void Preload(const engine::GameObject* prefab, int qty);
    // Shown, at pos and rot. The template must be alive.
    static engine::GameObject& Spawn(const engine::GameObject& prefab, glm::vec3 pos,
                                     glm::quat rot);
    static void Despawn(engine::GameObject& obj);

    static void Clear();
    // Pools by template, for tools and tests.
    static std::size_t poolCount();
    static const PoolOther* PoolOf(const engine::GameObject& prefab);

private:
    static std::unordered_map<engine::ObjectId, std::shared_ptr<PoolOther>>& pools();
};

}  // namespace game
