// Object life: creation, wake and sleep, activation, destruction.
#include <algorithm>

#include "engine/core/object_registry_local.h"
#include "engine/core/routine_scheduler_local.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"

namespace engine {
namespace detail {

// Uses an explicit stack and pushes children in reverse, so the first child is popped first. A
// root with children A and B, where A has child A1, gives root, A, A1, B. The result is a
// snapshot: callers can run callbacks that change the hierarchy while they walk it.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    std::vector<Transform*> pending{&root.transform()};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        out.push_back(&t->gameObject());
        pending.insert(pending.end(), t->children().rbegin(), t->children().rend());
    }
}

GameObject& World::NewObject(std::string name, std::int32_t set) {
    GameObject& object = CurrentObjects().Add(std::move(name), set);
    UpdateLists& lists = CurrentLists();
    if (lists.building() && set != kTemplates) {
        lists.AddToBuild(object);
    }
    return object;
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component, bool wake) {
    KESTROVA_ASSERT(!object.m_destroyed, "a component was added to a destroyed game object");
    Component& c = *component;
    c.m_gameObject = &object;
    c.m_transform = object.m_transform;
    object.m_components.push_back(std::move(component));
    CurrentObjects().AddComponent(c);
    if (!wake || object.m_scene == kTemplates) {
        return;
    }
    UpdateLists& lists = CurrentLists();
    if (lists.WaitsForBuild(object)) {
        lists.AddToBuild(object);
        return;
    }
    if (object.activeInHierarchy()) {
        WakeComponent(c);
    }
}

// May be called repeatedly on the same component: m_awoken guards Awake and m_live guards
// OnEnable. The tree walks below rely on this, since a callback may already have woken a component
// they reach later.
void World::WakeComponent(Component& c) {
    // An earlier component's Awake or OnEnable may have deactivated the object.
    if (c.m_destroyed || !c.m_gameObject->activeInHierarchy()) {
        return;
    }
    if (!c.m_awoken) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c.m_awoken = true;
        c.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (c.m_enabled && !c.m_live && !c.m_destroyed && c.m_gameObject->activeInHierarchy()) {
        // Marked live and listed before OnEnable runs. If OnEnable disables the component,
        // SleepComponent then finds it live, takes it off the lists and calls OnDisable.
        c.m_live = true;
        UpdateLists& lists = CurrentLists();
        if (c.m_started) {
            lists.Join(c);
        } else {
            lists.AwaitStart(c);
        }
        c.OnEnable();
    }
}

void World::SleepComponent(Component& c) {
    if (!c.m_live) {
        return;
    }
    // Cleared before OnDisable, so a nested call returns at the check above and OnDisable is not
    // repeated.
    c.m_live = false;
    CurrentLists().Leave(c);
    c.OnDisable();
}

// During a scene build the change needs no action, because WakeBuiltScene reads m_enabled when it
// wakes the object. Turning a component off does not stop its routines; deactivating its object
// does.
void World::SetEnabled(Component& c, bool on) {
    if (CurrentLists().WaitsForBuild(*c.m_gameObject)) {
        return;
    }
    if (on) {
        WakeComponent(c);
    } else {
        SleepComponent(c);
    }
}

// Expects the active flags to be changed already. Activity is checked again for each object, since
// a callback earlier in the walk may have deactivated or destroyed it.
void World::ActivateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* g : tree) {
        if (g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        // Indexed with the size read anew each time: a callback may add a component, which can
        // reallocate the vector and would invalidate iterators.
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            WakeComponent(*g->m_components[i]);
        }
    }
}

void World::DeactivateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    RoutineScheduler& routines = CurrentRoutines();
    for (GameObject* g : tree) {
        // An object that reads as active again was switched back on by a callback during this
        // walk, so it is left awake.
        if (g->m_destroyed || g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            Component& c = *g->m_components[i];
            SleepComponent(c);
            // Runs for components that were not live too, so routines of a disabled component also
            // end with the deactivation.
            routines.StopAllOf(c);
        }
    }
}

void World::ScheduleDestroy(GameObject& object) {
    if (object.m_destroyScheduled || object.m_destroyed) {
        return;
    }
    object.m_destroyScheduled = true;
    // Each entry carries one pointer, the object or the component, and FlushDestruction branches
    // on which is set. The flag above keeps an object from being queued twice.
    CurrentObjects().pendingDestroy.push_back({&object, nullptr});
}

void World::ScheduleDestroy(Component& component) {
    if (component.m_destroyScheduled || component.m_destroyed) {
        return;
    }
    component.m_destroyScheduled = true;
    CurrentObjects().pendingDestroy.push_back({nullptr, &component});
}

void World::EndComponent(Component& c) {
    if (c.m_destroyed) {
        return;
    }
    // Again, for what the tree's own OnDisable and OnDestroy callbacks woke or
    // started on it after its disable pass.
    SleepComponent(c);
    CurrentRoutines().StopAllOf(c);
    // Set before OnDestroy so that WakeComponent refuses the component from here on. A component
    // that never woke gets no OnDestroy.
    c.m_destroyed = true;
    if (c.m_awoken) {
        c.OnDestroy();
    }
}

