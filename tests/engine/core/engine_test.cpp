// The frame: callback order within a frame and across frames.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

// A module that writes each hook it gets into a journal, with its own prefix.
class JournalModule : public Module {
public:
    JournalModule(Journal& journal, std::string prefix)
        : m_journal(journal), m_prefix(std::move(prefix)) {}
    // The destructor writes to the journal too, which shows when the engine frees the module. The
    // journal is held by reference, so it must be declared before the engine that owns the module.
    ~JournalModule() override { Write("gone"); }
    void BeginFrame() override { Write("BeginFrame"); }
    void FixedStep(float step) override {
        // A fixed step has the same length whatever the frame time is, so the value can be checked
        // here for every test that uses this module.
        EXPECT_FLOAT_EQ(step, 0.02f);
        Write("FixedStep");
    }
    void AfterUpdate() override { Write("AfterUpdate"); }
    void Render() override { Write("Render"); }
    void EndOfFrame() override { Write("EndOfFrame"); }
    void SceneUnloaded() override { Write("SceneUnloaded"); }
    void Quit() override { Write("Quit"); }

private:
    // Entries read "prefix:Hook", the same form as the probes' "name:Callback", so one journal can
    // show how modules and components interleave.
    void Write(const char* hook) { m_journal.push_back(m_prefix + ":" + hook); }
    Journal& m_journal;
    std::string m_prefix;
};

TEST(Engine, FirstFrameRunsEveryStepInOrder) {
    EngineSettings settings;
    settings.frameDeltaTime = 0.02;  // exactly one fixed step per frame
    Journal journal;                 // outlives the engine, whose end runs callbacks
    Engine engine(settings);
    engine.InstallModule(ModuleSlot::Physics, std::make_unique<JournalModule>(journal, "m"));
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Probe>(&journal);
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));  // at once
    journal.clear();

    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"m:BeginFrame", "a:Start", "a:FixedUpdate", "m:FixedStep", "a:Update",
                       "a:LateUpdate", "m:AfterUpdate", "m:Render", "m:EndOfFrame"}));
    journal.clear();
    // Destroy only marks the object here. It still gets the whole next frame, without a second
    // Start, and its OnDisable and OnDestroy come after Render and before EndOfFrame.
    Destroy(a);
    engine.RunFrame();
    EXPECT_EQ(journal,
              (Journal{"m:BeginFrame", "a:FixedUpdate", "m:FixedStep", "a:Update", "a:LateUpdate",
                       "m:AfterUpdate", "m:Render", "a:OnDisable", "a:OnDestroy", "m:EndOfFrame"}));
}

TEST(Engine, ModulesRunInSlotOrderAndOutliveTheObjects) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    {
        Engine engine;
        // Installed out of order: slots decide.
        engine.InstallModule(ModuleSlot::Render,
                             std::make_unique<JournalModule>(journal, "render"));
        engine.InstallModule(ModuleSlot::Platform,
                             std::make_unique<JournalModule>(journal, "platform"));
        EXPECT_NE(engine.FindModule(ModuleSlot::Render), nullptr);
        EXPECT_EQ(engine.FindModule(ModuleSlot::Audio), nullptr);
        SceneManager::Register("one",
                               [&] { GameObject::Create("a").AddComponent<Probe>(&journal); });
        SceneManager::LoadScene("one");
        engine.RunFrame();
        // The load and the quit are only requested here. The next frame runs in full, then the old
        // scene's objects are destroyed, the modules get SceneUnloaded, and Quit comes last. The
        // reloaded scene's own "a" is what the engine's end destroys below.
        SceneManager::LoadScene("one");
        Application::Quit();
        journal.clear();
        engine.RunFrame();
        Journal platform;
        // Only the platform's lines are compared in full, since the other module and the probe
        // write in between. Their relative order is checked separately below.
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(platform),
                     [](const std::string& line) { return line.starts_with("platform:"); });
        EXPECT_EQ(platform,
                  (Journal{"platform:BeginFrame", "platform:FixedStep", "platform:AfterUpdate",
                           "platform:Render", "platform:EndOfFrame", "platform:SceneUnloaded",
                           "platform:Quit"}));
        // Each hook reaches the platform before the renderer.
        const auto at = [&](const std::string& line) {
            // A line that is not found gives the index journal.size(), so an expected earlier line
            // that is absent fails the comparison instead of passing as first.
            return std::find(journal.begin(), journal.end(), line) - journal.begin();
        };
        EXPECT_LT(at("platform:SceneUnloaded"), at("render:SceneUnloaded"));
        EXPECT_LT(at("a:OnDestroy"), at("platform:SceneUnloaded"));
        EXPECT_LT(at("platform:Quit"), at("render:Quit"));
        journal.clear();
    }
    // Objects go first (their OnDisable may still reach a module), modules in reverse slot order.
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a:OnDestroy", "render:gone", "platform:gone"}));
}

