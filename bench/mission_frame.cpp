// One headless frame of a mission with N hunted creatures: the creatures'
// AI (senses, decisions, movement over the terrain, bites), the player's
// animal (controller, character mover, attacks), a stand-in for the game's
// per-frame logic (a health bar reading each creature's health, a player
// health receiver, a mission loop steering the player), and the physics
// step with its trigger contacts, on a 512 × 512 m terrain of 257² samples.
//
// Creatures use the shipped profiles (content/data/creatures.json): grazers
// in herds of five, predators and large animals alone, spread over the map
// around the player. Each iteration is one whole engine frame (1/60 s; a
// fixed step in five frames out of six). Goal: 100 creatures under 1 ms a
// frame, cost growing linearly with the count; the summary prints µs per
// frame and per creature.
//
// BM_MissionFrame keeps the map (more creatures: a denser crowd, so every
// sense's overlap meets more neighbours); BM_MissionFrameSameCrowding grows
// the map with the count, keeping the crowding of 100 creatures on 512 m, so
// that what remains is the cost of a creature itself. The summary sets the
// cost of a creature at 3,000 beside its cost at 100 at that crowding (goal:
// within 1.2x, so the frame grows linearly).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_scenes.h"
#include "bench/bench_support.h"
#include "content/content_loader.h"
#include "content/embedded_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"
#include "packages/animal_controller/ai_control.h"
#include "packages/animal_controller/animal_controller.h"
#include "packages/animal_controller/attack_trigger.h"
#include "packages/creature_ai/combat_text.h"
#include "packages/creature_ai/creature_ai.h"
#include "packages/creature_ai/creature_layers.h"
#include "packages/creature_ai/player_damage_receiver.h"

namespace bench {

// The game's player health: takes the creatures' bites.
class PlayerHealthStandIn : public engine::ComponentOf<PlayerHealthStandIn>,
                            public creature_ai::PlayerDamageReceiver {
public:
    void DamagePlayer(int DamageAmount) override { taken += DamageAmount; }
    std::int64_t taken = 0;
};

// The game's health bar under each creature: reads its health every frame.
class HealthBarStandIn : public engine::ComponentOf<HealthBarStandIn> {
public:
    engine::Ref<creature_ai::CreatureAI> creature;
    float value = 0.0f;

protected:
    void Update() override { value = static_cast<float>(creature->CurrentHealth); }
};

// The mission loop: steers the player in wide curves and attacks now and then.
class MissionStandIn : public engine::ComponentOf<MissionStandIn> {
public:
    engine::Ref<animal_controller::AnimalController> player;

protected:
    void Update() override {
        const float t = engine::Time::time();
        player->SetVirtualStick({0.3f * std::sin(t * 0.2f), 0.6f});
        if (engine::Time::frameCount() % 40 == 0) {
            player->PressVirtualAttack();
        }
    }
};

}  // namespace bench

namespace {

constexpr std::size_t kHerd = 5;

const std::vector<creature_ai::CreatureProfile>& Profiles() {
    static const std::vector<creature_ai::CreatureProfile> profiles = [] {
        std::vector<creature_ai::CreatureProfile> read;
        const auto error = content::LoadCreatures(*content::EmbeddedText("creatures.json"),
                                                  "content/creatures.json", read);
        if (error) {
            bench_support::Fail(*error);
        }
        return read;
    }();
    return profiles;
}

engine::GameObject& Player(glm::vec3 at) {
    engine::GameObject& body = engine::GameObject::Create("Player");
    body.SetTag(creature_ai::kPlayerTag);
    body.SetLayer(creature_ai::kPlayerLayer);
    body.transform().SetPosition(at);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    body.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    body.AddComponent<engine::CharacterMover>();
    body.AddComponent<bench::PlayerHealthStandIn>();
    auto& aiControl = body.AddComponent<animal_controller::AiControl>();

    engine::GameObject& jaw = engine::GameObject::Create("Jaw");
    jaw.transform().SetParent(&body.transform(), false);
    jaw.transform().SetLocalPosition({0, 1, 1.2f});
    auto& volume = jaw.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.6f);
    jaw.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    auto& trigger = jaw.AddComponent<animal_controller::AttackTrigger>();
    trigger.DamageAmountMin = 10;
    trigger.DamageAmountMax = 14;
    trigger.AiControl = aiControl;
    body.AddComponent<animal_controller::AnimalController>();
    return body;
}

