#pragma once
// Finding, destroying, keeping and copying objects in the current engine
// context.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace detail {
Component* FindFirstComponent(bool (*matches)(const Component*));
std::vector<Component*> FindAllComponents(bool (*matches)(const Component*));
}  // namespace detail

// The first live, enabled T on an active object: the loaded scene's objects in
// creation order, then the kept ones. Objects scheduled for destruction and
// templates are skipped. Components that have not woken yet are found.
template <class T>
Ref<T> FindObjectOfType() {
    return detail::AsRef<T>(detail::FindFirstComponent(&detail::IsA<T>));
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
    return detail::AsRefs<T>(detail::FindAllComponents(&detail::IsA<T>));
}

// The root objects of the loaded scene in creation order, then the kept ones,
// inactive ones included; templates and objects scheduled for destruction are
// left out. For tools that walk the whole hierarchy.
std::vector<Ref<GameObject>> RootGameObjects();

// At the end of the frame: OnDisable, then OnDestroy, children with their
// parent; until then the object reads as alive (but Find skips it). Calling it
// again does nothing. Templates live for the run: destroying one asserts, as
// does destroying a Transform (destroy its game object).
void Destroy(GameObject& object);
void Destroy(Component& component);

// The root object and its subtree survive scene loads. A child asserts.
void DontDestroyOnLoad(GameObject& root);

// A deep copy of original and its subtree (a template or a live object): every
// component is copied, Refs into the tree are re-pointed to the copies, others
// kept. The copy's root is named after the original plus "(Clone)". It joins
// the active scene, or parent's set. An active copy wakes before this returns.
// With a parent the local placement is kept; with a position and rotation
// those are the world placement.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, Transform* parent);
GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

}  // namespace engine
