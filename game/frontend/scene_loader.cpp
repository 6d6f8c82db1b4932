#include "game/frontend/scene_loader.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace game {
namespace {

std::string FloatText(float value) {
    char text[32];
    // Writes the shortest text that reads back as the same float, without a terminator, so the
    // string ends at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void SceneLoader::Start() {
    StartCoroutine(LoadScene());
}

engine::Routine SceneLoader::LoadScene() {
    co_await engine::NextFrame{};
    const auto load = engine::SceneManager::LoadSceneAsync(nextSceneToLoad);
    if (!load) {
        co_return;
    }
    load->SetAllowSceneActivation(false);
    if (logsStartProgress()) {
        engine::Debug::Log("Pro :" + FloatText(load->progress()));
    }
    while (!load->isDone()) {
        if (loadingSlider) {
            loadingSlider->SetValue(load->progress() * 100.0f);
        }
        if (load->progress() >= 0.9f && readyToLeave()) {
            load->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
