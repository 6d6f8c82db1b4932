/*
 * Switches scenes in two stages: the SceneManager calls check a name or index and record the wish,
 * and RunRequests later carries it out through Activate. Plain loads share one pending slot, so
 * the last valid request wins; asynchronous loads queue and only the front one advances. Asking to
 * load an unknown scene logs an error and changes nothing.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/module_table_local.h"
#include "engine/core/object_registry_local.h"
#include "engine/core/scene_director_local.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world_local.h"

namespace engine {
namespace detail {

std::optional<int> SceneDirector::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void SceneDirector::Activate(int buildIndex) {
    World::DestroyAllObjects(false);
    CurrentModules().ForEach([](Module& m) { m.SceneUnloaded(); });

    const SceneEntry& entry = scenes[static_cast<std::size_t>(buildIndex)];
    ObjectRegistry& objects = CurrentObjects();
    objects.OpenNextScene();
    activeSceneName = entry.name;
    activeSceneIndex = buildIndex;

    UpdateLists& lists = CurrentLists();
    // Needs the number OpenNextScene has just set; asked earlier it would give the old scene's.
    lists.BeginBuild(objects.loadedScene());
    // Registering can reallocate scenes and leave entry dangling, so nothing reads entry after
    // this copy.
    SceneManager::Builder builder = entry.builder;  // the builder may register scenes
    builder();
    World::WakeBuiltScene();
    // A second copy of a kept object removes itself in its Awake; it goes now.
    World::FlushDestruction();
}

void SceneDirector::RunRequests() {
    if (requestedLoad) {
        const int index = *requestedLoad;
        // Cleared before Activate so that a load requested by the new scene's builder is kept for
        // the next call.
        requestedLoad.reset();
        Activate(index);
    }
    if (!m_asyncLoads.empty()) {
        std::shared_ptr<AsyncOperation> op = m_asyncLoads.front();
        // With 3 load frames the progress reads 0.3, 0.6 and 0.9 over three calls, and the third
        // may activate at once. Without permission the operation stays at 0.9 and holds up those
        // queued behind it.
        if (op->m_step < m_asyncLoadFrames) {
            ++op->m_step;
            op->m_progress = static_cast<float>(0.9 * op->m_step / m_asyncLoadFrames);
        }
        if (op->m_step >= m_asyncLoadFrames && op->m_allowActivation) {
            // Taken off the queue first, since the builder may queue loads of its own; op keeps
            // the operation alive through the activation.
            m_asyncLoads.erase(m_asyncLoads.begin());
            Activate(op->m_buildIndex);
            op->m_progress = 1.0f;
            op->m_done = true;
        }
    }
}

std::shared_ptr<AsyncOperation> SceneDirector::StartAsync(std::optional<int> index) {
    if (!index) {
        // The caller gets null for an unknown scene, so the result needs a check before use.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = *index;
    m_asyncLoads.push_back(op);
    return op;
}

namespace {

std::optional<int> CheckedIndex(std::string_view name) {
    auto index = CurrentScenes().SceneIndex(name);
    if (!index) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build "
                        "settings");
    }
    return index;
}

std::optional<int> CheckedIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(CurrentScenes().scenes.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build settings");
        return std::nullopt;
    }
    return buildIndex;
}

}  // namespace
}  // namespace detail

void SceneManager::Register(std::string name, Builder builder) {
    auto& s = detail::CurrentScenes();
    KESTROVA_ASSERT(!s.SceneIndex(name), "scene registered twice: " + name);
    KESTROVA_ASSERT(builder, "a scene needs a builder: " + name);
    // The build index is the position here, so registration order decides it, starting at 0.
    s.scenes.push_back({std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto index = detail::CheckedIndex(name)) {
        detail::CurrentScenes().requestedLoad = *index;
    }
}

void SceneManager::LoadScene(int buildIndex) {
    if (auto index = detail::CheckedIndex(buildIndex)) {
        detail::CurrentScenes().requestedLoad = *index;
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return detail::CurrentScenes().StartAsync(detail::CheckedIndex(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return detail::CurrentScenes().StartAsync(detail::CheckedIndex(buildIndex));
}

const std::string& SceneManager::activeSceneName() {
    return detail::CurrentScenes().activeSceneName;
}

int SceneManager::activeSceneBuildIndex() {
    return detail::CurrentScenes().activeSceneIndex;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(detail::CurrentScenes().scenes.size());
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    // An unknown name gives -1 without logging, unlike the load calls.
    return detail::CurrentScenes().SceneIndex(name).value_or(-1);
}

}  // namespace engine
