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
        if (physicsStep) {
            physicsStep(settings.fixedDeltaTime);
        }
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

    // 7. Rendering, then end-of-frame routines.
    if (s.renderHook) {
        s.renderHook();
    }
    s.RunEndOfFrameRoutines();

    // 8. Destruction.
    s.FlushDestruction();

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

void Engine::SetPhysicsStep(std::function<void(float)> step) {
    m_state->physicsStep = std::move(step);
}

void Engine::SetRenderHook(std::function<void()> render) {
    m_state->renderHook = std::move(render);
}

void Engine::SendTriggerEnter(GameObject& receiver, Collider& other) {
    if (receiver.m_destroyed || !receiver.activeInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < receiver.m_components.size(); ++i) {
        Component* c = receiver.m_components[i].get();
        if (c->m_awoken && !c->m_destroyed) {
            c->OnTriggerEnter(other);
        }
    }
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
