/*
 * Sorts components into the lists the frame walks and holds back the objects of a scene under
 * construction. A component waits in starts until RunStarts moves it to the lists its callback
 * mask names. BeginBuild and EndBuild bracket a builder.
 */
#include "engine/core/game_object.h"
#include "engine/core/update_lists_local.h"

namespace engine::detail {

void UpdateLists::Join(Component& c) {
    const std::uint32_t mask = c.callbackMask();
    if (mask & kFixedUpdateBit) {
        fixedUpdates.Add(c);
    }
    if (mask & kUpdateBit) {
        updates.Add(c);
    }
    if (mask & kLateUpdateBit) {
        lateUpdates.Add(c);
    }
}

void UpdateLists::Leave(Component& c) {
    starts.Remove(c);
    fixedUpdates.Remove(c);
    updates.Remove(c);
    lateUpdates.Remove(c);
}

void UpdateLists::RunStarts() {
    auto& items = starts.items();
    // The size is read afresh each turn, so components queued by a Start are reached in this walk.
    // Holes are closed only afterwards, as closing them would shift the index.
    for (std::size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i];
        if (!c) {
            continue;
        }
        starts.Remove(*c);
        // A component destroyed before its first frame never starts.
        if (c->m_started || !c->m_live || c->m_destroyScheduled ||
            c->m_gameObject->scheduledForDestruction()) {
            continue;
        }
        c->m_started = true;
        // Joined before Start runs, so that a Start which disables its component takes it out
        // again.
        Join(*c);
        c->Start();
    }
    starts.Compact();
}

void UpdateLists::BeginBuild(std::int32_t scene) {
    m_buildingScene = scene;
    m_buildList.clear();
}

std::vector<GameObject*> UpdateLists::EndBuild() {
    m_buildingScene = 0;
    std::vector<GameObject*> list;
    list.swap(m_buildList);
    return list;
}

bool UpdateLists::WaitsForBuild(const GameObject& g) const {
    return m_buildingScene != 0 && g.m_scene == m_buildingScene;
}

}  // namespace engine::detail
