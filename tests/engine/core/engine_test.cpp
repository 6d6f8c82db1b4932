// The frame: callback order within a frame and across frames.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

TEST(Engine, FirstFrameRunsEveryStepInOrder) {
    EngineSettings settings;
    settings.frameDeltaTime = 0.02;  // exactly one fixed step per frame
    Journal journal;                 // outlives the engine, whose end runs callbacks
    Engine engine(settings);
    engine.SetRenderHook([&] { journal.push_back("render"); });
    engine.SetPhysicsStep([&](float step) {
        EXPECT_FLOAT_EQ(step, 0.02f);
        journal.push_back("physics");
    });
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Probe>(&journal);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));  // at once
    journal.clear();

    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"a:Start", "a:FixedUpdate", "physics", "a:Update", "a:LateUpdate",
                                "render"}));
    journal.clear();
    Destroy(a);
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "physics", "a:Update", "a:LateUpdate", "render",
                                "a:OnDisable", "a:OnDestroy"}));
}

TEST(Engine, FixedStepsFollowGameTime) {
    struct Case {
        double frame;
        float scale;
        int frames;
        int expectedSteps;
    };
    for (const Case& c :
         {Case{1.0 / 60, 1.0f, 60, 50}, Case{0.1, 1.0f, 1, 5}, Case{1.0 / 60, 0.0f, 60, 0},
          Case{1.0 / 60, 0.5f, 120, 50}, Case{1.0, 1.0f, 1, 16}}) {  // a long frame counts as 1/3 s
        EngineSettings settings;
        settings.frameDeltaTime = c.frame;
        Journal journal;  // outlives the engine, whose end runs callbacks
        Engine engine(settings);
        GameObject::Create("p").AddComponent<Probe>(&journal);
        Time::SetTimeScale(c.scale);
        engine.RunFrames(c.frames);
        EXPECT_EQ(testing::Only(journal, "FixedUpdate").size(),
                  static_cast<std::size_t>(c.expectedSteps))
            << "frame " << c.frame << " scale " << c.scale;
    }
}

TEST(Engine, ObjectsMadeDuringAFrameStartInTheNextOne) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    struct Spawner : ComponentOf<Spawner> {
        Journal* journal = nullptr;
        void Update() override {
            if (Time::frameCount() == 1) {
                GameObject::Create("late").AddComponent<Probe>(journal);
            }
        }
    };
    GameObject::Create("spawner").AddComponent<Spawner>().journal = &journal;
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"late:Awake", "late:OnEnable"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(testing::Except(journal, "FixedUpdate"),
              (Journal{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST(Engine, StartWaitsUntilTheComponentIsEnabled) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& g = GameObject::Create("g");
    Probe& probe = g.AddComponent<Probe>(&journal);
    probe.SetEnabled(false);
    engine.RunFrames(2);
    EXPECT_EQ(journal, (Journal{"g:Awake", "g:OnEnable", "g:OnDisable"}));
    journal.clear();
    probe.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(testing::Except(journal, "FixedUpdate"),
              (Journal{"g:OnEnable", "g:Start", "g:Update", "g:LateUpdate"}));
}

TEST(Engine, InactiveObjectWakesOnFirstActivation) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>(&journal);
    parent.AddComponent<Probe>(&journal);
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal,
              (Journal{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);  // woken once: no second Awake
    EXPECT_EQ(journal, (Journal{"parent:OnDisable", "child:OnDisable", "parent:OnEnable",
                                "child:OnEnable"}));
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(testing::Only(journal, "Start"), (Journal{"parent:Start", "child:Start"}));
}

TEST(Engine, ReparentingUnderAnInactiveParentDisablesAndBack) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& g = GameObject::Create("g");
    g.AddComponent<Probe>(&journal);
    journal.clear();
    g.transform().SetParent(&hidden.transform());
    EXPECT_EQ(journal, (Journal{"g:OnDisable"}));
    g.transform().SetParent(nullptr);
    EXPECT_EQ(journal, (Journal{"g:OnDisable", "g:OnEnable"}));
}

TEST(Engine, DisabledDuringUpdateGetsNoLaterCallbacks) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    struct Switch : ComponentOf<Switch> {
        Ref<Probe> target;
        void Update() override { target->SetEnabled(false); }
    };
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Switch>();
    GameObject& b = GameObject::Create("b");
    Probe& probe = b.AddComponent<Probe>(&journal);
    a.GetComponent<Switch>()->target = probe;
    engine.RunFrame();
    EXPECT_EQ(journal, (Journal{"b:Awake", "b:OnEnable", "b:Start", "b:OnDisable"}));
}

TEST(Engine, QuitRunsQuitCallbacksAtTheEndOfTheFrameThenTheRunEnds) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject::Create("a").AddComponent<Probe>(&journal);
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Probe>(&journal);
    hidden.SetActive(false);
    engine.RunFrame();
    journal.clear();

    struct Quitter : ComponentOf<Quitter> {
        void Update() override { Application::Quit(); }
    };
    GameObject::Create("q").AddComponent<Quitter>();
    engine.RunFrame();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(testing::Only(journal, "OnApplicationQuit"), (Journal{"a:OnApplicationQuit"}));
    journal.clear();
    engine.RunFrames(3);  // the run has ended
    EXPECT_TRUE(journal.empty());
}

TEST(EngineDeathTest, SecondContextAndMissingContextFailLoudly) {
    EXPECT_DEATH(GameObject::Create("x"), "no engine context exists");
    Engine engine;
    EXPECT_DEATH(Engine second, "a second engine context");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// However a class declares its callbacks, they are called.
class PrivateUpdate : public ComponentOf<PrivateUpdate> {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};
template <class T>
class Base : public ComponentOf<T> {
protected:
    void Update() override { ++updates; }

public:
    int updates = 0;
};
class Inherited : public Base<Inherited> {};

TEST(Engine, OverriddenCallbacksAreFoundThroughAnyDeclaration) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    PrivateUpdate& a = g.AddComponent<PrivateUpdate>();
    Inherited& b = g.AddComponent<Inherited>();
    engine.RunFrames(2);
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(b.updates, 2);
}

}  // namespace
}  // namespace engine