TEST(Engine, FixedStepsFollowGameTime) {
    struct Case {
        double frame;
        float scale;
        int frames;
        // Game time divided by the 0.02 s step, rounded down. 60 frames of 1/60 s make 1 s and 50
        // steps, and 120 such frames at half scale make the same. One frame of 0.1 s gives 5, and
        // a scale of 0 gives none. The 1 s frame is cut to 1/3 s, which is 16.67 steps, so 16 run.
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
            // The count is 1 during the first frame, so exactly one object is made. Its Awake and
            // OnEnable run inside AddComponent, but Start waits for the next frame, and so does
            // LateUpdate although this frame's LateUpdate is still to come.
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
    // Whether a given frame holds a fixed step depends on the game time gathered so far, so
    // FixedUpdate is left out of the comparison.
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
    // Enabling runs OnEnable at once, but the Start that was held back runs only within the next
    // frame, ahead of the first Update.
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
    // The child is already under an inactive parent, so adding the component runs neither Awake
    // nor OnEnable.
    child.AddComponent<Probe>(&journal);
    // Added after the child's probe, yet the parent wakes first below. Activation goes down the
    // hierarchy and finishes Awake and OnEnable on one object before it moves to the next.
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
    // Changing the parent updates the active state within the call, so OnDisable has already run
    // when SetParent returns, with no frame in between.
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
        // This object was created first, so its Update runs before the probe's and the probe gets
        // no Update at all. The exact list below also relies on the first frame having no fixed
        // step at the default frame time, or b:FixedUpdate would follow b:Start.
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

TEST(Engine, EnableCallbackThatDisablesItsComponentStopsItsCallbacks) {
    // The first enable (before Start) and a later one (after Start, when the
    // component goes straight back to its every-frame lists).
    struct Shy : ComponentOf<Shy, Probe> {
        using ComponentOf::ComponentOf;
        bool refuse = false;
        void OnEnable() override {
            Probe::OnEnable();
            if (refuse) {
                // Disables the component from inside its own enabling, so OnDisable runs before
                // the outer enable call has finished. The engine has to look at the enabled state
                // again after OnEnable returns, or it would list a disabled component for
                // callbacks.
                SetEnabled(false);
            }
        }
    };
    for (const bool afterStart : {false, true}) {
        Journal journal;  // outlives the engine, whose end runs callbacks
        Engine engine;
        GameObject& g = GameObject::Create("g");
        // Keeps the component asleep while it is added, so that refuse can be set before the first
        // OnEnable in the case without a Start.
        g.SetActive(false);
        Shy& shy = g.AddComponent<Shy>(&journal);
        if (afterStart) {
            g.SetActive(true);
            engine.RunFrame();
            shy.SetEnabled(false);
            shy.refuse = true;
            shy.SetEnabled(true);
        } else {
            shy.refuse = true;
            g.SetActive(true);
        }
        // The nested SetEnabled(false) wins over the outer enabling, whether that came from
        // SetEnabled(true) or from the object's activation.
        EXPECT_FALSE(shy.enabled());
        journal.clear();
        // Nothing is filtered out of the journal here, so a stray FixedUpdate, Start or Update
        // would fail the check.
        engine.RunFrames(2);
        EXPECT_EQ(journal, Journal{}) << (afterStart ? "after Start" : "before Start");
    }
}

TEST(Engine, AnAwakeThatSwitchesItsObjectOffAndOnWakesOnceAndEnablesOnce) {
    struct Blink : ComponentOf<Blink, Probe> {
        using ComponentOf::ComponentOf;
        int awakes = 0;
        void Awake() override {
            Probe::Awake();
            if (++awakes == 1) {  // a second Awake would be the fault; do not recurse on it
                gameObject().SetActive(false);
                gameObject().SetActive(true);
            }
        }
    };
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    Blink& blink = GameObject::Create("g").AddComponent<Blink>(&journal);
    EXPECT_EQ(blink.awakes, 1);
    EXPECT_EQ(journal, (Journal{"g:Awake", "g:OnEnable"}))
        << "no OnDisable for the OnEnable that had not run";
}

TEST(Engine, AComponentDestroyedByAnEarlierStartNeverStarts) {
    struct Killer : ComponentOf<Killer> {
        Ref<GameObject> victim;
        Ref<Component> part;
        void Start() override {
            if (victim) {
                Destroy(*victim);
            }
            if (part) {
                Destroy(*part);
            }
        }
    };
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "its object destroyed" : "the component destroyed");
        Journal journal;  // outlives the engine, whose end runs callbacks
        Engine engine;
        Killer& killer = GameObject::Create("a").AddComponent<Killer>();
        GameObject& b = GameObject::Create("b");
        Probe& probe = b.AddComponent<Probe>(&journal);
        if (wholeObject) {
            killer.victim = Ref<GameObject>(b);
        } else {
            killer.part = Ref<Component>(&probe);
        }
        engine.RunFrame();
        EXPECT_EQ(testing::Only(journal, "Start"), Journal{});
        EXPECT_EQ(testing::Only(journal, "OnDestroy"), Journal{"b:OnDestroy"});
    }
}

