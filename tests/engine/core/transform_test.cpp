/*
 * Builds small object trees and checks where transforms end up after moves and reparenting, how
 * lookups walk the tree, and which links are refused. Expected placements come from hand-computed
 * numbers or from a matrix rebuilt from local values, so a stale cached matrix shows up as a
 * difference. Objects are reached by references that the engine hands out, so each test makes its
 * Engine first.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

// Compares each component with a tolerance of 1e-4, because turning and scaling leave rounding
// errors that an exact comparison would reject.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    // A quarter turn about y takes local +z to world +x and local +x to world -z. Both expected
    // placements below follow from this.
    parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.transform().SetLocalScale({2, 2, 2});

    struct Case {
        bool stays;
        glm::vec3 world, local;
    };
    // Staying in the world: (1, 2, 3) less the parent's position is (-9, 2, 3), turned back (-3,
    // 2, -9), halved (-1.5, 1, -4.5). Keeping local values: (1, 2, 3) doubled is (2, 4, 6), turned
    // (6, 4, -2), moved (16, 4, -2).
    for (const Case& c :
         {Case{true, {1, 2, 3}, {-1.5f, 1, -4.5f}}, Case{false, {16, 4, -2}, {1, 2, 3}}}) {
        GameObject& child = GameObject::Create("child");
        child.transform().SetPosition({1, 2, 3});
        child.transform().SetParent(&parent.transform(), c.stays);
        EXPECT_TRUE(Near(child.transform().position(), c.world)) << c.stays;
        EXPECT_TRUE(Near(child.transform().localPosition(), c.local)) << c.stays;
        // Without the second argument the world placement is kept, so leaving the parent must not
        // move the child in either case.
        child.transform().SetParent(nullptr);
        EXPECT_TRUE(Near(child.transform().position(), c.world)) << c.stays;
    }
    EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
}

// The world matrix from the local values up the parent chain, computed afresh.
glm::mat4 WorldFromScratch(const Transform& t) {
    // The matrices apply from right to left: scale first, then turn, then move. Another order
    // would let the scale stretch the position or the turn swing it.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? WorldFromScratch(*t.parent()) * local : local;
}

// Fills the caches, makes one change, then compares the leaf's cached answers with
// WorldFromScratch. The leaf's own local values stay the same in each case, so a cache renewed
// just on local writes would fail.
TEST(Transform, CachedWorldPlacementFollowsEveryChangeAbove) {
    using Change =
        std::function<void(Transform & root, Transform & mid, Transform & leaf, Transform & other)>;
    const struct {
        // Also read by the sibling check below: a case that moves the root has to have a name
        // starting with "root", and no other case may.
        const char* what;
        Change change;
    } cases[] = {
        {"root moved",
         [](Transform& root, Transform&, Transform&, Transform&) {
             root.SetLocalPosition({0, 5, 0});
         }},
        {"root moved twice, unread between",
         [](Transform& root, Transform&, Transform&, Transform&) {
             root.SetPosition({1, 1, 1});
             // The second write finds the caches already stale from the first, and its position
             // must still be the one that counts.
             root.SetPosition({-3, 0, 2});
         }},
        {"middle turned",
         [](Transform&, Transform& mid, Transform&, Transform&) {
             mid.SetEulerAngles({0, 45, 30});
         }},
        {"middle scaled",
         [](Transform&, Transform& mid, Transform&, Transform&) {
             mid.SetLocalScale({1, 3, 0.5f});
         }},
        {"middle under another parent, local kept",
         [](Transform&, Transform& mid, Transform&, Transform& other) {
             mid.SetParent(&other, false);
         }},
        {"leaf under another parent, local kept",
         [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, false);
         }},
        {"leaf made a root, local kept", [](Transform&, Transform&, Transform& leaf,
                                            Transform&) { leaf.SetParent(nullptr, false); }},
    };
    for (const auto& c : cases) {
        Engine engine;
        Transform& root = GameObject::Create("root").transform();
        Transform& mid = GameObject::Create("mid").transform();
        Transform& leaf = GameObject::Create("leaf").transform();
        Transform& sibling = GameObject::Create("sibling").transform();
        Transform& other = GameObject::Create("other").transform();
        // The links are made while all objects stand at the origin, so keeping the world placement
        // gives plain local values. After the setup the leaf is at (12, 0, 0): its 2 m along z are
        // turned to x and added to the root's 10.
        mid.SetParent(&root);
        leaf.SetParent(&mid);
        sibling.SetParent(&root);
        root.SetPosition({10, 0, 0});
        mid.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        leaf.SetLocalPosition({0, 0, 2});
        other.SetLocalScale({2, 2, 2});
        other.SetLocalPosition({0, -1, 0});

        (void)leaf.InverseTransformPoint({});  // the caches are fresh before the change
        // The counts are taken after the setup and the read above, so whatever they gain later
        // comes from the change under test.
        const std::uint64_t leafCount = leaf.worldChangeCount();
        const std::uint64_t siblingCount = sibling.worldChangeCount();
        EXPECT_EQ(leaf.worldChangeCount(), leafCount) << "reading changes nothing";
        c.change(root, mid, leaf, other);

        const glm::mat4 expected = WorldFromScratch(leaf);
        EXPECT_TRUE(Near(leaf.position(), glm::vec3(expected[3]))) << c.what;
        EXPECT_TRUE(
            Near(leaf.TransformPoint({1, 0, 0}), glm::vec3(expected * glm::vec4(1, 0, 0, 1))))
            << c.what;
        // Sends (0, 1, 0) out through the fresh matrix and back through the leaf's inverse, which
        // must have been renewed along with the forward matrix.
        EXPECT_TRUE(Near(leaf.InverseTransformPoint(glm::vec3(expected * glm::vec4(0, 1, 0, 1))),
                         {0, 1, 0}))
            << c.what;
        // Asks for growth, not for a number, so two moves with no read between them may count as
        // one or as two.
        EXPECT_GT(leaf.worldChangeCount(), leafCount) << c.what;
        // The middle's sibling moves only with the root.
        EXPECT_EQ(sibling.worldChangeCount() > siblingCount,
                  std::string_view(c.what).starts_with("root"))
            << c.what;
    }
}

TEST(Transform, HierarchyLookups) {
    Engine engine;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetParent(&root.transform());
    b.transform().SetParent(&a.transform());
    b.AddComponent<testing::Probe>();
    EXPECT_EQ(b.Path(), "Root/A/B");
    EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
    EXPECT_EQ(root.transform().Find("B"), nullptr);  // not a direct child
    EXPECT_TRUE(root.GetComponentInChildren<testing::Probe>());
    EXPECT_TRUE(b.GetComponentInParent<Transform>());
    // The probe sits on b, below a, and this search goes upwards.
    EXPECT_FALSE(a.GetComponentInParent<testing::Probe>());
    // b's own flag is untouched, but an inactive ancestor is enough to hide it from the default
    // search. Passing true brings it back.
    a.SetActive(false);
    EXPECT_FALSE(root.GetComponentInChildren<testing::Probe>());
    EXPECT_TRUE(root.GetComponentInChildren<testing::Probe>(true));
}

TEST(Transform, ChildrenAreSearchedDepthFirst) {
    struct Mark : ComponentOf<Mark> {
        std::string label;
    };
    Engine engine;
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a");
    GameObject& deep = GameObject::Create("a1");
    GameObject& b = GameObject::Create("b");
    a.transform().SetParent(&root.transform());
    deep.transform().SetParent(&a.transform());
    b.transform().SetParent(&root.transform());
    // b is nearer to the root and gets its Mark first, so neither a search by levels nor one by
    // order of adding would give the expected "a1".
    b.AddComponent<Mark>().label = "b";
    deep.AddComponent<Mark>().label = "a1";
    EXPECT_EQ(root.GetComponentInChildren<Mark>()->label, "a1");
    std::vector<std::string> order;
    // The list starts with the root itself, and a whole branch comes before the next sibling.
    for (const auto& t : root.GetComponentsInChildren<Transform>()) {
        order.push_back(t->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

TEST(TransformDeathTest, CyclesAndTemplateMixingAssert) {
    Engine engine;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    b.transform().SetParent(&a.transform());
    // Here and below, EXPECT_DEATH runs its statement in a child process, so a stays a root for
    // the next check. A cycle would leave walks up the parents, such as WorldFromScratch, without
    // an end.
    EXPECT_DEATH(a.transform().SetParent(&b.transform()), "its own subtree");
    GameObject& t = Templates::Create("T");
    EXPECT_DEATH(a.transform().SetParent(&t.transform()), "templates and scene objects");
    EXPECT_DEATH(a.SetLayer(32), "a layer is 0..31");
}

}  // namespace
}  // namespace engine
