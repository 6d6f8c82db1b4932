// Lookup: objects and components by type and name, and the roots.
#include <algorithm>
#include <compare>
#include <utility>

#include "engine/core/object_registry_local.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"

namespace engine {
namespace detail {

// Tests m_enabled and not m_live, which is why a component that has not woken yet can be found.
bool World::Findable(const Component& c) {
    return c.m_enabled && !c.m_destroyScheduled && !c.m_destroyed &&
           !c.m_gameObject->scheduledForDestruction() && c.m_gameObject->activeInHierarchy();
}

// Goes over the whole registry twice, once per set, since both sets share one list. With a kept K
// registered before scene objects A and B, the visits are A, B, K. A visitor that returns false
// ends both passes.
template <class Visit>
void World::VisitFindable(Visit visit) {
    ObjectRegistry& objects = CurrentObjects();
    for (std::int32_t pass : {objects.loadedScene(), kKeptObjects}) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* g = objects.at(i);
            if (g && !g->m_destroyed && g->m_scene == pass && !g->scheduledForDestruction() &&
                g->activeInHierarchy()) {
                if (!visit(*g)) {
                    return;
                }
            }
        }
    }
}

namespace {

// Where a findable component stands in the order lookups answer in: the loaded scene's
// objects before the kept ones, each set in creation order, and an object's components in
// their order.
struct LookupPlace {
    bool kept;
    std::size_t object;
    std::uint64_t serial;
    auto operator<=>(const LookupPlace&) const = default;
};

}  // namespace

template <class Visit>
void World::VisitFindableComponents(bool (*matches)(const Component*), Visit visit) {
    ObjectRegistry& objects = CurrentObjects();
    const std::int32_t loaded = objects.loadedScene();
    for (const std::vector<Component*>& list : objects.componentsByType()) {
        // Every component of a list is of one class: the first answers for all.
        if (list.empty() || !matches(list.front())) {
            continue;
        }
        for (Component* c : list) {
            const GameObject& g = *c->m_gameObject;
            if ((g.m_scene == loaded || g.m_scene == kKeptObjects) && !g.m_destroyed &&
                Findable(*c)) {
                visit(*c, LookupPlace{g.m_scene != loaded, g.m_index, c->m_serial});
            }
        }
    }
}

Component* World::FindFirstComponent(bool (*matches)(const Component*)) {
    Component* found = nullptr;
    LookupPlace first{};
    VisitFindableComponents(matches, [&](Component& c, LookupPlace place) {
        if (found == nullptr || place < first) {
            found = &c;
            first = place;
        }
    });
    return found;
}

std::vector<Component*> World::FindAllComponents(bool (*matches)(const Component*)) {
    std::vector<std::pair<LookupPlace, Component*>> placed;
    VisitFindableComponents(
        matches, [&](Component& c, LookupPlace place) { placed.emplace_back(place, &c); });
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Component*> found;
    found.reserve(placed.size());
    for (const auto& [place, c] : placed) {
        found.push_back(c);
    }
    return found;
}

// The comparison is exact and case-sensitive. Among objects sharing a name, the first in visiting
// order wins.
GameObject* World::FindObjectNamed(std::string_view name) {
    GameObject* found = nullptr;
    VisitFindable([&](GameObject& g) {
        if (g.name() == name) {
            found = &g;
            return false;
        }
        return true;
    });
    return found;
}

// Has its own loop because VisitFindable skips inactive objects, which must be listed here.
// Templates drop out because their set matches neither pass.
std::vector<GameObject*> World::Roots() {
    ObjectRegistry& objects = CurrentObjects();
    std::vector<GameObject*> roots;
    for (std::int32_t pass : {objects.loadedScene(), kKeptObjects}) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* g = objects.at(i);
            if (g && !g->m_destroyed && g->m_scene == pass && !g->scheduledForDestruction() &&
                !g->m_transform->parent()) {
                roots.push_back(g);
            }
        }
    }
    return roots;
}

// Lets the templates in world.h reach World without including the core-only header.
Component* FindFirstComponent(bool (*matches)(const Component*)) {
    return World::FindFirstComponent(matches);
}

std::vector<Component*> FindAllComponents(bool (*matches)(const Component*)) {
    return World::FindAllComponents(matches);
}

}  // namespace detail

std::vector<Ref<GameObject>> RootGameObjects() {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : detail::World::Roots()) {
        roots.emplace_back(*g);
    }
    return roots;
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    // With no match, the Ref is built from a null pointer.
    return Ref<GameObject>(detail::World::FindObjectNamed(name));
}

}  // namespace engine
