#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/application_local.h"
#include "engine/core/clock_local.h"
#include "engine/core/dispatcher_local.h"
#include "engine/core/input_local.h"
#include "engine/core/module_table_local.h"
#include "engine/core/object_registry_local.h"
#include "engine/core/random_local.h"
#include "engine/core/resources_local.h"
#include "engine/core/routine_scheduler_local.h"
#include "engine/core/scene_director_local.h"
#include "engine/core/texts_local.h"
#include "engine/core/update_lists_local.h"
#include "engine/core/world_local.h"

namespace engine {
namespace {

// Atomic because MainThread::Post reads it from other threads.
std::atomic<Engine*> g_current{nullptr};

// Fixed steps compare accumulated clocks; this absorbs their rounding.
constexpr double kClockSlack = 1e-9;

}  // namespace

namespace detail {

struct EngineParts {
    explicit EngineParts(EngineSettings s)
        : settings(std::move(s)),
          clock(settings.fixedDeltaTime, settings.maximumDeltaTime),
          scenes(settings.asyncLoadFrames),
          random(settings.seed) {}

    static EngineParts& Current() { return *Engine::Current().m_parts; }

    EngineSettings settings;
    Clock clock;
    ObjectRegistry objects;
    UpdateLists lists;
    RoutineScheduler routines;
    SceneDirector scenes;
    InputState input;
    ApplicationState application;
    TextsState texts;
    ResourcesState resources;
    std::mt19937_64 random;
    PostedWork posted;
    ModuleTable modules;
};

Clock& CurrentClock() {
    return EngineParts::Current().clock;
}
ObjectRegistry& CurrentObjects() {
    return EngineParts::Current().objects;
}
UpdateLists& CurrentLists() {
    return EngineParts::Current().lists;
}
RoutineScheduler& CurrentRoutines() {
    return EngineParts::Current().routines;
}
SceneDirector& CurrentScenes() {
    return EngineParts::Current().scenes;
}
InputState& CurrentInput() {
    return EngineParts::Current().input;
}
ApplicationState& CurrentApplication() {
    return EngineParts::Current().application;
}
TextsState& CurrentTexts() {
    return EngineParts::Current().texts;
}
ResourcesState& CurrentResources() {
    return EngineParts::Current().resources;
}
std::mt19937_64& CurrentRandom() {
    return EngineParts::Current().random;
}
PostedWork& CurrentPostedWork() {
    return EngineParts::Current().posted;
}
ModuleTable& CurrentModules() {
    return EngineParts::Current().modules;
}

// The cap applies before timeScale: with a maximum of 0.25 and a timeScale of 2, a 1 s frame adds
// 1 to unscaledTime but 0.5 to time. A pause adds 0 to time, while unscaled time and the frame
// count go on.
void Clock::BeginFrame(double unscaledDelta) {
    ++frame;
    unscaledDeltaTime = static_cast<float>(unscaledDelta);
    unscaledTime += unscaledDelta;
    const double gameDelta =
        gameTimePaused ? 0.0
                       : std::min(unscaledDelta, static_cast<double>(maximumDeltaTime)) * timeScale;
    deltaTime = static_cast<float>(gameDelta);
    time += gameDelta;
}

// Modules go in reverse slot order, so those in lower slots still exist while one is destroyed.
void ModuleTable::Clear() {
    for (auto m = slots.rbegin(); m != slots.rend(); ++m) {
        m->reset();
    }
}

}  // namespace detail

Engine::Engine(EngineSettings settings) {
    KESTROVA_ASSERT(settings.fixedDeltaTime > 0 && settings.frameDeltaTime >= 0 &&
                        settings.asyncLoadFrames >= 1,
                    "engine settings out of range");
    // The parts exist before other threads can reach them through MainThread::Post.
    m_parts = std::make_unique<detail::EngineParts>(std::move(settings));
    Engine* expected = nullptr;
    KESTROVA_ASSERT(g_current.compare_exchange_strong(expected, this),
                    "a second engine context was created while one exists");
}

Engine::~Engine() {
    // Like the end of a run: every scene and kept object goes, with its
    // callbacks, and its routines with it; templates last, without any.
    detail::World::DestroyAllObjects(true);
    m_parts->objects.Clear();
    m_parts->modules.Clear();
    // Cleared last, because the destruction callbacks above may use the engine's statics, which
    // assert without a current engine.
    g_current.store(nullptr);
}

void Engine::RunFixedSteps() {
    auto& clock = m_parts->clock;
    const double step = clock.fixedDeltaTime;
    // Steps catch up with game time and the remainder carries over. With a step of 0.02 and frames
    // of 1/60 s, time reaches 0.0167, 0.0333 and 0.05, so the first three frames run 0, 1 and 1
    // steps.
    while (clock.fixedTime + step <= clock.time + kClockSlack) {
        clock.fixedTime += step;
        clock.inFixedStep = true;
        m_parts->lists.fixedUpdates.Walk<&Component::FixedUpdate>();
        m_parts->modules.ForEach([&](Module& m) { m.FixedStep(clock.fixedDeltaTime); });
        clock.inFixedStep = false;
    }
}

void Engine::RunQuit() {
    detail::World::RunQuitCallbacks();
    m_parts->modules.ForEach([](Module& m) { m.Quit(); });
    // Set after the callbacks, so quitRequested() still reads false while they run.
    m_parts->application.quitDone = true;
}

void Engine::RunFrame() {
    RunFrame(m_parts->settings.frameDeltaTime);
}

void Engine::RunFrame(double unscaledDeltaTime) {
    auto& p = *m_parts;
    if (p.application.quitDone) {
        return;
    }
    KESTROVA_ASSERT(!p.clock.inFrame, "RunFrame was called from inside a frame");
    KESTROVA_ASSERT(unscaledDeltaTime >= 0, "a frame cannot last a negative time");
    p.clock.inFrame = true;

    // 1. Time, input, work handed over by other threads.
    p.clock.BeginFrame(unscaledDeltaTime);
    p.modules.ForEach([](Module& m) { m.BeginFrame(); });
    p.input.BeginFrame();
    // Runs after the clock and input have moved on, so posted work sees this frame's values, and
    // before Start, so components it creates can start in this frame.
    p.posted.Run();

    // 2. Start.
    p.lists.RunStarts();

    // 3. Fixed steps with physics.
    RunFixedSteps();

    // 4. Update.
    p.lists.updates.Walk<&Component::Update>();

    // 5. Routines that are due.
    p.routines.RunDue(p.clock);

    // 6. LateUpdate.
    p.lists.lateUpdates.Walk<&Component::LateUpdate>();
    p.modules.ForEach([](Module& m) { m.AfterUpdate(); });

    // 7. Rendering, then end-of-frame routines.
    p.modules.ForEach([](Module& m) { m.Render(); });
    p.routines.RunEndOfFrame();

    // 8. Destruction.
    detail::World::FlushDestruction();
    p.modules.ForEach([](Module& m) { m.EndOfFrame(); });

    // 9. Scene changes, then quit.
    p.scenes.RunRequests();
    // A quit called earlier in the frame waits until here, so the steps in between still run and a
    // requested scene change comes first.
    if (p.application.quitCalled) {
        RunQuit();
    }
    p.clock.inFrame = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !m_parts->application.quitDone; ++i) {
        RunFrame();
    }
}

bool Engine::quitRequested() const {
    return m_parts->application.quitDone;
}

const EngineSettings& Engine::settings() const {
    return m_parts->settings;
}

// The module's type is not compared with the slot, and GetModule casts without a check, so the
// slot must be the module's own kSlot.
void Engine::InstallModule(ModuleSlot slot, std::unique_ptr<Module> module) {
    auto& p = *m_parts;
    KESTROVA_ASSERT(module, "installing a null module");
    // BeginFrame raises frame from 0 at the top of the first frame, so even that frame's callbacks
    // come too late to install.
    KESTROVA_ASSERT(p.clock.frame == 0, "modules are installed before the first frame");
    auto& place = p.modules.slots.at(static_cast<std::size_t>(slot));
    KESTROVA_ASSERT(!place, "a module slot was installed twice");
    place = std::move(module);
}

Module* Engine::FindModule(ModuleSlot slot) const {
    return m_parts->modules.slots.at(static_cast<std::size_t>(slot)).get();
}

Engine& Engine::Current() {
    Engine* engine = g_current.load();
    KESTROVA_ASSERT(engine, "no engine context exists");
    return *engine;
}

bool Engine::Exists() {
    return g_current.load() != nullptr;
}

}  // namespace engine