void Creature(const creature_ai::CreatureProfile& profile, glm::vec3 at) {
    engine::GameObject& body = engine::GameObject::Create(profile.kind);
    body.SetTag(creature_ai::kHuntedTag);
    body.SetLayer(creature_ai::kCreatureLayer);
    body.transform().SetPosition(at);
    auto& capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    body.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
    auto& ai = body.AddComponent<creature_ai::CreatureAI>();
    ai.Configure(profile);
    engine::GameObject& bar = engine::GameObject::Create("HealthBar");
    bar.transform().SetParent(&body.transform(), false);
    bar.AddComponent<bench::HealthBarStandIn>().creature = ai;
}

// The hilly terrain of the other benchmarks, `side` metres square.
std::shared_ptr<engine::TerrainData> Hills(float side) {
    if (side == 512.0f) {
        return bench_support::HillyTerrain();
    }
    engine::TerrainSettings settings;
    settings.seed = 5;
    settings.size = {side, 40.0f, side};
    settings.ridges = 0.3f;
    settings.layers = {{.name = "grass"}};
    auto data = std::make_shared<engine::TerrainData>();
    engine::GenerateTerrain(settings, *data);
    return data;
}

struct Mission {
    Mission(std::size_t creatures, float side) {
        engine::PhysicsModule::Install();
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.AddComponent<engine::Terrain>().terrainData = Hills(side);
        ground.AddComponent<engine::TerrainCollider>();
        engine::GameObject::Create("CombatText").AddComponent<creature_ai::CombatText>();
        engine::GameObject& player = Player({side / 2, 0, side / 2});
        engine::GameObject::Create("Mission").AddComponent<bench::MissionStandIn>().player =
            player.GetComponent<animal_controller::AnimalController>();

        // Kinds in turn, so every count has its share of each behaviour; a
        // grazer kind comes as a herd.
        const auto& profiles = Profiles();
        std::mt19937 random(9);
        std::uniform_real_distribution<float> spread(-6.0f, 6.0f);
        const auto places = bench_support::Scatter(creatures, 16.0f, side - 16.0f, 8);
        std::size_t made = 0;
        for (std::size_t i = 0; made < creatures; ++i) {
            const auto& profile = profiles[i % profiles.size()];
            const std::size_t group =
                profile.behaviour == creature_ai::Behaviour::Grazer ? kHerd : 1;
            const glm::vec3 centre = places[made];
            for (std::size_t k = 0; k < group && made < creatures; ++k, ++made) {
                Creature(profile, centre + glm::vec3(spread(random), 0, spread(random)));
            }
        }
        engine.RunFrames(120);  // every Start has run, herds and hunts are under way
    }
    engine::Engine engine;
};

void Run(benchmark::State& state, float side) {
    Mission mission(static_cast<std::size_t>(state.range(0)), side);
    for (auto _ : state) {
        mission.engine.RunFrame();
    }
    state.counters["creatures"] = static_cast<double>(state.range(0));
    state.counters["map_m"] = side;
}

void BM_MissionFrame(benchmark::State& state) {
    Run(state, 512.0f);
}

void BM_MissionFrameSameCrowding(benchmark::State& state) {
    Run(state, 512.0f * std::sqrt(static_cast<float>(state.range(0)) / 100.0f));
}

BENCHMARK(BM_MissionFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionFrameSameCrowding)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::printf(
                "\nsummary (goal: 100 creatures under 1000 us a frame, cost linear in the "
                "count)\n");
            for (const char* name : {"BM_MissionFrame", "BM_MissionFrameSameCrowding"}) {
                for (const char* count : {"10", "100", "1000", "3000"}) {
                    const auto* run = reporter.Find(std::string(name) + "/" + count);
                    if (run == nullptr) {
                        continue;
                    }
                    const double us =
                        run->GetAdjustedRealTime();  // the benchmark's unit: microseconds
                    std::printf("%-28s %5s creatures: %8.1f us a frame  %6.2f us a creature\n",
                                name, count, us, us / std::stod(count));
                }
            }
            const auto* hundred = reporter.Find("BM_MissionFrameSameCrowding/100");
            const auto* most = reporter.Find("BM_MissionFrameSameCrowding/3000");
            if (hundred != nullptr && most != nullptr) {
                std::printf(
                    "same crowding: a creature at 3000 costs %4.2fx a creature at 100 (goal: "
                    "within 1.2x)\n",
                    (most->GetAdjustedRealTime() / 3000.0) /
                        (hundred->GetAdjustedRealTime() / 100.0));
            }
        });
}
