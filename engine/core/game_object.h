#pragma once
// Game objects: a name, a tag, a layer (0..31), an active flag, one Transform
// and an ordered list of components. Objects are owned by the engine context;
// hold Ref<GameObject>. An object lives in the active scene (the default), among
// the objects kept across scene loads (DontDestroyOnLoad), or among the
// templates (template.h), which never run callbacks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {
class ObjectRegistry;
}

class GameObject : public Object {
public:
    // A new root object in the active scene, active, with only its Transform.
    static GameObject& Create(std::string name);
    ~GameObject() override;

    Transform& transform() const { return *m_transform; }

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);  // 0..31, anything else asserts

    bool activeSelf() const { return m_activeSelf; }
    // Active itself and all its parents; templates are never active in the hierarchy.
    bool activeInHierarchy() const;
    // Activation wakes components that never woke (Awake, then OnEnable), and
    // enables the others; deactivation disables them and ends their routines.
    void SetActive(bool on);

    // Creates the component; on an object active in the hierarchy its Awake
    // and OnEnable run before this returns (on an object of a scene whose
    // builder is running, once the whole scene exists).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInParent() const;  // self, then parents
    template <class T>
    Ref<T> GetComponentInChildren(
        bool includeInactive = false) const;  // self, then children depth first
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // In order; the Transform is first. Do not keep the pointers.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // The first live, active object of that name: objects of the loaded scene
    // in creation order, then the kept ones; never templates, never objects
    // scheduled for destruction.
    static Ref<GameObject> Find(std::string_view name);

    std::string Path() const;  // "Root/Child/Name"
    // Destroy was called on this object or one of its parents this frame.
    bool scheduledForDestruction() const;
    bool isTemplate() const;
    bool isKeptAcrossLoads() const;

private:
    friend class detail::World;
    friend class detail::ObjectRegistry;
    friend class detail::UpdateLists;
    friend class Component;
    friend class Transform;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    using Matcher = Component::Matcher;
    Component* FindComponent(Matcher matches) const;
    Component* FindComponentInParent(Matcher matches) const;
    Component* FindComponentInChildren(Matcher matches, bool includeInactive) const;
    void CollectComponents(Matcher matches, bool children, bool includeInactive,
                           std::vector<Component*>& out) const;

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyScheduled = false;
    bool m_destroyed = false;  // callbacks done; freed at the end of the step
    std::int32_t m_scene = 0;  // which set of objects it belongs to
    std::size_t m_index = 0;   // place in the engine's object list
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every game object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AttachComponent(std::move(component));
    return added;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
    return detail::AsRef<T>(FindComponent(&detail::IsA<T>));
}
template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    return detail::AsRef<T>(FindComponentInParent(&detail::IsA<T>));
}
template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    return detail::AsRef<T>(FindComponentInChildren(&detail::IsA<T>, includeInactive));
}
template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Component*> found;
    CollectComponents(&detail::IsA<T>, false, true, found);
    return detail::AsRefs<T>(found);
}
template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectComponents(&detail::IsA<T>, true, includeInactive, found);
    return detail::AsRefs<T>(found);
}

}  // namespace engine
