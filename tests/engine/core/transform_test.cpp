#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.transform().SetLocalScale({2, 2, 2});

    struct Case {
        bool stays;
        glm::vec3 world, local;
    };
    for (const Case& c :
         {Case{true, {1, 2, 3}, {-1.5f, 1, -4.5f}}, Case{false, {16, 4, -2}, {1, 2, 3}}}) {
        GameObject& child = GameObject::Create("child");
        child.transform().SetPosition({1, 2, 3});
        child.transform().SetParent(&parent.transform(), c.stays);
        EXPECT_TRUE(Near(child.transform().position(), c.world)) << c.stays;
        EXPECT_TRUE(Near(child.transform().localPosition(), c.local)) << c.stays;
        child.transform().SetParent(nullptr);
        EXPECT_TRUE(Near(child.transform().position(), c.world)) << c.stays;
    }
    EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));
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
    EXPECT_FALSE(a.GetComponentInParent<testing::Probe>());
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
    b.AddComponent<Mark>().label = "b";
    deep.AddComponent<Mark>().label = "a1";
    EXPECT_EQ(root.GetComponentInChildren<Mark>()->label, "a1");
    std::vector<std::string> order;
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
    EXPECT_DEATH(a.transform().SetParent(&b.transform()), "its own subtree");
    GameObject& t = Templates::Create("T");
    EXPECT_DEATH(a.transform().SetParent(&t.transform()), "templates and scene objects");
    EXPECT_DEATH(a.SetLayer(32), "a layer is 0..31");
}

}  // namespace
}  // namespace engine
