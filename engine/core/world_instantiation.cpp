// Instantiation: deep copies of object trees, with Refs into the tree
// re-pointed to the copies.
#include "engine/core/object_registry_local.h"
#include "engine/core/template.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"

namespace engine {
namespace detail {

GameObject& World::CloneTree(CopyContext& context, const GameObject& original, std::int32_t set,
                             Transform* parent, bool isRoot) {
    GameObject& copy = NewObject(isRoot ? original.name() + "(Clone)" : original.name(), set);
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_transform->CopyPlacementFrom(*original.m_transform);
    context.copies[&original] = &copy;
    context.copies[original.m_transform] = copy.m_transform;
    if (parent) {
        parent->m_children.push_back(copy.m_transform);
        copy.m_transform->m_parent = parent;
        copy.m_transform->TreeChanged();
    }
    const auto& components = original.m_components;
    for (std::size_t i = 1; i < components.size(); ++i) {
        const Component& source = *components[i];
        if (source.m_destroyed) {
            continue;
        }
        std::unique_ptr<Component> clone = source.CloneComponent();
        context.copies[&source] = clone.get();
        Attach(copy, std::move(clone), false);
    }
    for (Transform* child : original.m_transform->m_children) {
        CloneTree(context, *child->m_gameObject, set, copy.m_transform, false);
    }
    return copy;
}

// The order matters: clone the whole tree, re-point its Refs, place it, then wake it, so that
// Awake sees finished references and the final position.
GameObject& World::InstantiateTree(const GameObject& original, Transform* parent,
                                   const glm::vec3* position, const glm::quat* rotation) {
    KESTROVA_ASSERT(!original.m_destroyed, "instantiated a destroyed game object");
    KESTROVA_ASSERT(!parent || !parent->m_gameObject->m_destroyed,
                    "instantiated under a destroyed parent");
    // t_activeCopy holds one context at a time. A nested call would replace it and then clear it,
    // and the outer copy's remaining Refs would be lost.
    KESTROVA_ASSERT(t_activeCopy == nullptr, "Instantiate was called while copying a component");
    const std::int32_t set =
        parent ? parent->m_gameObject->m_scene : CurrentObjects().loadedScene();

    CopyContext context;
    t_activeCopy = &context;
    GameObject& copy = CloneTree(context, original, set, parent, true);
    t_activeCopy = nullptr;

    // A Ref to a child inside the tree is found in the map and moved to that child's copy; a Ref
    // to an object outside is not found and stays. Empty Refs are skipped.
    for (RefBase* ref : context.refs) {
        if (Object* target = ref->object()) {
            if (auto it = context.copies.find(target); it != context.copies.end()) {
                ref->Reset(it->second);
            }
        }
    }
    if (position) {
        copy.m_transform->SetPositionAndRotation(*position, *rotation);
    }
    // A copy that waits for the scene build is left asleep; WakeBuiltScene wakes it with the rest.
    if (!CurrentLists().WaitsForBuild(copy) && copy.activeInHierarchy()) {
        ActivateTree(copy);
    }
    return copy;
}

void NoteCopiedRef(RefBase* ref) {
    t_activeCopy->refs.insert(ref);
}
// A Ref that dies during the copy must leave the set, or the re-pointing loop would follow a
// dangling pointer.
void ForgetCopiedRef(RefBase* ref) {
    t_activeCopy->refs.erase(ref);
}

}  // namespace detail

GameObject& Instantiate(const GameObject& original) {
    return detail::World::InstantiateTree(original, nullptr, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return detail::World::InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    return detail::World::InstantiateTree(original, parent, &position, &rotation);
}

GameObject& Templates::Create(std::string name) {
    return detail::World::NewObject(std::move(name), detail::kTemplates);
}

GameObject& Templates::Create(std::string name, Transform& parent) {
    KESTROVA_ASSERT(parent.gameObject().isTemplate(),
                    "the parent of a template must be a template");
    GameObject& object = Create(std::move(name));
    object.transform().SetParent(&parent, false);
    return object;
}

}  // namespace engine