TEST(Engine, AComponentReEnabledByAnUpdateGetsItsNextUpdateInTheNextFrame) {
    struct Switch : ComponentOf<Switch> {
        Ref<Probe> target;
        void Update() override {
            if (Time::frameCount() == 2) {
                target->SetEnabled(true);
            }
        }
    };
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    Switch& on = GameObject::Create("a").AddComponent<Switch>();
    Probe& probe = GameObject::Create("b").AddComponent<Probe>(&journal);
    on.target = Ref<Probe>(&probe);
    engine.RunFrame();  // started
    probe.SetEnabled(false);
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(testing::Only(journal, "OnEnable"), Journal{"b:OnEnable"});
    EXPECT_EQ(testing::Only(journal, "Update"), Journal{})
        << "re-enabled while this frame's updates run";
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(testing::Only(journal, "Update"), Journal{"b:Update"});
}

TEST(Engine, QuitRunsQuitCallbacksAtTheEndOfTheFrameThenTheRunEnds) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject::Create("a").AddComponent<Probe>(&journal);
    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Probe>(&journal);
    // This probe has woken but its object is inactive when the quit comes, so it gets no
    // OnApplicationQuit and only "a" appears below.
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
    // Has to come before the engine is built, since it needs a process without one. Each death
    // statement runs in a child process, so its abort leaves this test running.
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
// Derived from a component class without a ComponentOf of its own.
class Plain : public ComponentOf<Plain> {};
class Overriding : public Plain {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

TEST(Engine, OverriddenCallbacksAreFoundThroughAnyDeclaration) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    PrivateUpdate& a = g.AddComponent<PrivateUpdate>();
    Inherited& b = g.AddComponent<Inherited>();
    Overriding& c = g.AddComponent<Overriding>();
    engine.RunFrames(2);
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(b.updates, 2);
    EXPECT_EQ(c.updates, 2);
}

TEST(EngineDeathTest, CopyingAClassWithoutItsOwnComponentOfAsserts) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    g.AddComponent<Overriding>();
    // Adding and updating such a class works, as the test above shows. Only the copy made by
    // Instantiate asserts, and the message names the class to change.
    EXPECT_DEATH(Instantiate(g), "derive Overriding through ComponentOf");
}

}  // namespace
}  // namespace engine

