// One fixed step of a busy hunt: 300 characters walking and turning over a
// 257² terrain with the character mover (kinematic capsules), and 50 trigger
// spheres among them whose contacts are delivered to a listener. Each
// iteration is one frame of exactly one fixed step: the characters'
// FixedUpdate moves, then the physics step with its trigger callbacks.
//
// BM_CapsulesVsBullet/N sets N such walkers (no triggers) beside the same
// world made on Bullet directly: the same heightfield and capsules, the same
// pair filter, each capsule turned, moved and put on the ground by a bilinear
// sample of the same heights, then one step. Both run in every iteration, so
// the ratio is what the engine adds to Bullet (goal: at most 1.5x).

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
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

// The walkers' world on Bullet alone.
class BulletWalkers {
public:
    BulletWalkers(const engine::TerrainData& data, const std::vector<glm::vec3>& starts,
                  const std::vector<float>& turns)
        : m_resolution(data.heightmapResolution()), m_size(data.size()), m_turns(turns) {
        world.getPairCache()->setOverlapFilterCallback(&m_filter);
        m_heights.resize(data.heights().size());
        std::transform(data.heights().begin(), data.heights().end(), m_heights.begin(),
                       [&](float h) { return h * m_size.y; });
        const auto [low, high] = std::minmax_element(m_heights.begin(), m_heights.end());
        m_field = std::make_unique<btHeightfieldTerrainShape>(
            m_resolution, m_resolution, m_heights.data(), *low, *high, 1, false);
        m_field->setLocalScaling(btVector3(m_size.x / static_cast<float>(m_resolution - 1), 1.0f,
                                           m_size.z / static_cast<float>(m_resolution - 1)));
        m_ground.setCollisionShape(m_field.get());
        btTransform centre;
        centre.setIdentity();
        centre.setOrigin(btVector3(m_size.x * 0.5f, (*low + *high) * 0.5f, m_size.z * 0.5f));
        m_ground.setWorldTransform(centre);
        m_ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(&m_ground);
        m_capsule = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            Walker walker;
            walker.position = starts[i];
            walker.position.y = Height(walker.position);
            walker.yaw = glm::radians(static_cast<float>(i * 37 % 360));
            walker.object = std::make_unique<btCollisionObject>();
            walker.object->setCollisionShape(m_capsule.get());
            walker.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            walker.object->setActivationState(DISABLE_DEACTIVATION);
            Place(walker);
            world.addCollisionObject(walker.object.get());
            m_walkers.push_back(std::move(walker));
        }
    }
    ~BulletWalkers() {
        for (Walker& walker : m_walkers) {
            world.removeCollisionObject(walker.object.get());
        }
        world.removeCollisionObject(&m_ground);
    }

    void Step(float dt) {
        for (std::size_t i = 0; i < m_walkers.size(); ++i) {
            Walker& walker = m_walkers[i];
            walker.yaw += glm::radians(m_turns[i] * 180.0f * dt);
            const glm::vec3 heading(std::sin(walker.yaw), 0.0f, std::cos(walker.yaw));
            glm::vec3 next = walker.position + heading * (2.0f * dt);
            next.x = std::clamp(next.x, 0.5f, m_size.x - 0.5f);
            next.z = std::clamp(next.z, 0.5f, m_size.z - 0.5f);
            next.y = Height(next);
            walker.position = next;
            Place(walker);
        }
        world.stepSimulation(dt, 0, dt);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

private:
    struct Walker {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        std::unique_ptr<btCollisionObject> object;
    };
    // The engine's rule: kinematic and static colliders meet only through a trigger.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            const auto* first = static_cast<const btCollisionObject*>(a->m_clientObject);
            const auto* second = static_cast<const btCollisionObject*>(b->m_clientObject);
            return !first->isStaticOrKinematicObject() || !second->isStaticOrKinematicObject();
        }
    };

    float Height(glm::vec3 p) const {
        const float cells = static_cast<float>(m_resolution - 1);
        const float gx = std::clamp(p.x / m_size.x, 0.0f, 1.0f) * cells;
        const float gz = std::clamp(p.z / m_size.z, 0.0f, 1.0f) * cells;
        const int x = std::min(static_cast<int>(gx), m_resolution - 2);
        const int z = std::min(static_cast<int>(gz), m_resolution - 2);
        const float fx = gx - static_cast<float>(x);
        const float fz = gz - static_cast<float>(z);
        const float* row0 = &m_heights[static_cast<std::size_t>(z) * m_resolution + x];
        const float* row1 = row0 + m_resolution;
        const float near = row0[0] + (row0[1] - row0[0]) * fx;
        const float far = row1[0] + (row1[1] - row1[0]) * fx;
        return near + (far - near) * fz;
    }
    void Place(Walker& walker) {
        btTransform placement;
        placement.setRotation(btQuaternion(btVector3(0, 1, 0), walker.yaw));
        placement.setOrigin(
            btVector3(walker.position.x, walker.position.y + 1.0f, walker.position.z));
        walker.object->setWorldTransform(placement);
    }

    int m_resolution;
    glm::vec3 m_size;
    std::vector<float> m_turns;
    std::vector<float> m_heights;
    Filter m_filter;
    std::unique_ptr<btHeightfieldTerrainShape> m_field;
    btCollisionObject m_ground;
    std::unique_ptr<btCapsuleShape> m_capsule;
    std::vector<Walker> m_walkers;
};

void BM_CapsulesVsBullet(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto terrain = bench_support::HillyTerrain();
    const auto starts = bench_support::Scatter(count, 64.0f, 448.0f, 6);
    std::vector<float> turns(count);
    for (std::size_t i = 0; i < count; ++i) {
        turns[i] = static_cast<float>(i % 7) / 7.0f - 0.4f;
    }

    engine::Engine engine;
    engine::PhysicsModule::Install();
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.AddComponent<engine::Terrain>().terrainData = terrain;
    ground.AddComponent<engine::TerrainCollider>();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Character");
        object.transform().SetPosition(starts[i]);
        object.transform().SetEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        object.AddComponent<engine::CapsuleCollider>().SetCenter({0, 1, 0});
        object.AddComponent<engine::Rigidbody>().SetBodyType(engine::BodyType::Kinematic);
        object.AddComponent<engine::CharacterMover>();
        object.AddComponent<bench::Walker>().turn = turns[i];
    }
    engine.RunFrame(0.02);
    BulletWalkers bullet(*terrain, starts, turns);
    bullet.Step(0.02f);

    const auto times = bench_support::TimePaired(
        state, [&] { engine.RunFrame(0.02); }, [&] { bullet.Step(0.02f); });
    times.Report(state, "engine", "bullet");
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
}

BENCHMARK(BM_FixedStep)->Args({300, 50})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapsulesVsBullet)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            std::printf("\nsummary (goal: a step within 1.5x of Bullet called directly)\n");
            for (const char* count : {"10", "100", "1000"}) {
                const auto* run =
                    reporter.Find(std::string("BM_CapsulesVsBullet/") + count + "/manual_time");
                if (run == nullptr) {
                    continue;
                }
                auto counters = run->counters;
                std::printf("%5s capsules: engine %9.1f us  bullet %9.1f us  ratio %4.2fx\n", count,
                            counters["engine_ns"] / 1000.0, counters["bullet_ns"] / 1000.0,
                            counters["ratio"].value);
            }
        });
}
