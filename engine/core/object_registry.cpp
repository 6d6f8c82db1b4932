/*
 * Owns game objects in one vector, where each object stores its own slot number, so freeing goes
 * straight to the slot without a search. Slots stay put until compaction renumbers the survivors.
 */
#include "engine/core/game_object.h"
#include "engine/core/object_registry_local.h"

namespace engine::detail {

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

GameObject& ObjectRegistry::Add(std::string name, std::int32_t set) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.m_scene = set;
    object.m_index = m_objects.size();
    m_objects.push_back(std::move(owned));
    return object;
}

void ObjectRegistry::Free(GameObject& object) {
    m_objects[object.m_index].reset();
    ++m_holes;
}

void ObjectRegistry::Compact() {
    // With 100 slots, 24 holes are left alone (96 < 100) while 25 trigger a pass. Survivors keep
    // their order.
    if (m_holes == 0 || m_holes * 4 < m_objects.size()) {
        return;
    }
    std::size_t out = 0;
    for (auto& owned : m_objects) {
        if (owned) {
            owned->m_index = out;
            m_objects[out++] = std::move(owned);
        }
    }
    m_objects.resize(out);
    m_holes = 0;
}

void ObjectRegistry::Clear() {
    m_objects.clear();
    m_holes = 0;
}

}  // namespace engine::detail
