#include "engine/core/assert.h"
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
    AddComponent(object.transform());
    return object;
}

void ObjectRegistry::Free(GameObject& object) {
    for (const auto& component : object.m_components) {
        RemoveComponent(*component);
    }
    m_objects[object.m_index].reset();
    ++m_holes;
}

void ObjectRegistry::AddComponent(Component& component) {
    const std::uint32_t type = ComponentTypeNumber(typeid(component));
    if (m_byType.size() <= type) {
        m_byType.resize(type + 1);
    }
    std::vector<Component*>& list = m_byType[type];
    component.m_typeNumber = type;
    component.m_typeSlot = static_cast<std::uint32_t>(list.size());
    component.m_serial = m_nextSerial++;
    list.push_back(&component);
}

void ObjectRegistry::RemoveComponent(Component& component) {
    std::vector<Component*>& list = m_byType[component.m_typeNumber];
    KESTROVA_ASSERT(component.m_typeSlot < list.size() && list[component.m_typeSlot] == &component,
                    "a component left a type list it was not in");
    Component* last = list.back();
    list[component.m_typeSlot] = last;
    last->m_typeSlot = component.m_typeSlot;
    list.pop_back();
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
    m_byType.clear();
    m_objects.clear();
    m_holes = 0;
}

}  // namespace engine::detail
