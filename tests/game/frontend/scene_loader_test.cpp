// The splash scene's and the loading window's asynchronous load, frame by frame.

#include "game/frontend/scene_loader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/frontend/loading.h"
#include "game/frontend/splash.h"

namespace {

engine::EngineSettings TwoFrameLoads() {
    engine::EngineSettings settings;
    settings.asyncLoadFrames = 2;  // 0.45 after one frame, 0.9 after two
    return settings;
}

// A scene "From" holding one loader of type L loading `target`; its 0..100 bar
// notes each value it is given, with the frame.
struct BarValue {
    std::int64_t frame;
    float value;
    bool operator==(const BarValue&) const = default;
};

template <class L>
void RegisterLoaderScene(const std::string& target, std::vector<BarValue>& values) {
    engine::SceneManager::Register("From", [target, &values] {
        engine::GameObject& object = engine::GameObject::Create("loader");
        engine::ui::Slider& slider = object.AddComponent<engine::ui::Slider>();
        slider.SetMaxValue(100.0f);
        slider.onValueChanged.AddListener(&values, [&values](float v) {
            values.push_back({engine::Time::frameCount(), v});
        });
        L& loader = object.AddComponent<L>();
        loader.loadingSlider = slider;
        loader.nextSceneToLoad = target;
    });
    engine::SceneManager::Register("To", [] {});
}

TEST(SceneLoaderTest, WaitsAFrameThenShowsTheProgressAndActivatesAtNineTenths) {
    engine::Engine engine(TwoFrameLoads());
    engine::LogCapture log;
    std::vector<BarValue> values;
    RegisterLoaderScene<game::Loading>("To", values);
    engine::SceneManager::LoadScene("From");
    // Frame 1 builds the scene, frame 2 starts the loader, which waits one frame.
    const struct {
        const char* scene;
        bool logged;
    } frames[] = {
        {"From", false},  // 1
        {"From", false},  // 2: waiting, no load yet
        {"From", true},   // 3: the load starts at 0, logged once
        {"From", true},   // 4: 0.45 shows 45; 0.9 at the end, held back
        {"To", true},     // 5: 0.9 shows 90 and allows the activation
    };
    for (const auto& f : frames) {
        engine.RunFrame();
        SCOPED_TRACE(engine::Time::frameCount());
        EXPECT_EQ(engine::SceneManager::activeSceneName(), f.scene);
        EXPECT_EQ(log.Contains("Pro :0"), f.logged);
    }
    EXPECT_EQ(values, (std::vector<BarValue>{{4, 45.0f}, {5, 90.0f}}));
    int progressLines = 0;
    for (const std::string& line : log.Texts()) {
        progressLines += line.rfind("Pro :", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(progressLines, 1);
}

TEST(SceneLoaderTest, TheSplashLoadsTheMenuQuietly) {
    engine::Engine engine(TwoFrameLoads());
    engine::LogCapture log;
    engine::SceneManager::Register(
        "From", [] { engine::GameObject::Create("splash").AddComponent<game::Splash>(); });
    engine::SceneManager::Register("MainMenu", [] {});
    engine::SceneManager::LoadScene("From");
    engine.RunFrames(5);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu") << "its default target";
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST(SceneLoaderTest, AnUnknownTargetLeavesTheCurrentSceneAsItIs) {
    engine::Engine engine(TwoFrameLoads());
    engine::LogCapture log;
    std::vector<BarValue> values;
    RegisterLoaderScene<game::Loading>("Nowhere", values);
    engine::SceneManager::LoadScene("From");
    engine.RunFrames(8);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "From");
    EXPECT_TRUE(engine::GameObject::Find("loader"));
    ASSERT_EQ(log.Lines().size(), 1u) << "only the engine's report";
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
