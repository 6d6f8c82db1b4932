// Spawn nodes show and hide their group by the player's distance and go back to the pool empty.
#include "game/spawner/spawn_node.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/spawner/vorn_pool.h"

namespace {

using game::SpawnNode;

// Uses deactivation at 300 and despawning at 450, which split the distances into three zones.
class SpawnNodeTest : public testing::Test {
protected:
    // The pool is static and outlives a test. This body runs before the members are destroyed, so
    // the pool is emptied while the engine still exists.
    ~SpawnNodeTest() override { game::VornPool::Clear(); }

    // A node at the origin holding two members, the holder shown or not.
    SpawnNode& Node(bool shown, int members = 2) {
        engine::GameObject& node = engine::GameObject::Create("Vorn Spawn Node");
        engine::GameObject& holder = engine::GameObject::Create("Children Holder");
        holder.transform().SetParent(&node.transform());
        for (int i = 0; i < members; ++i) {
            engine::GameObject& member = engine::GameObject::Create("Zebra");
            member.transform().SetParent(&holder.transform());
            // Holder and members start in the same state, matching the way a node shows or hides
            // them together.
            member.SetActive(shown);
        }
        holder.SetActive(shown);
        SpawnNode& settings = node.AddComponent<SpawnNode>();
        settings.Player = engine::Ref<engine::GameObject>(player);
        settings.ChildrenHolder = engine::Ref<engine::GameObject>(holder);
        settings.deactivateDistance = 300;
        settings.despawnDistance = 450;
        return settings;
    }

    engine::Engine engine;
    // Has to stay below the engine: members are initialised in order of declaration, and creating
    // an object needs a running engine.
    engine::GameObject& player = engine::GameObject::Create("Player");
};

// At 250 the group is shown whatever it was before, and at 350 it is hidden. At 500, past the
// despawn distance, the check changes nothing: a shown group stays shown and a hidden one hidden.
TEST_F(SpawnNodeTest, MembersShowWithinTheDeactivateDistanceAndHideUpToTheDespawnDistance) {
    const struct {
        float distance;
        bool shownBefore, shownAfter;
    } cases[] = {{250, false, true},  {250, true, true}, {350, true, false},
                 {350, false, false}, {500, true, true}, {500, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.shownBefore ? " shown" : " hidden"));
        SpawnNode& node = Node(c.shownBefore);
        player.transform().SetPosition({0, 0, c.distance});
        // Called directly, without Initialize, so no repeating check interferes with the result.
        node.CheckNode();
        EXPECT_FLOAT_EQ(node.Distance, c.distance);
        EXPECT_EQ(node.CurrentChildren, 2);
        EXPECT_EQ(node.ChildrenHolder->activeSelf(), c.shownAfter);
        for (engine::Transform* member : node.ChildrenHolder->transform().children()) {
            EXPECT_EQ(member->gameObject().activeSelf(), c.shownAfter);
        }
        // Takes the holder and members along as children; the frame completes the destruction
        // before the next case builds its node.
        engine::Destroy(node.gameObject());
        engine.RunFrame();
    }
}

// Runs the check through its timer on a pooled node, then directly on an ordinary one. Both have
// no members, but one is parked and the other destroyed.
TEST_F(SpawnNodeTest, TheRepeatingCheckReturnsAnEmptyNodeToThePool) {
    const engine::GameObject& prefab = engine::Templates::Create("Vorn Spawn Node");
    engine::GameObject& pooled = game::VornPool::Spawn(prefab, {}, glm::quat(1, 0, 0, 0));
    engine::GameObject& holder = engine::GameObject::Create("Children Holder");
    holder.transform().SetParent(&pooled.transform());
    SpawnNode& node = pooled.AddComponent<SpawnNode>();
    node.Player = engine::Ref<engine::GameObject>(player);
    node.ChildrenHolder = engine::Ref<engine::GameObject>(holder);
    // Decides what happens to an empty node: with it the node goes back to the pool, while the
    // plain node below, which leaves it unset, is destroyed.
    node.UsingObjectPooling = true;
    node.UpdateFrequency = 0.5f;
    node.Initialize();
    engine.RunFrames(20);  // 0.33 s: not checked yet
    EXPECT_TRUE(pooled.activeSelf());
    // Forty frames in total are about 0.67 seconds, past the 0.5 second interval, so the first
    // check has run.
    engine.RunFrames(20);
    EXPECT_FALSE(pooled.activeSelf());
    EXPECT_EQ(game::VornPool::PoolOf(prefab)->inactive.size(), 1u);

    // Zero members leave a holder without children, which alone makes the check discard the node
    // although the player is near.
    SpawnNode& plain = Node(true, 0);
    plain.CheckNode();
    EXPECT_TRUE(plain.gameObject().scheduledForDestruction());
}

}  // namespace
