/*
 * Hands out parked instances of a template, or makes new ones when none is left, with pools keyed
 * by the template's instance ID. Spawn creates the pool on demand and gives each new instance a
 * PoolMember, whose weak pointer leads Despawn back to that pool. Once Clear has dropped the
 * pools, an instance handed to Despawn is destroyed instead of parked.
 */
#include "game/spawner/vorn_pool.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {

std::unordered_map<engine::ObjectId, std::shared_ptr<VornPool::PoolOther>>& VornPool::pools() {
    static std::unordered_map<engine::ObjectId, std::shared_ptr<PoolOther>> all;
    return all;
}

void VornPool::Init(const engine::GameObject* prefab, int qty) {
    if (!prefab) {
        return;
    }
    auto& all = pools();
    // An existing pool keeps its parked objects and its numbering, so qty matters only on the call
    // that creates the pool.
    if (all.contains(prefab->GetInstanceID())) {
        return;
    }
    auto pool = std::make_shared<PoolOther>();
    pool->prefab = engine::Ref<engine::GameObject>(const_cast<engine::GameObject*>(prefab));
    // Only makes room and creates no instance. A negative qty counts as 0, since the cast would
    // turn it into a huge size.
    pool->inactive.reserve(static_cast<std::size_t>(qty > 0 ? qty : 0));
    all.emplace(prefab->GetInstanceID(), std::move(pool));
}

engine::GameObject& VornPool::Spawn(const engine::GameObject& prefab, glm::vec3 pos,
                                    glm::quat rot) {
    Init(&prefab, DEFAULT_POOL_SIZE);
    // A copy: instantiating may run callbacks that make other pools.
    const std::shared_ptr<PoolOther> pool = pools().at(prefab.GetInstanceID());
    engine::GameObject* obj = nullptr;
    // A parked object that has since been destroyed reads as null and is dropped, and the search
    // goes on with the next one.
    while (!obj && !pool->inactive.empty()) {
        obj = pool->inactive.back().get();
        pool->inactive.pop_back();
    }
    if (!obj) {
        obj = &engine::Instantiate(prefab, pos, rot);
        obj->SetName(prefab.name() + " (" + std::to_string(pool->nextId++) + ")");
        // Added only on creation, since a reused instance still carries its own.
        obj->AddComponent<PoolMember>().myPool = pool;
    }
    // A reused object still stands where it was parked, so it is moved before activation and
    // whatever runs then sees the new place.
    obj->transform().SetPositionAndRotation(pos, rot);
    obj->SetActive(true);
    return *obj;
}

void VornPool::Despawn(engine::GameObject& obj) {
    const engine::Ref<PoolMember> member = obj.GetComponent<PoolMember>();
    const std::shared_ptr<PoolOther> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        engine::Debug::Log("Object '" + obj.name() +
                           "' wasn't spawned from a pool. Destroying it instead.");
        engine::Destroy(obj);
        return;
    }
    obj.SetActive(false);
    pool->inactive.emplace_back(&obj);
}

void VornPool::Preload(const engine::GameObject* prefab, int qty) {
    Init(prefab, qty);
    if (!prefab) {
        return;
    }
    // All instances are made before the first is parked. Parking each at once would let the next
    // Spawn reuse it, and a qty of 5 would leave a single object.
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(qty > 0 ? qty : 0));
    for (int i = 0; i < qty; ++i) {
        made.push_back(&Spawn(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
    }
    for (engine::GameObject* obj : made) {
        Despawn(*obj);
    }
}

void VornPool::Clear() {
    pools().clear();
}

std::size_t VornPool::poolCount() {
    return pools().size();
}

const VornPool::PoolOther* VornPool::PoolOf(const engine::GameObject& prefab) {
    const auto found = pools().find(prefab.GetInstanceID());
    return found == pools().end() ? nullptr : found->second.get();
}

}  // namespace game
