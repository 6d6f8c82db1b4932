#include "engine/core/scene_manager.h"

#include "engine/core/engine_local.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {
std::optional<int> EngineState::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

void EngineState::ActivateScene(int buildIndex) {
    DestroyAllObjects(false);
    ForEachModule([](Module& m) { m.SceneUnloaded(); });

    const SceneEntry& entry = scenes[static_cast<std::size_t>(buildIndex)];
    activeScene = nextSceneHandle++;
    activeSceneName = entry.name;
    activeSceneIndex = buildIndex;

    building = true;
    buildList.clear();
    SceneManager::Builder builder = entry.builder;  // the builder may register scenes
    builder();
    building = false;
    WakeBuildList();
    // A second copy of a kept object removes itself in its Awake; it goes now.
    FlushDestruction();
}

void EngineState::RunSceneRequests() {
    if (requestedLoad) {
        const int index = *requestedLoad;
        requestedLoad.reset();
        ActivateScene(index);
    }
    if (!asyncLoads.empty()) {
        std::shared_ptr<AsyncOperation> op = asyncLoads.front();
        if (op->m_step < settings.asyncLoadFrames) {
            ++op->m_step;
            op->m_progress = static_cast<float>(0.9 * op->m_step / settings.asyncLoadFrames);
        }
        if (op->m_step >= settings.asyncLoadFrames && op->m_allowActivation) {
            asyncLoads.erase(asyncLoads.begin());
            ActivateScene(op->m_buildIndex);
            op->m_progress = 1.0f;
            op->m_done = true;
        }
    }
}

namespace {

std::optional<int> CheckedIndex(std::string_view name) {
    auto index = State().SceneIndex(name);
    if (!index) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build "
                        "settings");
    }
    return index;
}

std::optional<int> CheckedIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(State().scenes.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " couldn't be loaded because it is not in the build settings");
        return std::nullopt;
    }
    return buildIndex;
}

}  // namespace

std::shared_ptr<AsyncOperation> EngineState::StartAsync(std::optional<int> index) {
    if (!index) {
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_buildIndex = *index;
    asyncLoads.push_back(op);
    return op;
}

}  // namespace detail

void SceneManager::Register(std::string name, Builder builder) {
    auto& s = detail::State();
    KESTROVA_ASSERT(!s.SceneIndex(name), "scene registered twice: " + name);
    KESTROVA_ASSERT(builder, "a scene needs a builder: " + name);
    s.scenes.push_back({std::move(name), std::move(builder)});
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto index = detail::CheckedIndex(name)) {
        detail::State().requestedLoad = *index;
    }
}

void SceneManager::LoadScene(int buildIndex) {
    if (auto index = detail::CheckedIndex(buildIndex)) {
        detail::State().requestedLoad = *index;
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return detail::State().StartAsync(detail::CheckedIndex(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return detail::State().StartAsync(detail::CheckedIndex(buildIndex));
}

const std::string& SceneManager::activeSceneName() {
    return detail::State().activeSceneName;
}

int SceneManager::activeSceneBuildIndex() {
    return detail::State().activeSceneIndex;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(detail::State().scenes.size());
}

}  // namespace engine
