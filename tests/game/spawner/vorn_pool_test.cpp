// The object pool: names of new instances, the order of reuse, destroyed and foreign objects.
#include "game/spawner/vorn_pool.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace {

using game::VornPool;

class VornPoolTest : public testing::Test {
protected:
    // Pools are static, so parked instances and running numbers would otherwise carry over into
    // the next test.
    ~VornPoolTest() override { VornPool::Clear(); }
    engine::Engine engine;
    // A template rather than a scene object; the pool is looked up by it, so it must stay the same
    // object throughout a test.
    engine::GameObject& zebra = engine::Templates::Create("Zebra");
};

// Parked instances are kept as a stack. They go in as second, first, third and come out as third,
// first, second. The numbers count instances ever made, so with the stack empty the next one is 4.
TEST_F(VornPoolTest, NewInstancesAreNumberedAndTheLastParkedIsReusedFirst) {
    engine::GameObject& first = VornPool::Spawn(zebra, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    engine::GameObject& second = VornPool::Spawn(zebra, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject& third = VornPool::Spawn(zebra, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(first.name(), "Zebra (1)");
    EXPECT_EQ(second.name(), "Zebra (2)");
    EXPECT_EQ(first.transform().position(), glm::vec3(1, 2, 3));

    VornPool::Despawn(second);
    VornPool::Despawn(first);
    VornPool::Despawn(third);
    EXPECT_FALSE(third.activeSelf());
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    // A reused instance takes its position from this call, so nothing is left of where it was
    // parked.
    EXPECT_EQ(&VornPool::Spawn(zebra, {5, 0, 5}, turned), &third);
    EXPECT_TRUE(third.activeSelf());
    EXPECT_EQ(third.transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(&VornPool::Spawn(zebra, {}, turned), &first);
    EXPECT_EQ(&VornPool::Spawn(zebra, {}, turned), &second);
    EXPECT_EQ(VornPool::Spawn(zebra, {}, turned).name(), "Zebra (4)");
}

// The destroyed instance lies on top of the stack, so the pool meets it first, drops it and
// returns the one below.
TEST_F(VornPoolTest, AParkedInstanceDestroyedMeanwhileIsSkipped) {
    engine::GameObject& kept = VornPool::Spawn(zebra, {}, glm::quat(1, 0, 0, 0));
    engine::GameObject& lost = VornPool::Spawn(zebra, {}, glm::quat(1, 0, 0, 0));
    VornPool::Despawn(kept);
    VornPool::Despawn(lost);
    engine::Destroy(lost);
    // The frame completes the destruction, which the pool isn't told about.
    engine.RunFrame();
    EXPECT_EQ(&VornPool::Spawn(zebra, {}, glm::quat(1, 0, 0, 0)), &kept);
    // The number 2 of the lost instance isn't given out again.
    EXPECT_EQ(VornPool::Spawn(zebra, {}, glm::quat(1, 0, 0, 0)).name(), "Zebra (3)");
}

TEST_F(VornPoolTest, PreloadParksInstancesAndForeignObjectsAreDestroyed) {
    VornPool::Preload(&zebra, 2);
    ASSERT_NE(VornPool::PoolOf(zebra), nullptr);
    EXPECT_EQ(VornPool::PoolOf(zebra)->inactive.size(), 2u);
    // Preloading takes numbers 1 and 2 as if the instances had been spawned, so the next new one
    // would be 3.
    EXPECT_EQ(VornPool::PoolOf(zebra)->nextId, 3);

    engine::LogCapture log;
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    VornPool::Despawn(stray);
    EXPECT_TRUE(log.Contains("Object 'Stray' wasn't spawned from a pool. Destroying it instead."));
    // Destruction takes effect with the frame, so the object is looked for afterwards.
    engine.RunFrame();
    EXPECT_FALSE(engine::GameObject::Find("Stray"));

    // After the pools are cleared their instances count as foreign.
    engine::GameObject& pooled = VornPool::Spawn(zebra, {}, glm::quat(1, 0, 0, 0));
    VornPool::Clear();
    VornPool::Despawn(pooled);
    EXPECT_TRUE(pooled.scheduledForDestruction());
    // Despawning an unknown object must not create a pool for it.
    EXPECT_EQ(VornPool::poolCount(), 0u);
}

}  // namespace
