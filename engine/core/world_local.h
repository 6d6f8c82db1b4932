#pragma once
// What happens to objects and components across the engine's parts: their
// life (creation, wake, sleep, destruction), instantiation, and lookup.
// Sources: world_lifecycle.cpp, world_instantiation.cpp, world_lookup.cpp.
// Included by engine/core sources only.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::detail {

struct CopyContext {
    std::unordered_map<const Object*, Object*> copies;  // original -> copy
    std::unordered_set<RefBase*> refs;                  // Refs made while copying
};

class World {
public:
    // Life.
    static GameObject& NewObject(std::string name, std::int32_t set);
    static void Attach(GameObject& object, std::unique_ptr<Component> component, bool wake);
    // Awake once, then OnEnable when enabled; a component that never started
    // waits for Start, a started one rejoins its every-frame lists.
    static void WakeComponent(Component& c);
    static void SleepComponent(Component& c);       // OnDisable if live
    static void SetEnabled(Component& c, bool on);  // nothing while its scene is built
    // Wakes or puts to sleep a tree whose activity in the hierarchy changed.
    static void ActivateTree(GameObject& root);
    static void DeactivateTree(GameObject& root);
    static void ScheduleDestroy(GameObject& object);
    static void ScheduleDestroy(Component& component);
    // Step 8 of the frame; what the callbacks schedule meanwhile goes too.
    static void FlushDestruction();
    // The loaded scene's objects (and the kept ones too), with whatever their
    // destruction callbacks create meanwhile.
    static void DestroyAllObjects(bool keptToo);
    static void SetSetOfTree(GameObject& root, std::int32_t set);
    static void WakeBuiltScene();
    // OnApplicationQuit of every woken component on an active object.
    static void RunQuitCallbacks();

    // Instantiation.
    static GameObject& InstantiateTree(const GameObject& original, Transform* parent,
                                       const glm::vec3* position, const glm::quat* rotation);

    // Lookup: the loaded scene's objects, then the kept ones, each in creation
    // order; only live, active ones.
    static Component* FindFirstComponent(bool (*matches)(const Component*));
    static std::vector<Component*> FindAllComponents(bool (*matches)(const Component*));
    static GameObject* FindObjectNamed(std::string_view name);
    static std::vector<GameObject*> Roots();

private:
    static void EndComponent(Component& c);  // OnDisable if live, its routines end, OnDestroy
    static GameObject& CloneTree(CopyContext& context, const GameObject& original, std::int32_t set,
                                 Transform* parent, bool isRoot);
    static bool Findable(const Component& c);
    template <class Visit>
    static void VisitFindable(Visit visit);
    // Each findable component that `matches`, with its place in the lookup order, found
    // through the lists by class rather than by walking every object.
    template <class Visit>
    static void VisitFindableComponents(bool (*matches)(const Component*), Visit visit);
};

// Root and its descendants, depth first, each before its children.
void CollectTree(GameObject& root, std::vector<GameObject*>& out);

}  // namespace engine::detail
