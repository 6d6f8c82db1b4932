#pragma once
// Scenes: registered by name with a function that builds their objects; the
// registration order is the build index. One scene is loaded at a time. A load
// takes effect at the end of the frame in which it is requested: every object
// except the kept ones (DontDestroyOnLoad) and the templates is destroyed, the
// builder runs, then the new objects wake (Awake and OnEnable of all of them,
// Start at the start of the next frame). Objects destroyed by their own Awake
// (a second copy of a kept object) are gone by the end of that frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
class SceneDirector;
}

// An asynchronous load. progress() rises over a few frames to 0.9 and stays
// there until activation is allowed; at the end of a frame in which it is
// allowed and the progress is 0.9 the scene replaces the current one, the
// operation is done and progress() is 1.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class detail::SceneDirector;
    int m_buildIndex = -1;
    int m_step = 0;
    float m_progress = 0.0f;
    bool m_allowActivation = true;
    bool m_done = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;  // creates the scene's objects
    // A name registered twice asserts.
    static void Register(std::string name, Builder builder);
    // An unknown name or index logs an error and loads nothing. When several
    // loads are requested in one frame, the last one wins.
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    // nullptr (and an error line) for an unknown scene. Async loads run one
    // after the other, in request order.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // "" and -1 before the first load.
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
    static int sceneCountInBuildSettings();
    // The build index of a registered scene, or -1.
    static int GetBuildIndexByName(std::string_view name);
};

}  // namespace engine
