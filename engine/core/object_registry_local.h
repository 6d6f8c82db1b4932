#pragma once
// Every game object of the engine context, in creation order, with the sets
// they belong to and the destructions scheduled for the end of the frame.
// Included by engine/core sources only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace engine::detail {

// Which set of objects a game object belongs to: a loaded scene's handle (> 0),
// the kept objects, or the templates.
constexpr std::int32_t kKeptObjects = -1;
constexpr std::int32_t kTemplates = -2;

struct PendingDestroy {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();

    GameObject& Add(std::string name, std::int32_t set);
    // Frees the object at once; its slot stays a hole until Compact.
    void Free(GameObject& object);
    // Every attached component by its concrete class (ComponentTypeNumber), each list in no
    // order; lookups by type put what they find in order. A component leaves its list when it
    // is freed.
    void AddComponent(Component& component);
    void RemoveComponent(Component& component);
    const std::vector<std::vector<Component*>>& componentsByType() const { return m_byType; }
    // Closes the holes once they are a good share of the list.
    void Compact();
    void Clear();

    // Objects by place, null where freed; the list may grow while it is walked.
    std::size_t size() const { return m_objects.size(); }
    GameObject* at(std::size_t index) const { return m_objects[index].get(); }
    std::size_t live() const { return m_objects.size() - m_holes; }  // not freed

    // The loaded scene's set; a new scene gets a new one.
    std::int32_t loadedScene() const { return m_loadedScene; }
    void OpenNextScene() { m_loadedScene = m_nextScene++; }

    std::vector<PendingDestroy> pendingDestroy;

private:
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::vector<Component*>> m_byType;
    std::uint64_t m_nextSerial = 0;
    std::size_t m_holes = 0;
    std::int32_t m_loadedScene = 1;
    std::int32_t m_nextScene = 2;
};

ObjectRegistry& CurrentObjects();  // the current engine's; asserts without one

}  // namespace engine::detail
