// One fixed step of a busy hunt: 300 characters walking and turning over a
// 257² terrain with the character mover (kinematic capsules), and 50 trigger
// spheres among them whose contacts are delivered to a listener. Each
// iteration is one frame of exactly one fixed step: the characters'
// FixedUpdate moves, then the physics step with its trigger callbacks.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_scenes.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/terrain/terrain.h"

namespace bench {

// Walks forward, turning a little, every fixed step.
class Walker : public engine::ComponentOf<Walker> {
public:
    float turn = 0.0f;

protected:
    void FixedUpdate() override {
        GetComponent<engine::CharacterMover>()->Move(1.0f, turn, false, 0.02f);
    }
};

class Counter : public engine::ComponentOf<Counter>, public engine::TriggerListener {
public:
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
    void OnTriggerStay(engine::Collider&) override { ++contacts; }
    void OnTriggerExit(engine::Collider&) override { ++contacts; }
    std::int64_t contacts = 0;
};

}  // namespace bench

namespace {

void BM_FixedStep(benchmark::State& state) {
    const auto characters = static_cast<std::size_t>(state.range(0));
    const auto triggers = static_cast<std::size_t>(state.range(1));
    engine::Engine engine;
    engine::PhysicsModule::Install();
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.AddComponent<engine::Terrain>().terrainData = bench_support::HillyTerrain();
    ground.AddComponent<engine::TerrainCollider>();

    const auto starts = bench_support::Scatter(characters, 192.0f, 320.0f, 6);
    for (std::size_t i = 0; i < characters; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Character");
        object.transform().SetPosition(starts[i]);
        object.transform().SetEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        object.AddComponent<engine::CapsuleCollider>().SetCenter({0, 1, 0});
        object.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
        object.AddComponent<engine::CharacterMover>();
        object.AddComponent<bench::Walker>().turn = static_cast<float>(i % 7) / 7.0f - 0.4f;
    }
    std::vector<bench::Counter*> counters;
    const auto spots = bench_support::Scatter(triggers, 192.0f, 320.0f, 7);
    for (glm::vec3 spot : spots) {
        engine::GameObject& object = engine::GameObject::Create("Trigger");
        spot.y = ground.GetComponent<engine::Terrain>()->SampleHeight(spot) + 1.0f;
        object.transform().SetPosition(spot);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(3.0f);
        sphere.SetIsTrigger(true);
        counters.push_back(&object.AddComponent<bench::Counter>());
    }
    engine.RunFrame(0.02);  // every Start has run, the first contacts are made

    std::int64_t before = 0;
    for (const bench::Counter* c : counters) {
        before += c->contacts;
    }
    for (auto _ : state) {
        engine.RunFrame(0.02);
    }
    std::int64_t after = 0;
    for (const bench::Counter* c : counters) {
        after += c->contacts;
    }
    // Each iteration is one fixed step: the time column reads as µs per step.
    state.counters["trigger_callbacks_per_step"] =
        static_cast<double>(after - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_FixedStep)->Args({300, 50})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(argc, argv);
}
