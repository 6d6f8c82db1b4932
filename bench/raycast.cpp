// A ray cast against a 257² terrain and 500 capsules standing on it: our
// Physics::Raycast beside the same closest-hit query made on a Bullet world
// of the same shapes built directly. The capsules stand in a 128 m square in
// the middle and the rays fall, slightly slanted, over that square, so most
// rays pass near capsules before they reach the ground.
//
// BM_OursVsBullet alternates one batch of our rays and one batch of Bullet's
// in each iteration, so both see the same machine load; the summary gives the
// ratio (goal: ours within 1.2x).

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/bench_scenes.h"
#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/terrain_collider.h"
#include "engine/terrain/terrain.h"

namespace {

// Builds one terrain with capsules in two physics worlds and sends the same prepared rays through
// both. The scene's constructor fills the engine's world first, then the rays, then the Bullet
// world from the same height data and capsule positions. Two benchmarks time each side alone, one
// ray per iteration; the third times them in pairs and reports an error if their hit totals
// differ. The summary printed at the end reads the counters of that paired run.
constexpr std::size_t kCapsules = 500;
constexpr std::size_t kRays = 1024;
// Long enough to pass through the whole height range: the most slanted ray, (0.3, -1, 0.3) before
// normalizing, still drops about 184 m, from y = 60 to about -124.
constexpr float kRayLength = 200.0f;

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// The same scene twice: once through the engine, once as a plain Bullet world.
struct Scene {
    // The loop changes its own copy of each point, so feet keeps its original heights and
    // BuildBullet works out the ground height again from the terrain data.
    Scene() {
        engine::PhysicsModule::Install();
        const auto data = bench_support::HillyTerrain();
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        engine::Terrain& terrain = ground.AddComponent<engine::Terrain>();
        terrain.terrainData = data;
        ground.AddComponent<engine::TerrainCollider>();

        const auto feet = bench_support::Scatter(kCapsules, 192.0f, 320.0f, 3);
        for (glm::vec3 p : feet) {
            p.y = terrain.SampleHeight(p);
            engine::GameObject& object = engine::GameObject::Create("Creature");
            object.transform().SetPosition(p);
            object.AddComponent<engine::CapsuleCollider>().SetCenter({0, 1, 0});
        }
        const auto starts = bench_support::Scatter(kRays, 192.0f, 320.0f, 4);
        const auto slants = bench_support::Scatter(kRays, -0.3f, 0.3f, 5);
        for (std::size_t i = 0; i < kRays; ++i) {
            // Directions are normalized because Bullet() multiplies them by kRayLength to find the
            // end point; otherwise the two sides would cast rays of different lengths.
            rays.push_back({{starts[i].x, 60.0f, starts[i].z},
                            glm::normalize(glm::vec3(slants[i].x, -1.0f, slants[i].z))});
        }
        BuildBullet(*data, feet);
    }

    // The objects are destroyed before the Bullet world, which is declared earlier, and that
    // world's destructor still visits whatever is registered in it. Taking them out first keeps it
    // from touching freed objects.
    ~Scene() {
        for (auto& object : objects) {
            bullet.removeCollisionObject(object.get());
        }
    }

    void BuildBullet(const engine::TerrainData& data, const std::vector<glm::vec3>& feet) {
        const int n = data.heightmapResolution();
        const glm::vec3 size = data.size();
        // Heights are stored as fractions of the terrain's height, so they are turned into metres
        // here and the shape's vertical scale stays 1. The vector must be full before the shape is
        // made and must not grow afterwards, since Bullet keeps the pointer instead of copying the
        // samples.
        for (float h : data.heights()) {
            heights.push_back(h * size.y);
        }
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, heights.data(), *low, *high,
                                                                 1, false);
        // There is one gap fewer than samples: 257 samples over 512 m lie 2 m apart.
        field->setLocalScaling(btVector3(size.x / (n - 1), 1.0f, size.z / (n - 1)));
        // Bullet centres a heightfield on the middle of its extents, including the height range,
        // so the object is moved by half of each. With heights from 4 to 30 m it would sit at y =
        // 17.
        Add(field.get(), {size.x * 0.5f, (*low + *high) * 0.5f, size.z * 0.5f});
        shapes.push_back(std::move(field));
        // Bullet's capsule height leaves out the round ends, so this one is 1 + 2 × 0.5 = 2 m
        // tall. Its centre goes 1 m above the ground, matching the engine collider's centre, and
        // all the capsule objects share this one shape.
        capsule = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
        for (glm::vec3 p : feet) {
            Add(capsule.get(),
                {p.x, data.GetInterpolatedHeight(p.x / size.x, p.z / size.z) + 1.0f, p.z});
        }
    }