// "A callback does X while the engine is in Y": every combination runs through
// a scene load, a destruction, a second load and the engine's end, and every
// tracker's callbacks must follow the lifecycle. Under the sanitizer preset a
// freed component reached by a list, a routine or a handler also fails here.
namespace engine {
namespace {

struct Ledger {
    struct Entry {
        int id;
        std::string callback;
        // Stored when the callback runs, because the object may have changed state or be gone by
        // the time the ledger is checked.
        bool active;  // the object was active in the hierarchy
    };
    std::vector<Entry> entries;
    // Also the number of trackers ever built, which lets Violations size its table and use an id
    // as an index.
    int nextId = 0;
};

class Tracker : public ComponentOf<Tracker> {
public:
    explicit Tracker(Ledger* ledger) : m_ledger(ledger), m_id(ledger->nextId++) {}
    // Instantiate copies components, so a copy takes a fresh id and its lifecycle is checked apart
    // from its source's. The id is read through m_ledger, which is declared first and so is
    // already set.
    Tracker(const Tracker& other)
        : ComponentOf(other), m_ledger(other.m_ledger), m_id(m_ledger->nextId++) {}

    Routine Ticks() {
        // Does not end by itself. It stops only when the engine drops the routine, so a tick after
        // the object went inactive or was destroyed shows up in the ledger.
        for (;;) {
            Note("Tick");
            co_await NextFrame{};
        }
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* callback) {
        m_ledger->entries.push_back({m_id, callback, gameObject().activeInHierarchy()});
    }
    Ledger* m_ledger;
    int m_id;
};

// What the lifecycle allows, checked over a whole run.
std::vector<std::string> Violations(const Ledger& ledger) {
    struct State {
        bool awoken = false, live = false, started = false, destroyed = false;
    };
    std::vector<State> states(static_cast<std::size_t>(ledger.nextId));
    std::vector<std::string> out;
    for (const auto& [id, callback, active] : ledger.entries) {
        State& s = states[static_cast<std::size_t>(id)];
        const auto fault = [&, id = id, callback = callback](const char* what) {
            out.push_back(std::to_string(id) + ":" + callback + " " + what);
        };
        // Tested before all else, so any entry after OnDestroy is a fault, be it a second
        // OnDestroy, a tick or a quit callback.
        if (s.destroyed) {
            fault("after OnDestroy");
        } else if (callback == "Awake") {
            if (s.awoken || !active) {
                fault(s.awoken ? "twice" : "on an inactive object");
            }
            // The state moves on even after a fault, so the later entries are judged against what
            // really happened.
            s.awoken = true;
        } else if (callback == "OnEnable") {
            if (!s.awoken || s.live || !active) {
                fault("out of turn");
            }
            s.live = true;
        } else if (callback == "OnDisable") {
            if (!s.live) {
                fault("without OnEnable");
            }
            s.live = false;
        } else if (callback == "Start") {
            if (s.started || !s.live || !active) {
                fault("out of turn");
            }
            s.started = true;
        } else if (callback == "OnDestroy") {
            // An object that never woke must get no OnDestroy, and one that is still enabled must
            // get OnDisable first.
            if (!s.awoken || s.live) {
                fault(s.live ? "without OnDisable" : "without Awake");
            }
            s.destroyed = true;
        } else if (callback == "Tick") {
            // Only the object's activity counts for a routine. A tick while the component itself
            // is disabled is accepted.
            if (!active) {
                fault("on an inactive object");
            }
        } else if (callback != "OnApplicationQuit" && (!s.started || !s.live || !active)) {
            // Reached by FixedUpdate, Update and LateUpdate, which need a component that has
            // started, is enabled and sits on an active object. OnApplicationQuit is let through
            // with no check but the one for OnDestroy.
            fault("out of turn");
        }
    }
    for (std::size_t id = 0; id < states.size(); ++id) {
        // Trackers that never woke are passed over, since they are owed no OnDestroy.
        if (states[id].awoken && !states[id].destroyed) {
            out.push_back(std::to_string(id) + " woke and was never destroyed");
        }
    }
    return out;
}

enum class When {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    NextFrame,
    WaitUntil,
    EndOfFrame,
    OnDisable,
    OnDestroy
};
// Indexed by the enum's value, so the names must stay in the enum's order. AllCases also relies on
// OnDestroy being the last value.
constexpr const char* kWhen[] = {"Awake",      "OnEnable",   "Start",     "FixedUpdate",
                                 "Update",     "LateUpdate", "NextFrame", "WaitUntil",
                                 "EndOfFrame", "OnDisable",  "OnDestroy"};

// Kept in step with kWhat in the same way, and Quit must stay last because it bounds the loop in
// AllCases.
enum class What {
    Create,
    CreateChild,
    AddToSelf,
    AddToRoot,
    AddToLeaf,
    DestroySelf,
    DestroyRoot,
    DestroyOther,
    DestroyLeafComponent,
    DeactivateSelf,
    DeactivateRoot,
    DisableRoot,
    StartRoutineOnRoot,
    InstantiateOther,
    LoadScene,
    Quit
};
constexpr const char* kWhat[] = {"Create",
                                 "CreateChild",
                                 "AddToSelf",
                                 "AddToRoot",
                                 "AddToLeaf",
                                 "DestroySelf",
                                 "DestroyRoot",
                                 "DestroyOther",
                                 "DestroyLeafComponent",
                                 "DeactivateSelf",
                                 "DeactivateRoot",
                                 "DisableRoot",
                                 "StartRoutineOnRoot",
                                 "InstantiateOther",
                                 "LoadScene",
                                 "Quit"};

// Sits between root and leaf; does `what` the first time `when` comes.
class Actor : public ComponentOf<Actor, Tracker> {
public:
    // The ledger is handed on to Tracker, so the actor has an id too and its own callbacks are
    // checked along with the others'.
    Actor(Ledger* ledger, When when, What what)
        : ComponentOf(ledger), ledger(ledger), when(when), what(what) {}
    Ledger* ledger;
    When when;
    What what;
    bool done = false;
    Ref<GameObject> root, leaf, other;

protected:
    void Awake() override {
        Tracker::Awake();
        Act(When::Awake);
    }
    void OnEnable() override {
        // Recorded before acting. If the action deactivates the object, OnDisable is written from
        // inside Act, and without this order the ledger would show OnDisable ahead of its
        // OnEnable.
        Tracker::OnEnable();
        Act(When::OnEnable);
    }
    void Start() override {
        Tracker::Start();
        // These three moments lie inside a routine, so Start launches one for them. The Act call
        // below then does nothing, because when is not Start.
        if (when == When::NextFrame || when == When::WaitUntil || when == When::EndOfFrame) {
            StartCoroutine(Later());
        }
        Act(When::Start);
    }
    void FixedUpdate() override {
        Tracker::FixedUpdate();
        Act(When::FixedUpdate);
    }
    void Update() override {
        Tracker::Update();
        Act(When::Update);
    }
    void LateUpdate() override {
        Tracker::LateUpdate();
        Act(When::LateUpdate);
    }
    void OnDisable() override {
        Tracker::OnDisable();
        Act(When::OnDisable);
    }
    void OnDestroy() override {
        Tracker::OnDestroy();
        Act(When::OnDestroy);
    }

private:
    Routine Later() {
        if (when == When::NextFrame) {
            co_await NextFrame{};
        } else if (when == When::EndOfFrame) {
            co_await WaitForEndOfFrame{};
        } else {
            // The action runs inside the condition, while the engine is polling it. Act sets done,
            // so the wait ends on that same poll, and the Act call after the wait finds done set
            // and returns.
            co_await WaitUntil{[this] {
                Act(When::WaitUntil);
                return done;
            }};
        }
        Act(when);
    }

