#pragma once
// The engine context and its frame loop. Exactly one Engine exists at a time
// (tests make one per test); it owns every game object, the scenes, time,
// input, the random generator and the routines. Creating a second one while
// one exists, or using the engine's statics without one, asserts.
//
// One frame (RunFrame), in this order:
//  1. time and input are updated; work posted with MainThread::Post runs;
//  2. Start of components that have not started and are active and enabled
//     (also those that become ready during this step);
//  3. fixed steps: while the fixed clock is behind game time, FixedUpdate of
//     every started component, then each module's FixedStep (physics: the
//     step and its trigger callbacks);
//  4. Update;
//  5. routines that are due (next frame, game-time and real-time waits, WaitUntil);
//  6. LateUpdate;
//  7. modules render (windowed runs draw), then end-of-frame routines;
//  8. destruction of everything scheduled (OnDisable, then OnDestroy; children
//     with their parents); Refs to them read false from here on;
//  9. a requested scene load or async activation takes effect; then, if Quit
//     was called, OnApplicationQuit of every live component on an active object,
//     and the run ends (quitRequested()).
// Modules (module.h) are called at their hook points within these steps.
// Objects created during a callback join safely: lists are never changed while
// they are walked; removals leave holes that are closed after the walk.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/module.h"

namespace engine {

class GameObject;

namespace detail {
struct EngineParts;
}

struct EngineSettings {
    double frameDeltaTime = 1.0 / 60.0;    // unscaled seconds of a RunFrame() without argument
    float fixedDeltaTime = 0.02f;          // game seconds per fixed step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts as this long in game time
    std::uint64_t seed = 0;                // the random generator's seed (--seed)
    int asyncLoadFrames = 4;               // frames an async load takes to reach 0.9
    ApplicationSettings application;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    // Disables and destroys every object (OnDisable, OnDestroy), also those
    // that these callbacks create, then frees the templates without callbacks.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One whole frame. After the run has ended, frames do nothing. Must not be
    // called from inside a frame.
    void RunFrame();
    void RunFrame(double unscaledDeltaTime);  // windowed runs pass the measured time
    void RunFrames(int count);                // stops early when the run ends
    bool quitRequested() const;               // the quit callbacks have run

    const EngineSettings& settings() const;

    // Installs a module into its slot, before the first frame; one per slot.
    void InstallModule(ModuleSlot slot, std::unique_ptr<Module> module);
    Module* FindModule(ModuleSlot slot) const;  // null when the slot is empty
    // The installed module of type M (which names its slot as M::kSlot), or null.
    template <class M>
    M* GetModule() const {
        return static_cast<M*>(FindModule(M::kSlot));
    }

    static Engine& Current();
    static bool Exists();

private:
    friend struct detail::EngineParts;
    void RunFixedSteps();
    void RunQuit();

    // The clock, the objects, the update lists, the routines, the scenes, input,
    // the application state, the texts, the resources, the random generator, posted
    // work and the modules;
    // engine/core sources reach each through its own private header.
    std::unique_ptr<detail::EngineParts> m_parts;
};

}  // namespace engine