    // The transform is set before the object joins the world, because Bullet computes its
    // broadphase bounds on joining. The world keeps only a raw pointer; the objects vector owns
    // the object, whose address stays the same when the vector grows.
    void Add(btCollisionShape* shape, glm::vec3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        btTransform placement;
        placement.setIdentity();
        placement.setOrigin(btVector3(at.x, at.y, at.z));
        object->setWorldTransform(placement);
        bullet.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    bool Ours(const Ray& ray) const {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength);
    }

    bool Bullet(const Ray& ray) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const glm::vec3 end = ray.origin + ray.direction * kRayLength;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        bullet.rayTest(from, to, closest);
        return closest.hasHit();
    }

    // Order matters in these members: the engine must exist before the constructor body uses it,
    // and the Bullet world takes the addresses of the three members before it. The heights outlive
    // the shape that points into them, and the shapes outlive the objects that use them.
    engine::Engine engine;
    std::vector<Ray> rays;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld bullet{&dispatcher, &broadphase, &configuration};
    std::vector<float> heights;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionShape> capsule;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

void BM_RaycastOurs(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps round, so iteration 1024 casts ray 0 again and the run covers the whole
        // set evenly, however long it lasts.
        benchmark::DoNotOptimize(scene.Ours(scene.rays[i++ % kRays]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RaycastBullet(benchmark::State& state) {
    Scene scene;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.Bullet(scene.rays[i++ % kRays]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OursVsBullet(benchmark::State& state) {
    Scene scene;
    int hitsOurs = 0, hitsBullet = 0;
    const auto times = bench_support::TimePaired(
        state,
        [&] {
            for (const Ray& ray : scene.rays) {
                // Each hit adds 1 to a running total, which also keeps the casts from being
                // optimized away.
                hitsOurs += scene.Ours(ray);
            }
        },
        [&] {
            for (const Ray& ray : scene.rays) {
                hitsBullet += scene.Bullet(ray);
            }
        });
    times.Report(state, "ours", "bullet", kRays);
    state.counters["ratio"] = bench_support::Ratio(times.first, times.second);
    // The share of rays that hit anything: 10 iterations cast 10,240 rays, so 5,120 hits would
    // give 0.5.
    state.counters["hit_share"] = hitsOurs / (static_cast<double>(state.iterations()) * kRays);
    // A timing ratio means little if the two worlds hold different scenes, so unequal totals turn
    // the run into an error.
    if (hitsOurs != hitsBullet) {
        state.SkipWithError("the two worlds disagree on which rays hit");
    }
}

BENCHMARK(BM_RaycastOurs);
BENCHMARK(BM_RaycastBullet);
BENCHMARK(BM_OursVsBullet)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunBenchmarks(
        argc, argv, [](const bench_support::SummaryReporter& reporter) {
            // Manual timing adds the suffix to the benchmark's name. If a filter left this run
            // out, there is no summary.
            if (const auto* run = reporter.Find("BM_OursVsBullet/manual_time")) {
                // The counters are copied because the run is const and the map's operator[] needs
                // a map it can change.
                auto counters = run->counters;
                std::printf(
                    "\nsummary (goal: ours within 1.2x Bullet's own query)\n"
                    "ray against terrain and %zu capsules: ours %.0f ns, Bullet %.0f ns, "
                    "ratio %.2fx\n",
                    kCapsules, counters["ours_ns"].value, counters["bullet_ns"].value,
                    counters["ratio"].value);
            }
        });
}