    void Act(When now) {
        if (now != when || done) {
            return;
        }
        // Set before the action, because the action may run this actor's callbacks again from
        // within and must not be repeated. The second load of the stage builds a new actor, which
        // acts once more.
        done = true;
        switch (what) {
            case What::Create:
                GameObject::Create("made").AddComponent<Tracker>(ledger);
                break;
            case What::CreateChild: {
                GameObject& made = GameObject::Create("made");
                made.AddComponent<Tracker>(ledger);
                // Parented only after the tracker is added, so the new object starts out as a
                // root. If the actor is inactive at this point, the move disables the new object
                // straight away.
                made.transform().SetParent(&transform());
                break;
            }
            case What::AddToSelf:
                gameObject().AddComponent<Tracker>(ledger);
                break;
            case What::AddToRoot:
                root->AddComponent<Tracker>(ledger);
                break;
            case What::AddToLeaf:
                leaf->AddComponent<Tracker>(ledger);
                break;
            case What::DestroySelf:
                Destroy(gameObject());
                break;
            case What::DestroyRoot:
                Destroy(*root);
                break;
            case What::DestroyOther:
                Destroy(*other);
                break;
            case What::DestroyLeafComponent:
                Destroy(*leaf->GetComponent<Tracker>());
                break;
            case What::DeactivateSelf:
                gameObject().SetActive(false);
                break;
            case What::DeactivateRoot:
                root->SetActive(false);
                break;
            // A component whose OnDestroy has run is no longer found.
            case What::DisableRoot:
                if (Ref<Tracker> tracker = root->GetComponent<Tracker>()) {
                    tracker->SetEnabled(false);
                }
                break;
            case What::StartRoutineOnRoot:
                if (Ref<Tracker> tracker = root->GetComponent<Tracker>()) {
                    // The endless routine runs on the root's tracker, so the root's later
                    // destruction also checks that its ticks stop.
                    tracker->StartCoroutine(tracker->Ticks());
                }
                break;
            case What::InstantiateOther:
                Instantiate(*other);
                break;
            case What::LoadScene:
                SceneManager::LoadScene("Empty");
                break;
            case What::Quit:
                Application::Quit();
                break;
        }
    }
};

using Case = std::pair<When, What>;

std::string CaseName(const Case& c) {
    return std::string(kWhen[static_cast<int>(c.first)]) + "_" + kWhat[static_cast<int>(c.second)];
}

// A failing case names itself ("Start_DestroyRoot") instead of printing the pair's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << CaseName(c);
}

// Every pair but those that are misuse and assert: adding to or parenting
// under an object whose OnDestroy has already run.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (int w = 0; w <= static_cast<int>(When::OnDestroy); ++w) {
        for (int x = 0; x <= static_cast<int>(What::Quit); ++x) {
            const auto when = static_cast<When>(w);
            const auto what = static_cast<What>(x);
            // 11 moments times 16 actions make 176 pairs. Leaving out three for OnDestroy gives
            // 173 cases.
            if (when != When::OnDestroy ||
                (what != What::CreateChild && what != What::AddToSelf && what != What::AddToRoot)) {
                cases.emplace_back(when, what);
            }
        }
    }
    return cases;
}

