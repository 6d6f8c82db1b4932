#include "engine/core/game_object.h"

#include "engine/core/object_registry_local.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world_local.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    std::unique_ptr<Transform> transform(new Transform());
    m_transform = transform.get();
    m_transform->m_gameObject = this;
    m_transform->m_transform = m_transform;
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // The Transform goes last, after everything that may refer to it.
    while (!m_components.empty()) {
        m_components.pop_back();
    }
}

GameObject& GameObject::Create(std::string name) {
    return detail::World::NewObject(std::move(name), detail::CurrentObjects().loadedScene());
}

void GameObject::SetLayer(int layer) {
    KESTROVA_ASSERT(layer >= 0 && layer <= 31, "a layer is 0..31");
    m_layer = layer;
}

bool GameObject::activeInHierarchy() const {
    if (m_scene == detail::kTemplates) {
        return false;
    }
    for (const Transform* t = m_transform; t; t = t->m_parent) {
        if (!t->m_gameObject->m_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool on) {
    if (m_activeSelf == on) {
        return;
    }
    const bool before = activeInHierarchy();
    m_activeSelf = on;
    m_transform->TreeChanged();
    const bool after = activeInHierarchy();
    if (before == after || m_destroyed) {
        return;
    }
    if (detail::CurrentLists().WaitsForBuild(*this)) {
        return;
    }
    if (after) {
        detail::World::ActivateTree(*this);
    } else {
        detail::World::DeactivateTree(*this);
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    detail::World::Attach(*this, std::move(component), true);
}

Component* GameObject::FindComponent(Matcher matches) const {
    for (const auto& c : m_components) {
        if (!c->m_destroyed && matches(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

// The search begins at this object and the nearest match wins, on inactive objects too.
Component* GameObject::FindComponentInParent(Matcher matches) const {
    for (const Transform* t = m_transform; t; t = t->m_parent) {
        if (Component* c = t->m_gameObject->FindComponent(matches)) {
            return c;
        }
    }
    return nullptr;
}

namespace {

// Active by its own flags up to the root; templates count by their flags too,
// so that lookups inside a template see what its copies will see.
bool ActiveByFlags(const GameObject& g) {
    for (Ref<Transform> t = &g.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) {
            return false;
        }
    }
    return true;
}

}  // namespace

Component* GameObject::FindComponentInChildren(Matcher matches, bool includeInactive) const {
    std::vector<GameObject*> tree;
    detail::CollectTree(const_cast<GameObject&>(*this), tree);
    for (GameObject* g : tree) {
        // The flags are checked up to the root, so when a parent above this object is off, nothing
        // is found unless includeInactive is set.
        if (!includeInactive && !ActiveByFlags(*g)) {
            continue;
        }
        if (Component* c = g->FindComponent(matches)) {
            return c;
        }
    }
    return nullptr;
}

// Matches are appended to out, which is not cleared. Without children the activity test is
// skipped, so an inactive object still yields its own components.
void GameObject::CollectComponents(Matcher matches, bool children, bool includeInactive,
                                   std::vector<Component*>& out) const {
    std::vector<GameObject*> tree;
    if (children) {
        detail::CollectTree(const_cast<GameObject&>(*this), tree);
    } else {
        tree.push_back(const_cast<GameObject*>(this));
    }
    for (GameObject* g : tree) {
        if (children && !includeInactive && !ActiveByFlags(*g)) {
            continue;
        }
        for (const auto& c : g->m_components) {
            if (!c->m_destroyed && matches(c.get())) {
                out.push_back(c.get());
            }
        }
    }
}

std::string GameObject::Path() const {
    std::string path = name();
    // Names are put in front while climbing: for C under B under A, path goes C, B/C, A/B/C.
    for (const Transform* t = m_transform->m_parent; t; t = t->m_parent) {
        path = t->m_gameObject->name() + "/" + path;
    }
    return path;
}

// A child counts as scheduled as soon as an ancestor is, even if its own flag is unset.
bool GameObject::scheduledForDestruction() const {
    for (const Transform* t = m_transform; t; t = t->m_parent) {
        if (t->m_gameObject->m_destroyScheduled) {
            return true;
        }
    }
    return false;
}

bool GameObject::isTemplate() const {
    return m_scene == detail::kTemplates;
}

bool GameObject::isKeptAcrossLoads() const {
    return m_scene == detail::kKeptObjects;
}

}  // namespace engine