void World::FlushDestruction() {
    ObjectRegistry& objects = CurrentObjects();
    if (objects.pendingDestroy.empty()) {
        return;
    }
    RoutineScheduler& routines = CurrentRoutines();
    std::vector<GameObject*> freedObjects;
    std::vector<Component*> freedComponents;
    // Callbacks may schedule more; they are handled in the same step.
    while (!objects.pendingDestroy.empty()) {
        std::vector<PendingDestroy> batch;
        batch.swap(objects.pendingDestroy);
        for (const PendingDestroy& item : batch) {
            if (item.object) {
                if (item.object->m_destroyed) {
                    continue;
                }
                // Objects parented under the tree by its own callbacks go with it.
                for (;;) {
                    std::vector<GameObject*> tree, fresh;
                    CollectTree(*item.object, tree);
                    for (GameObject* g : tree) {
                        if (!g->m_destroyed) {
                            fresh.push_back(g);
                        }
                    }
                    if (fresh.empty()) {
                        break;
                    }
                    for (GameObject* g : fresh) {
                        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
                            Component& c = *g->m_components[i];
                            SleepComponent(c);
                            routines.StopAllOf(c);
                        }
                    }
                    for (GameObject* g : fresh) {
                        if (g->m_destroyed) {
                            continue;
                        }
                        g->m_destroyed = true;
                        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
                            EndComponent(*g->m_components[i]);
                        }
                        freedObjects.push_back(g);
                    }
                }
            } else if (!item.component->m_destroyed) {
                EndComponent(*item.component);
                freedComponents.push_back(item.component);
            }
        }
    }
    for (Component* c : freedComponents) {
        GameObject& owner = *c->m_gameObject;
        if (owner.m_destroyed) {
            continue;  // goes with its object
        }
        objects.RemoveComponent(*c);
        auto& list = owner.m_components;
        list.erase(std::find_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
    }
    if (freedObjects.empty()) {
        return;
    }
    for (GameObject* g : freedObjects) {
        Transform& t = *g->m_transform;
        if (t.m_parent && !t.m_parent->m_gameObject->m_destroyed) {
            t.TreeChanged();
            auto& siblings = t.m_parent->m_children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        }
    }
    // Free children before parents so that no freed object is reached again.
    for (auto it = freedObjects.rbegin(); it != freedObjects.rend(); ++it) {
        objects.Free(**it);
    }
    objects.Compact();
}

// Schedules only roots, since children go with their parents, and repeats until a scan finds none.
// Templates are left out even when keptToo is set.
void World::DestroyAllObjects(bool keptToo) {
    // Objects made by the OnDisable and OnDestroy callbacks go too; a world
    // that keeps making objects while it is torn down is a fault.
    constexpr int kMaxRounds = 16;
    ObjectRegistry& objects = CurrentObjects();
    for (int round = 0;; ++round) {
        bool any = false;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* g = objects.at(i);
            if (g && !g->m_destroyed && !g->m_transform->m_parent &&
                (g->m_scene == objects.loadedScene() || (keptToo && g->m_scene != kTemplates))) {
                ScheduleDestroy(*g);
                any = true;
            }
        }
        if (!any) {
            return;
        }
        // Rounds 0 to 15 may flush; if the scan of round 16 still finds a root, this asserts.
        KESTROVA_ASSERT(round < kMaxRounds,
                        "objects keep being created while the world is torn down");
        FlushDestruction();
    }
}

void World::SetSetOfTree(GameObject& root, std::int32_t set) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // Every object stores its own set, and the lookups and DestroyAllObjects compare it, so
    // changing the root alone would leave its descendants in the old set.
    for (GameObject* g : tree) {
        g->m_scene = set;
    }
}

void World::WakeBuiltScene() {
    // EndBuild is called once, before the first wake. Objects are checked one by one because an
    // earlier Awake may have destroyed or deactivated a later one.
    for (GameObject* g : CurrentLists().EndBuild()) {
        if (g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            WakeComponent(*g->m_components[i]);
        }
    }
}

// Sizes are read on each step, so objects and components appended by a callback are visited too.
// Disabled components also get the call, provided they have woken.
void World::RunQuitCallbacks() {
    ObjectRegistry& objects = CurrentObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* g = objects.at(i);
        if (!g || g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t k = 0; k < g->m_components.size(); ++k) {
            Component* c = g->m_components[k].get();
            if (c->m_awoken && !c->m_destroyed) {
                c->OnApplicationQuit();
            }
        }
    }
}

}  // namespace detail

void Destroy(GameObject& object) {
    KESTROVA_ASSERT(!object.isTemplate(), "templates live for the whole run; destroy a copy");
    detail::World::ScheduleDestroy(object);
}

void Destroy(Component& component) {
    KESTROVA_ASSERT(dynamic_cast<Transform*>(&component) == nullptr,
                    "a Transform cannot be destroyed; destroy its game object");
    KESTROVA_ASSERT(!component.gameObject().isTemplate(),
                    "templates live for the whole run; destroy a copy");
    detail::World::ScheduleDestroy(component);
}

void DontDestroyOnLoad(GameObject& root) {
    KESTROVA_ASSERT(!root.transform().parent(),
                    "only a root object can be kept across scene loads: " + root.Path());
    KESTROVA_ASSERT(!root.isTemplate(), "templates are kept anyway");
    detail::World::SetSetOfTree(root, detail::kKeptObjects);
}

}  // namespace engine
