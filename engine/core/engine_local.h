#pragma once
// Internals of the engine context; included by engine/core sources only.

#include <array>
#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine::detail {

// Which set of objects a game object belongs to: a loaded scene's handle (> 0),
// the kept objects, or the templates.
constexpr std::int32_t kKeptObjects = -1;
constexpr std::int32_t kTemplates = -2;

enum ListKind { kStartList = 0, kFixedList = 1, kUpdateList = 2, kLateList = 3 };

// Components due for one callback, in joining order. Leaving leaves a hole so
// that a walk in progress is never disturbed; holes are closed after walks.
class CallbackList {
public:
    explicit CallbackList(ListKind kind) : m_kind(kind) {}
    void Add(Component& c) {
        if (c.m_slots[m_kind] >= 0) {
            return;
        }
        c.m_slots[m_kind] = static_cast<std::int32_t>(m_items.size());
        m_items.push_back(&c);
    }
    void Remove(Component& c) {
        std::int32_t& slot = c.m_slots[m_kind];
        if (slot < 0) {
            return;
        }
        m_items[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++m_holes;
    }
    std::vector<Component*>& items() { return m_items; }
    // Calls Callback on the members present when the walk begins, in order;
    // those that join meanwhile wait for the next walk.
    template <void (Component::*Callback)()>
    void Walk() {
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = m_items[i]) {
                (c->*Callback)();
            }
        }
        Compact();
    }
    void Compact() {
        if (m_holes == 0) {
            return;
        }
        std::size_t out = 0;
        for (Component* c : m_items) {
            if (c) {
                c->m_slots[m_kind] = static_cast<std::int32_t>(out);
                m_items[out++] = c;
            }
        }
        m_items.resize(out);
        m_holes = 0;
    }

private:
    ListKind m_kind;
    std::vector<Component*> m_items;
    std::size_t m_holes = 0;
};

struct CopyContext {
    std::unordered_map<const Object*, Object*> copies;  // original -> copy
    std::unordered_set<RefBase*> refs;                  // Refs made while copying
};

struct InputState {
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static constexpr std::size_t kButtons = 3;
    std::array<bool, kKeys> held{}, down{}, up{}, pendingDown{}, pendingUp{};
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{}, buttonPendingDown{},
        buttonPendingUp{};
    glm::vec2 mouse{0.0f};
    void BeginFrame();
};

struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};

struct PendingDestroy {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

using RoutineFrame = std::coroutine_handle<RoutinePromise>;

struct EngineState {
    explicit EngineState(EngineSettings s);

    EngineSettings settings;

    // Time.
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    std::int64_t frame = 0;
    bool inFixedStep = false;
    bool inFrame = false;

    // Objects, in creation order; holes where objects were freed.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::size_t objectHoles = 0;
    CallbackList starts{kStartList}, fixedUpdates{kFixedList}, updates{kUpdateList},
        lateUpdates{kLateList};
    std::vector<PendingDestroy> pendingDestroy;
    bool building = false;               // a scene builder is running
    std::vector<GameObject*> buildList;  // objects to wake once the build is done
    // While its builder runs, the new scene's objects get no callbacks; they
    // wake as a whole afterwards. Other objects behave as always.
    bool WaitsForBuild(const GameObject& g) const { return building && g.m_scene == activeScene; }

    // Scenes.
    std::vector<SceneEntry> scenes;
    std::string activeSceneName;
    int activeSceneIndex = -1;
    std::int32_t activeScene = 1;
    std::int32_t nextSceneHandle = 2;
    std::optional<int> requestedLoad;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;

    // Routines, in start order; null where finished.
    std::vector<RoutineFrame> routines;
    std::size_t routineHoles = 0;
    std::uint64_t nextRoutineId = 1;
    std::uint64_t nextWaitSerial = 1;

    // Application.
    bool quitCalled = false;
    bool quitDone = false;
    std::string persistentDataPath;
    std::vector<std::string> openedUrls;

    std::mt19937_64 random;
    InputState input;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    // Modules by slot; called in slot order at each hook point.
    std::array<std::unique_ptr<Module>, kModuleSlots> modules;
    template <class Hook>
    void ForEachModule(Hook hook) {
        for (auto& m : modules) {
            if (m) {
                hook(*m);
            }
        }
    }

    // Object life.
    GameObject& NewObject(std::string name, std::int32_t scene);
    void Attach(GameObject& object, std::unique_ptr<Component> component, bool wake);
    void WakeComponent(Component& c);
    void SleepComponent(Component& c);
    void JoinUpdateLists(Component& c);
    void LeaveLists(Component& c);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void ScheduleDestroy(GameObject& object);
    void ScheduleDestroy(Component& component);
    void EndComponent(Component& c);  // OnDisable if live, its routines end, OnDestroy
    void FlushDestruction();
    // The active scene's objects (and the kept ones too), with whatever their
    // destruction callbacks create meanwhile.
    void DestroyAllObjects(bool keptToo);
    void CompactObjects();
    void SetSceneOfTree(GameObject& root, std::int32_t scene);
    void WakeBuildList();
    GameObject& InstantiateTree(const GameObject& original, Transform* parent,
                                const glm::vec3* position, const glm::quat* rotation);
    GameObject& CloneTree(CopyContext& context, const GameObject& original, std::int32_t scene,
                          Transform* parent, bool isRoot);
    static bool Findable(const Component& c);
    template <class Visit>
    void VisitFindable(Visit visit);
    std::vector<GameObject*> Roots();

    // Frame steps.
    void RunStarts();
    void RunFixedSteps();
    void RunDueRoutines();
    void RunEndOfFrameRoutines();
    void RunSceneRequests();
    void ActivateScene(int buildIndex);
    std::shared_ptr<AsyncOperation> StartAsync(std::optional<int> index);
    void RunQuit();
    void RunPosted();

    // Routines.
    RoutineHandle StartRoutine(Component& owner, RoutineFrame frame);
    void ResumeRoutine(RoutineFrame frame);
    void StopRoutine(RoutineFrame frame);
    void StopRoutinesOf(Component& owner);
    void CompactRoutines();

    std::optional<int> SceneIndex(std::string_view name) const;
};

EngineState& State();  // the current context's state; asserts without one

Ref<GameObject> FindObjectNamed(std::string_view name);

// Root and its descendants, depth first, each before its children.
void CollectTree(GameObject& root, std::vector<GameObject*>& out);

}  // namespace engine::detail
