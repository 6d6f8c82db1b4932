/*
 * Repeats a distance check that shows or hides a parked group and retires the node when its holder
 * is empty. Initialize starts the loop, which calls CheckNode after each wait. ChildrenHolder and
 * Player have to be filled in for the check to do anything.
 */
#include "game/spawner/spawn_node.h"

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/spawner/vorn_pool.h"

namespace game {

void SpawnNode::Start() {
    SpawnNodeParent = engine::Ref<engine::GameObject>(gameObject());
    ObjectPool = engine::GameObject::Find("(Vorn) Object Pool");
}

void SpawnNode::Initialize() {
    // Ends the loop of an earlier use, so a reused node runs one loop and not two.
    StopCoroutine(m_checks);
    m_checks = StartCoroutine(CheckRepeatedly());
}

engine::Routine SpawnNode::CheckRepeatedly() {
    for (;;) {
        // The wait comes first, so a new group stays parked for at least one interval.
        co_await engine::WaitForSeconds{UpdateFrequency};
        CheckNode();
    }
}

void SpawnNode::CheckNode() {
    if (!ChildrenHolder || !Player) {
        return;
    }
    engine::Transform& holder = ChildrenHolder->transform();
    CurrentChildren = static_cast<std::int32_t>(holder.childCount());
    Distance = glm::distance(transform().position(), Player->transform().position());
    if (CurrentChildren <= 0) {
        if (UsingObjectPooling) {
            VornPool::Despawn(gameObject());
        } else {
            engine::Destroy(gameObject());
        }
    }
    const bool shown = ChildrenHolder->activeSelf();
    const float near = static_cast<float>(deactivateDistance);
    const float far = static_cast<float>(despawnDistance);
    // With near 40 and far 100, a distance of 39 shows the group, 40 hides it and 100 changes
    // nothing. Testing shown limits the walk over the members to real changes.
    if (Distance < near && !shown) {
        for (engine::Transform* child : holder.children()) {
            child->gameObject().SetActive(true);
        }
        ChildrenHolder->SetActive(true);
    } else if (near <= Distance && Distance < far && shown) {
        for (engine::Transform* child : holder.children()) {
            child->gameObject().SetActive(false);
        }
        ChildrenHolder->SetActive(false);
    }
}

}  // namespace game
