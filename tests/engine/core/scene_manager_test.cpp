// Scene loads: replacement, kept objects and their second copies, async loads.
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

// The engine side of a self-registering kept object: the first one keeps
// itself, a later copy removes its own object in Awake.
struct Keeper : ComponentOf<Keeper> {
    static inline Ref<Keeper> instance;
    int frames = 0;
    void Awake() override {
        if (instance && instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        instance = *this;
        DontDestroyOnLoad(gameObject());
    }
    void Update() override { ++frames; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keeper::instance = nullptr;
        SceneManager::Register(
            "Splash", [this] { GameObject::Create("splash").AddComponent<Probe>(&journal); });
        SceneManager::Register("MainMenu", [this] {
            GameObject& shared = GameObject::Create("shared");
            shared.AddComponent<Keeper>();
            shared.AddComponent<Probe>(&journal);
            GameObject::Create("menu").AddComponent<Probe>(&journal);
        });
    }
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
};

TEST_F(SceneTest, LoadTakesEffectAfterTheFrameAndWakesAllBeforeStarts) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::activeSceneBuildIndex(), -1);
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "");  // not yet
    engine.RunFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(journal, (Journal{"shared:Awake", "shared:OnEnable", "menu:Awake", "menu:OnEnable"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(testing::Only(journal, "Start"), (Journal{"shared:Start", "menu:Start"}));
}

TEST_F(SceneTest, KeptObjectSurvivesAndTheNextCopyRemovesItself) {
    SceneManager::LoadScene("MainMenu");
    engine.RunFrame();
    Ref<Keeper> first = Keeper::instance;
    Ref<GameObject> menu = GameObject::Find("menu");
    SceneManager::LoadScene("Splash");
    engine.RunFrame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(GameObject::Find("splash"));

    SceneManager::LoadScene("MainMenu");
    engine.RunFrame();
    // The copy's object went at the end of the frame that loaded it.
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(FindObjectsOfType<Keeper>().size(), 1u);
    journal.clear();
    const int before = first->frames;
    engine.RunFrame();
    EXPECT_EQ(first->frames, before + 1);
    // The copy's probe woke, was destroyed, and never started.
    EXPECT_EQ(testing::Only(journal, "Start"), (Journal{"menu:Start"}));
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndLoadsNothing) {
    LogCapture capture;
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine.RunFrame();
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(
        "Scene 'Nowhere' couldn't be loaded because it has not been added to the build "
        "settings"));
    EXPECT_EQ(SceneManager::activeSceneName(), "");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("MainMenu");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress{op->progress()};
    for (int i = 0; i < 6; ++i) {
        engine.RunFrame();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "");

    op->SetAllowSceneActivation(true);
    engine.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_TRUE(GameObject::Find("menu"));
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartActivatesWhenLoaded) {
    auto op = SceneManager::LoadSceneAsync(0);
    engine.RunFrames(3);
    EXPECT_FALSE(op->isDone());
    engine.RunFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
}

// A lookup made by one component's Awake finds a scene object whose own Awake
// has not run yet, and a builder can configure components after adding them.
TEST(SceneWake, SceneObjectsAreFoundBeforeTheyWake) {
    struct Registry : ComponentOf<Registry> {
        int configured = 0;
        bool awoken = false;
        void Awake() override { awoken = true; }
    };
    struct Seeker : ComponentOf<Seeker> {
        int seen = -1;
        bool targetWasAwake = true;
        void Awake() override {
            Ref<Registry> r = FindObjectOfType<Registry>();
            seen = r ? r->configured : -1;
            targetWasAwake = r && r->awoken;
        }
    };
    Engine engine;
    SceneManager::Register("Menu", [] {
        GameObject::Create("seeker").AddComponent<Seeker>();
        GameObject::Create("registry").AddComponent<Registry>().configured = 7;
    });
    SceneManager::LoadScene("Menu");
    engine.RunFrame();
    Ref<Seeker> seeker = FindObjectOfType<Seeker>();
    EXPECT_EQ(seeker->seen, 7);
    EXPECT_FALSE(seeker->targetWasAwake);
    EXPECT_TRUE(FindObjectOfType<Registry>()->awoken);
}

// Only the scene being built waits for the end of its builder; a kept object
// that the builder switches off is switched off at once.
TEST(SceneWake, BuilderChangesToKeptObjectsTakeEffectAtOnce) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<Probe>(&journal);
    DontDestroyOnLoad(kept);
    engine.RunFrame();
    SceneManager::Register("Level", [&] {
        kept.SetActive(false);
        journal.push_back("built");
    });
    SceneManager::LoadScene("Level");
    journal.clear();
    engine.RunFrames(2);
    EXPECT_EQ(testing::Except(journal, "FixedUpdate"),
              (Journal{"kept:Update", "kept:LateUpdate", "kept:OnDisable", "built"}));
}

TEST(SceneManagerDeathTest, RegisteringANameTwiceAsserts) {
    Engine engine;
    SceneManager::Register("A", [] {});
    EXPECT_DEATH(SceneManager::Register("A", [] {}), "scene registered twice: A");
}

}  // namespace
}  // namespace engine