class EngineStress : public ::testing::TestWithParam<Case> {};

TEST_P(EngineStress, CallbackThatChangesTheWorldKeepsTheLifecycle) {
    const auto [when, what] = GetParam();
    LogOutput::SetStandardError(false);
    // Outlives the engine, so the callbacks run by the engine's end are recorded and checked as
    // well.
    Ledger ledger;
    {
        Engine engine;
        Ref<GameObject> root;
        SceneManager::Register("Stage", [&] {
            // Captured by reference, so each load of the stage points the test's own Ref at the
            // new root.
            root = GameObject::Create("root");
            root->AddComponent<Tracker>(&ledger);
            GameObject& actor = GameObject::Create("actor");
            actor.transform().SetParent(&root->transform());
            Actor& a = actor.AddComponent<Actor>(&ledger, when, what);
            actor.AddComponent<Tracker>(&ledger);  // wakes after the actor
            GameObject& leaf = GameObject::Create("leaf");
            leaf.transform().SetParent(&actor.transform());
            leaf.AddComponent<Tracker>(&ledger);
            GameObject& other = GameObject::Create("other");
            other.AddComponent<Tracker>(&ledger);
            // Set after AddComponent, while an action at Awake already uses them. The table
            // therefore relies on the scene's objects waking only once this function has filled
            // them in.
            a.root = root;
            a.leaf = leaf;
            a.other = other;
        });
        SceneManager::Register("Empty", [] {});
        SceneManager::LoadScene("Stage");
        // Several frames are run because Start, a fixed step and the resumption of a waiting
        // routine need not fall in the same frame.
        engine.RunFrames(3);
        // The action may already have destroyed the root or loaded another scene, in which case
        // the Ref tests false.
        if (root) {
            Destroy(*root);
        }
        // Destroy takes effect within a frame, and the frames after it would show any callback or
        // tick that still reached a destroyed tracker.
        engine.RunFrames(3);
        SceneManager::LoadScene("Stage");
        engine.RunFrames(3);
    }  // the engine's end destroys the second stage
    LogOutput::SetStandardError(true);
    EXPECT_EQ(Violations(ledger), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Table, EngineStress, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique. The moment and action joined by
                             // an underscore meet both rules.
                             return CaseName(info.param);
                         });

}  // namespace
}  // namespace engine
