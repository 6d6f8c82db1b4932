// The CPU cost of animating a herd each frame: every creature's gait, its
// feet put on the terrain by a two-bone solve, its head and tail, and its
// bone matrices, for 100 and 1,000 creatures of mixed kinds walking, trotting
// and galloping over hilly ground. Then the same herd as the game has it:
// objects with a renderer and an animator, one engine frame and the render
// module's frame on the null device, so the draw calls (one a kind) show too.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "bench/bench_scenes.h"
#include "bench/bench_support.h"
#include "content/animal_models.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/creature_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quadruped_motion.h"
#include "engine/render/render_module.h"
#include "engine/terrain/terrain.h"

namespace {

constexpr std::array<const char*, 6> kKinds = {"models/zebra",   "models/gazelle",
                                               "models/buffalo", "models/player_lion",
                                               "models/hyena",   "models/elephant"};
constexpr float kFrame = 1.0f / 60.0f;

float Hill(float x, float z) {
    return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + std::sin(x * 0.13f + z * 0.11f);
}

struct Walker {
    std::unique_ptr<engine::render::QuadrupedMotion> motion;
    glm::vec3 at{0.0f};
    float heading = 0.0f;
    float speed = 0.0f;
};

void BM_AnimateCreatures(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::shared_ptr<const engine::render::SkinnedModel>> models;
    for (const char* kind : kKinds) {
        models.push_back(content::BuildSkinnedModel(kind, false));
    }
    std::vector<Walker> herd(count);
    std::vector<glm::mat4> palettes;
    for (std::size_t i = 0; i < count; ++i) {
        Walker& w = herd[i];
        w.motion = std::make_unique<engine::render::QuadrupedMotion>(models[i % models.size()],
                                                                     static_cast<unsigned>(i));
        w.at = {static_cast<float>(i % 40) * 4.0f, 0.0f, static_cast<float>(i / 40) * 4.0f};
        w.heading = static_cast<float>(i) * 0.7f;
        // Standing, walking, trotting and galloping in turn.
        const std::array<float, 4> speeds = {0.0f, 1.4f, 3.5f, 9.0f};
        w.speed = speeds[i % speeds.size()];
    }
    engine::render::MotionInput input;
    input.dt = kFrame;
    input.ground = Hill;
    const auto step = [&] {
        palettes.clear();
        for (Walker& w : herd) {
            w.at += glm::vec3(std::sin(w.heading), 0.0f, std::cos(w.heading)) * (w.speed * kFrame);
            w.at.y = Hill(w.at.x, w.at.z);
            input.placement =
                glm::rotate(glm::translate(glm::mat4(1.0f), w.at), w.heading, glm::vec3(0, 1, 0));
            w.motion->Step(input);
            const auto palette = w.motion->palette();
            palettes.insert(palettes.end(), palette.begin(), palette.end());
        }
    };
    for (int i = 0; i < 30; ++i) {
        step();  // every gait blended in and every buffer grown
    }
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(palettes.data());
    }
    state.counters["creatures"] = static_cast<double>(count);
    state.counters["bones"] = static_cast<double>(palettes.size());
    state.counters["per_creature"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateCreatures)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Through the engine: the animators' late update and the render module's frame.
void BM_AnimatedHerdFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto module =
        std::make_unique<engine::render::RenderModule>(engine::render::CreateNullDevice());
    engine::render::RenderModule& render = *module;
    engine.InstallModule(engine::ModuleSlot::Render, std::move(module));
    render.SetSkinnedSource(content::BuildSkinnedModel);
    engine::Terrain& terrain =
        engine::GameObject::Create("Terrain").AddComponent<engine::Terrain>();
    terrain.terrainData = bench_support::HillyTerrain();
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& animal = engine::GameObject::Create("Animal");
        const glm::vec3 at{40.0f + static_cast<float>(i % 40) * 4.0f, 0.0f,
                           40.0f + static_cast<float>(i / 40) * 4.0f};
        animal.transform().SetPosition(at);
        animal.AddComponent<engine::render::MeshRenderer>().mesh =
            kKinds[static_cast<std::size_t>(i) % kKinds.size()];
        animal.AddComponent<engine::render::CreatureAnimator>();
        movers.push_back(&animal.transform());
    }
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.transform().SetPosition({100.0f, 60.0f, -20.0f});
    eye.transform().SetEulerAngles({35.0f, 0.0f, 0.0f});
    eye.AddComponent<engine::render::Camera>().farClipPlane = 2000.0f;
    const auto move = [&] {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            glm::vec3 p = movers[i]->position();
            p.z += (i % 3 == 0 ? 0.0f : 2.0f + static_cast<float>(i % 4)) * kFrame;
            movers[i]->SetPosition(p);
        }
    };
    for (int i = 0; i < 30; ++i) {
        move();
        engine.RunFrame();
    }
    for (auto _ : state) {
        move();
        engine.RunFrame();
        render.Render();
    }
    state.counters["creatures"] = static_cast<double>(count);
    state.counters["draw_calls"] = render.lastFrame().drawCalls;
    state.counters["instances"] = static_cast<double>(render.lastFrame().instances);
}
BENCHMARK(BM_AnimatedHerdFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
