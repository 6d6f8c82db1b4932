#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/engine_local.h"

namespace engine {
namespace {

std::atomic<Engine*> g_current{nullptr};

// Fixed steps compare accumulated clocks; this absorbs their rounding.
constexpr double kClockSlack = 1e-9;

}  // namespace

namespace detail {

EngineState::EngineState(EngineSettings s) : settings(std::move(s)), random(settings.seed) {}

EngineState& State() {
    return Engine::Current().state();
}

void EngineState::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex);
        work.swap(posted);
    }
    for (auto& w : work) {
        w();
    }
}

void EngineState::RunStarts() {
    // Components that become ready while this step runs start in it too.
    auto& items = starts.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        Component* c = items[i];
        if (!c) {
            continue;
        }
        starts.Remove(*c);
        // A component destroyed before its first frame never starts.
        if (c->m_started || !c->m_live || c->m_destroyScheduled ||
            c->m_gameObject->scheduledForDestruction()) {
            continue;
        }
        c->m_started = true;
        JoinUpdateLists(*c);
        c->Start();
    }
    starts.Compact();
}

void EngineState::RunFixedSteps() {
    const double step = settings.fixedDeltaTime;
    while (fixedTime + step <= time + kClockSlack) {
        fixedTime += step;
        inFixedStep = true;
        fixedUpdates.Walk<&Component::FixedUpdate>();
        ForEachModule([&](Module& m) { m.FixedStep(settings.fixedDeltaTime); });
        inFixedStep = false;
    }
}

void EngineState::RunQuit() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* g = objects[i].get();
        if (!g || g->m_destroyed || !g->activeInHierarchy()) {
            continue;
        }
        for (std::size_t k = 0; k < g->m_components.size(); ++k) {
            Component* c = g->m_components[k].get();
            if (c->m_awoken && !c->m_destroyed) {
                c->OnApplicationQuit();
            }
        }
    }
    ForEachModule([](Module& m) { m.Quit(); });
    quitDone = true;
}

}  // namespace detail

Engine::Engine(EngineSettings settings) {
    KESTROVA_ASSERT(settings.fixedDeltaTime > 0 && settings.frameDeltaTime >= 0 &&
                        settings.asyncLoadFrames >= 1,
                    "engine settings out of range");
    // The state exists before other threads can reach it through MainThread::Post.
    m_state = std::make_unique<detail::EngineState>(std::move(settings));
    Engine* expected = nullptr;
    KESTROVA_ASSERT(g_current.compare_exchange_strong(expected, this),
                    "a second engine context was created while one exists");
}

Engine::~Engine() {
    // Like the end of a run: every scene and kept object goes, with its
    // callbacks, and its routines with it; templates last, without any.
    m_state->DestroyAllObjects(true);
    m_state->objects.clear();
    for (auto m = m_state->modules.rbegin(); m != m_state->modules.rend(); ++m) {
        m->reset();
    }
    g_current.store(nullptr);
}

void Engine::RunFrame() {
    RunFrame(m_state->settings.frameDeltaTime);
}

void Engine::RunFrame(double unscaledDeltaTime) {
    auto& s = *m_state;
    if (s.quitDone) {
        return;
    }
    KESTROVA_ASSERT(!s.inFrame, "RunFrame was called from inside a frame");
    KESTROVA_ASSERT(unscaledDeltaTime >= 0, "a frame cannot last a negative time");
    s.inFrame = true;

    // 1. Time, input, work handed over by other threads.
    ++s.frame;
    s.unscaledDeltaTime = static_cast<float>(unscaledDeltaTime);
    s.unscaledTime += unscaledDeltaTime;
    const double gameDelta =
        std::min(unscaledDeltaTime, static_cast<double>(s.settings.maximumDeltaTime)) * s.timeScale;
    s.deltaTime = static_cast<float>(gameDelta);
    s.time += gameDelta;
    s.ForEachModule([](Module& m) { m.BeginFrame(); });
    s.input.BeginFrame();
    s.RunPosted();

    // 2. Start.
    s.RunStarts();

    // 3. Fixed steps with physics.
    s.RunFixedSteps();

    // 4. Update.
    s.updates.Walk<&Component::Update>();

    // 5. Routines that are due.
    s.RunDueRoutines();

    // 6. LateUpdate.
    s.lateUpdates.Walk<&Component::LateUpdate>();
    s.ForEachModule([](Module& m) { m.AfterUpdate(); });

    // 7. Rendering, then end-of-frame routines.
    s.ForEachModule([](Module& m) { m.Render(); });
    s.RunEndOfFrameRoutines();

    // 8. Destruction.
    s.FlushDestruction();
    s.ForEachModule([](Module& m) { m.EndOfFrame(); });

    // 9. Scene changes, then quit.
    s.RunSceneRequests();
    if (s.quitCalled) {
        s.RunQuit();
    }
    s.inFrame = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !m_state->quitDone; ++i) {
        RunFrame();
    }
}

bool Engine::quitRequested() const {
    return m_state->quitDone;
}

const EngineSettings& Engine::settings() const {
    return m_state->settings;
}

void Engine::InstallModule(ModuleSlot slot, std::unique_ptr<Module> module) {
    auto& s = *m_state;
    KESTROVA_ASSERT(module, "installing a null module");
    KESTROVA_ASSERT(s.frame == 0, "modules are installed before the first frame");
    auto& place = s.modules.at(static_cast<std::size_t>(slot));
    KESTROVA_ASSERT(!place, "a module slot was installed twice");
    place = std::move(module);
}

Module* Engine::FindModule(ModuleSlot slot) const {
    return m_state->modules.at(static_cast<std::size_t>(slot)).get();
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
