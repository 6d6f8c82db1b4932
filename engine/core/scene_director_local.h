#pragma once
// The registered scenes, the loaded one, and the loads requested for the end
// of the frame. Included by engine/core sources only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_manager.h"

namespace engine::detail {

struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};

class SceneDirector {
public:
    explicit SceneDirector(int asyncLoadFrames) : m_asyncLoadFrames(asyncLoadFrames) {}

    std::optional<int> SceneIndex(std::string_view name) const;
    // Step 9 of the frame: the requested load, then the async load in front.
    void RunRequests();
    std::shared_ptr<AsyncOperation> StartAsync(std::optional<int> index);

    std::vector<SceneEntry> scenes;
    std::string activeSceneName;
    int activeSceneIndex = -1;
    std::optional<int> requestedLoad;

private:
    // The loaded scene's objects go, then the builder makes the new one's.
    void Activate(int buildIndex);

    const int m_asyncLoadFrames;
    std::vector<std::shared_ptr<AsyncOperation>> m_asyncLoads;
};

SceneDirector& CurrentScenes();  // the current engine's; asserts without one

}  // namespace engine::detail
