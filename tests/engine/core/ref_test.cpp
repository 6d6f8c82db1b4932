// Refs: liveness across deferred destruction, identity, casts, loud misuse.
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

using testing::Probe;

// Destroy only marks the object; the end of the frame frees it. Refs to the object and to its
// component, whatever type they are held as, must turn false together.
TEST(Ref, ReadsAliveUntilTheEndOfTheFrameThenFalse) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    Ref<Probe> probe = g.AddComponent<Probe>();
    Ref<GameObject> object = g;
    Ref<Component> asComponent = probe;  // upcast shares the identity
    EXPECT_TRUE(probe && object && asComponent);
    EXPECT_EQ(asComponent, probe);

    Destroy(g);
    EXPECT_TRUE(object);  // still alive this frame
    EXPECT_TRUE(object->scheduledForDestruction());
    engine.RunFrame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asComponent);
    // Asking for the pointer of a dead Ref gives null, whereas dereferencing it aborts.
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_EQ(probe, Ref<Probe>());  // a destroyed object counts as none
}

TEST(Ref, IdentityAndCasts) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    Probe& first = g.AddComponent<Probe>();
    Probe& second = g.AddComponent<Probe>();
    Ref<Component> a = first;
    EXPECT_EQ(a, Ref<Probe>(first));
    EXPECT_FALSE(a == Ref<Probe>(second));
    EXPECT_EQ(RefCast<Probe>(a).get(), &first);
    // The cast looks at the component itself. It does not search the object for its transform, so
    // a Probe gives an empty Ref.
    EXPECT_FALSE(RefCast<Transform>(a));
    // Two components of the same type on one object are still told apart by their IDs.
    EXPECT_NE(first.GetInstanceID(), second.GetInstanceID());
    EXPECT_EQ(first.name(), "g");  // a component is named after its object
}

TEST(RefDeathTest, DereferencingADeadRefAborts) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    Ref<Probe> probe = g.AddComponent<Probe>();
    Destroy(g);
    engine.RunFrame();
    // The statement runs in a child process, so the abort does not end the test and the next check
    // can follow.
    EXPECT_DEATH(probe->updates++, "dereferenced a Ref whose object is destroyed or none");
    EXPECT_DEATH(*Ref<GameObject>(), "dereferenced a Ref");
}

}  // namespace
}  // namespace engine
