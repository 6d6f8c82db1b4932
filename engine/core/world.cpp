/*
 * Runs the life of game objects and their components on the current EngineState. NewObject and
 * Attach create, WakeComponent and SleepComponent switch callbacks on and off, and Destroy only
 * queues what FlushDestruction carries out later. Instantiate clones the whole tree, then
 * redirects its inner references, and wakes it last. Callbacks may change the world while it is
 * being walked, so flags are set before a callback runs, and trees and queues are walked as
 * snapshots. A null slot in objects is a freed object, which CompactObjects closes in time.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine_local.h"
#include "engine/core/template.h"

namespace engine {
namespace detail {

// Lists parents before their children and siblings in order. Children are pushed in reverse
// because the stack pops the last one first: A with children B and C, where B holds D, gives A, B,
// D, C.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    std::vector<Transform*> pending{&root.transform()};
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        out.push_back(&t->gameObject());
        pending.insert(pending.end(), t->children().rbegin(), t->children().rend());
    }
}

GameObject& EngineState::NewObject(std::string name, std::int32_t scene) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.m_scene = scene;
    // The object's own slot, which lets FlushDestruction free it without a search. CompactObjects
    // must keep it up to date.
    object.m_index = objects.size();
    objects.push_back(std::move(owned));
    if (building && scene != kTemplates) {
        buildList.push_back(&object);
    }
    return object;
}

void EngineState::Attach(GameObject& object, std::unique_ptr<Component> component, bool wake) {
    KESTROVA_ASSERT(!object.m_destroyed, "a component was added to a destroyed game object");
    Component& c = *component;
    c.m_gameObject = &object;
    object.m_components.push_back(std::move(component));
    // CloneTree passes wake as false because references inside the copy still point at the
    // original at that time.
    if (!wake || object.m_scene == kTemplates) {
        return;
    }
    if (WaitsForBuild(object)) {
        // An object can be listed more than once, by NewObject and by each component attached. The
        // flags in WakeComponent keep a second visit from repeating Awake.
        buildList.push_back(&object);
        return;
    }
    // On an inactive object even Awake is put off, until ActivateTree reaches it.
    if (object.activeInHierarchy()) {
        WakeComponent(c);
    }
}

void EngineState::JoinUpdateLists(Component& c) {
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

void EngineState::LeaveLists(Component& c) {
    starts.Remove(c);
    fixedUpdates.Remove(c);
    updates.Remove(c);
    lateUpdates.Remove(c);
}

void EngineState::WakeComponent(Component& c) {
    // An earlier component's Awake or OnEnable may have deactivated the object.
    if (c.m_destroyed || !c.m_gameObject->activeInHierarchy()) {
        return;
    }
    if (!c.m_awoken) {
        // Set before the call, so an Awake that switches its own object off and on does not run a
        // second time.
        c.m_awoken = true;
        c.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (c.m_enabled && !c.m_live && !c.m_destroyed && c.m_gameObject->activeInHierarchy()) {
        // Marked live and listed before OnEnable, so that an OnEnable which disables its component
        // finds a complete state for SleepComponent to undo.
        c.m_live = true;
        // A component that has already started goes straight back to its update lists; Start does
        // not run again.
        if (c.m_started) {
            JoinUpdateLists(c);
        } else {
            starts.Add(c);
        }
        c.OnEnable();
    }
}

void EngineState::SleepComponent(Component& c) {
    if (!c.m_live) {
        return;
    }
    // Cleared before OnDisable, so a nested call returns at once and OnDisable runs once for each
    // time the component went live.
    c.m_live = false;
    LeaveLists(c);
    c.OnDisable();
}

void EngineState::ActivateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* g : tree) {
        // Checked at each object's turn, since an earlier callback may have destroyed or
        // deactivated it. Objects under an inactive child are passed over here as well.
        if (g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        // Walked by index because a callback may add components, and the vector may then move its
        // storage.
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            WakeComponent(*g->m_components[i]);
        }
    }
}

// The activity must already have changed when this is called: objects that still count as active
// are skipped, which also covers those a callback has switched back on.
void EngineState::DeactivateTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* g : tree) {
        if (g->m_destroyed || g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            Component& c = *g->m_components[i];
            SleepComponent(c);
            StopRoutinesOf(c);
        }
    }
}

void EngineState::ScheduleDestroy(GameObject& object) {
    if (object.m_destroyScheduled || object.m_destroyed) {
        return;
    }
    // Only flagged here; the object stays usable until FlushDestruction. The flag also keeps a
    // second request out of the queue.
    object.m_destroyScheduled = true;
    pendingDestroy.push_back({&object, nullptr});
}

void EngineState::ScheduleDestroy(Component& component) {
    if (component.m_destroyScheduled || component.m_destroyed) {
        return;
    }
    component.m_destroyScheduled = true;
    pendingDestroy.push_back({nullptr, &component});
}

void EngineState::EndComponent(Component& c) {
    if (c.m_destroyed) {
        return;
    }
    // Again, for what the tree's own OnDisable and OnDestroy callbacks woke or
    // started on it after its disable pass.
    SleepComponent(c);
    StopRoutinesOf(c);
    // Set before OnDestroy, so that destroying the component again from there does nothing.
    c.m_destroyed = true;
    // A component that never woke gets no OnDestroy, so OnDestroy can rely on Awake having run.
    if (c.m_awoken) {
        c.OnDestroy();
    }
}

// Runs all callbacks first and frees memory only when the queue is empty, so pointers held in the
// queue or in the trees stay valid throughout the callbacks.
void EngineState::FlushDestruction() {
    std::vector<GameObject*> freedObjects;
    std::vector<Component*> freedComponents;
    // Callbacks may schedule more; they are handled in the same step.
    while (!pendingDestroy.empty()) {
        std::vector<PendingDestroy> batch;
        // Taken out by swap because callbacks append to pendingDestroy, which would upset a walk
        // over it.
        batch.swap(pendingDestroy);
        for (const PendingDestroy& item : batch) {
            if (item.object) {
                // It may already have gone with an ancestor handled earlier.
                if (item.object->m_destroyed) {
                    continue;
                }
                // Objects parented under the tree by its own callbacks go with it.
                for (;;) {
                    // Collects the tree again after each round and stops once it holds no object
                    // that is not yet destroyed.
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
                    // The whole tree is disabled before the first OnDestroy, so each OnDisable
                    // here can still reach the rest of its tree.
                    for (GameObject* g : fresh) {
                        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
                            Component& c = *g->m_components[i];
                            SleepComponent(c);
                            StopRoutinesOf(c);
                        }
                    }
                    for (GameObject* g : fresh) {
                        if (g->m_destroyed) {
                            continue;
                        }
                        // Flagged before its components end, so an OnDestroy that adds a component
                        // to this object asserts in Attach.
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
    // Must come before the objects are freed, because it reads each component's owner.
    for (Component* c : freedComponents) {
        GameObject& owner = *c->m_gameObject;
        if (owner.m_destroyed) {
            continue;  // goes with its object
        }
        auto& list = owner.m_components;
        list.erase(std::find_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
    }
    if (freedObjects.empty()) {
        return;
    }
    for (GameObject* g : freedObjects) {
        Transform& t = *g->m_transform;
        // Only a surviving parent needs its child list mended; a destroyed parent's list goes with
        // it.
        if (t.m_parent && !t.m_parent->m_gameObject->m_destroyed) {
            auto& siblings = t.m_parent->m_children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        }
    }
    // Free children before parents so that no freed object is reached again.
    for (auto it = freedObjects.rbegin(); it != freedObjects.rend(); ++it) {
        // Leaves a null slot instead of erasing it, so that the indices of the other objects stay
        // right.
        objects[(*it)->m_index].reset();
        ++objectHoles;
    }
    CompactObjects();
}

// Takes the active scene's objects, with keptToo the kept ones as well; templates stay. Only roots
// are queued, since their subtrees go with them.
void EngineState::DestroyAllObjects(bool keptToo) {
    // Objects made by the OnDisable and OnDestroy callbacks go too; a world
    // that keeps making objects while it is torn down is a fault.
    constexpr int kMaxRounds = 16;
    for (int round = 0;; ++round) {
        bool any = false;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* g = objects[i].get();
            if (g && !g->m_destroyed && !g->m_transform->m_parent &&
                (g->m_scene == activeScene || (keptToo && g->m_scene != kTemplates))) {
                ScheduleDestroy(*g);
                any = true;
            }
        }
        if (!any) {
            return;
        }
        // Sixteen flushes are allowed; objects still found in the seventeenth round assert.
        KESTROVA_ASSERT(round < kMaxRounds,
                        "objects keep being created while the world is torn down");
        FlushDestruction();
    }
}

void EngineState::CompactObjects() {
    // Waits until a quarter of the slots are holes, which spreads the cost of the walk: of 100
    // slots, 24 holes stay and 25 are closed.
    if (objectHoles == 0 || objectHoles * 4 < objects.size()) {
        return;
    }
    std::size_t out = 0;
    for (auto& owned : objects) {
        if (owned) {
            owned->m_index = out;
            // Survivors keep their creation order, on which the searches depend. Before the first
            // hole the pointer is moved onto itself, which unique_ptr allows because it releases
            // before it resets.
            objects[out++] = std::move(owned);
        }
    }
    objects.resize(out);
    objectHoles = 0;
}

void EngineState::SetSceneOfTree(GameObject& root, std::int32_t scene) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* g : tree) {
        g->m_scene = scene;
    }
}

void EngineState::WakeBuildList() {
    std::vector<GameObject*> list;
    // Emptied first, so that objects the callbacks add to buildList do not disturb this walk.
    list.swap(buildList);
    for (GameObject* g : list) {
        if (g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < g->m_components.size(); ++i) {
            WakeComponent(*g->m_components[i]);
        }
    }
}

bool EngineState::Findable(const Component& c) {
    return c.m_enabled && !c.m_destroyScheduled && !c.m_destroyed &&
           !c.m_gameObject->scheduledForDestruction() && c.m_gameObject->activeInHierarchy();
}

// Scene objects first, then the kept ones, each in creation order.
template <class Visit>
void EngineState::VisitFindable(Visit visit) {
    for (std::int32_t pass : {activeScene, kKeptObjects}) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* g = objects[i].get();
            if (g && !g->m_destroyed && g->m_scene == pass && !g->scheduledForDestruction() &&
                g->activeInHierarchy()) {
                // A visitor that returns false ends the search altogether, the pass over the kept
                // objects included.
                if (!visit(*g)) {
                    return;
                }
            }
        }
    }
}

std::vector<GameObject*> EngineState::Roots() {
    std::vector<GameObject*> roots;
    for (std::int32_t pass : {activeScene, kKeptObjects}) {
        for (const auto& owned : objects) {
            GameObject* g = owned.get();
            if (g && !g->m_destroyed && g->m_scene == pass && !g->scheduledForDestruction() &&
                !g->m_transform->parent()) {
                roots.push_back(g);
            }
        }
    }
    return roots;
}

GameObject& EngineState::CloneTree(CopyContext& context, const GameObject& original,
                                   std::int32_t scene, Transform* parent, bool isRoot) {
    GameObject& copy = NewObject(isRoot ? original.name() + "(Clone)" : original.name(), scene);
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    copy.m_activeSelf = original.m_activeSelf;
    copy.m_transform->CopyPlacementFrom(*original.m_transform);
    // Records which copy stands for which original; InstantiateTree uses it to redirect
    // references. Transforms and components are entered too, since a reference may point at any of
    // them.
    context.copies[&original] = &copy;
    context.copies[original.m_transform] = copy.m_transform;
    if (parent) {
        // Linked by hand instead of through SetParent, which keeps the local placement and wakes
        // nothing. CopyPlacementFrom has left the copy stale, so no further WorldChanged is
        // needed.
        parent->m_children.push_back(copy.m_transform);
        copy.m_transform->m_parent = parent;
    }
    const auto& components = original.m_components;
    // Starts at 1 because the transform came with the new object and its placement is copied
    // above.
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
        CloneTree(context, *child->m_gameObject, scene, copy.m_transform, false);
    }
    return copy;
}

GameObject& EngineState::InstantiateTree(const GameObject& original, Transform* parent,
                                         const glm::vec3* position, const glm::quat* rotation) {
    KESTROVA_ASSERT(!original.m_destroyed, "instantiated a destroyed game object");
    KESTROVA_ASSERT(!parent || !parent->m_gameObject->m_destroyed,
                    "instantiated under a destroyed parent");
    // There is a single t_activeCopy, so a nested call would replace the record of the copy in
    // progress.
    KESTROVA_ASSERT(t_activeCopy == nullptr, "Instantiate was called while copying a component");
    // A copy joins its parent's set, so one made under a kept object is kept and one made under a
    // template is a template.
    const std::int32_t scene = parent ? parent->m_gameObject->m_scene : activeScene;

    CopyContext context;
    t_activeCopy = &context;
    GameObject& copy = CloneTree(context, original, scene, parent, true);
    t_activeCopy = nullptr;

    // Redirects references that stay inside the tree: if a copied component pointed at a child of
    // the original, it now points at that child's copy. References to objects outside the tree are
    // not in the map and keep their target. This must precede waking, or Awake would act on the
    // original.
    for (RefBase* ref : context.refs) {
        if (Object* target = ref->object()) {
            if (auto it = context.copies.find(target); it != context.copies.end()) {
                ref->Reset(it->second);
            }
        }
    }
    if (position) {
        // This is a world placement, also under a parent. The rotation is read without a check, so
        // the two pointers must be given together.
        copy.m_transform->SetPositionAndRotation(*position, *rotation);
    }
    // During a build the copy's objects are already in buildList through NewObject and wake with
    // the scene.
    if (!WaitsForBuild(copy) && copy.activeInHierarchy()) {
        ActivateTree(copy);
    }
    return copy;
}

Component* FindFirstComponent(bool (*matches)(const Component*)) {
    Component* found = nullptr;
    EngineState& s = State();
    s.VisitFindable([&](GameObject& g) {
        for (const auto& c : g.components()) {
            // VisitFindable has checked the object; this adds the component's own state, such as
            // disabled or due for destruction.
            if (EngineState::Findable(*c) && matches(c.get())) {
                found = c.get();
                return false;
            }
        }
        return true;
    });
    return found;
}

std::vector<Component*> FindAllComponents(bool (*matches)(const Component*)) {
    std::vector<Component*> found;
    EngineState& s = State();
    s.VisitFindable([&](GameObject& g) {
        for (const auto& c : g.components()) {
            if (EngineState::Findable(*c) && matches(c.get())) {
                found.push_back(c.get());
            }
        }
        return true;
    });
    return found;
}

}  // namespace detail

std::vector<Ref<GameObject>> RootGameObjects() {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : detail::State().Roots()) {
        roots.emplace_back(*g);
    }
    return roots;
}

namespace detail {

// With equal names an object of the active scene wins over a kept one, and within each group the
// earliest created. Inactive objects are not found.
Ref<GameObject> FindObjectNamed(std::string_view name) {
    GameObject* found = nullptr;
    State().VisitFindable([&](GameObject& g) {
        if (g.name() == name) {
            found = &g;
            return false;
        }
        return true;
    });
    return Ref<GameObject>(found);
}

// Both this and ForgetCopiedRef need a copy in progress, as t_activeCopy is null otherwise.
void NoteCopiedRef(RefBase* ref) {
    t_activeCopy->refs.insert(ref);
}
void ForgetCopiedRef(RefBase* ref) {
    // A reference that goes away during the copy must leave the set, or InstantiateTree would
    // write through a dangling pointer.
    t_activeCopy->refs.erase(ref);
}

}  // namespace detail

void Destroy(GameObject& object) {
    KESTROVA_ASSERT(!object.isTemplate(), "templates live for the whole run; destroy a copy");
    detail::State().ScheduleDestroy(object);
}

void Destroy(Component& component) {
    KESTROVA_ASSERT(dynamic_cast<Transform*>(&component) == nullptr,
                    "a Transform cannot be destroyed; destroy its game object");
    KESTROVA_ASSERT(!component.gameObject().isTemplate(),
                    "templates live for the whole run; destroy a copy");
    detail::State().ScheduleDestroy(component);
}

void DontDestroyOnLoad(GameObject& root) {
    KESTROVA_ASSERT(!root.transform().parent(),
                    "only a root object can be kept across scene loads: " + root.Path());
    KESTROVA_ASSERT(!root.isTemplate(), "templates are kept anyway");
    // The children have to change sets too: VisitFindable goes by each object's own set, and those
    // left in the old scene would no longer be found after the next load.
    detail::State().SetSceneOfTree(root, detail::kKeptObjects);
}

GameObject& Instantiate(const GameObject& original) {
    return detail::State().InstantiateTree(original, nullptr, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return detail::State().InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    return detail::State().InstantiateTree(original, parent, &position, &rotation);
}

GameObject& Templates::Create(std::string name) {
    return detail::State().NewObject(std::move(name), detail::kTemplates);
}

GameObject& Templates::Create(std::string name, Transform& parent) {
    KESTROVA_ASSERT(parent.gameObject().isTemplate(),
                    "the parent of a template must be a template");
    GameObject& object = Create(std::move(name));
    // Keeps the local placement, so the new template sits at its parent's origin unless it is
    // moved.
    object.transform().SetParent(&parent, false);
    return object;
}

}  // namespace engine
