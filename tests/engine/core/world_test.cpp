// Finding, destroying, keeping and instantiating objects.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "tests/engine/core/lifecycle_probe.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Probe;

// The value tells the tests which object a found marker belongs to.
struct Marker : ComponentOf<Marker> {
    int value = 0;
};

// Each object but the kept one and the scene's has one reason to be passed over, and its own
// marker value. A wrong result therefore names the rule that was broken.
TEST(Find, FirstLiveActiveEnabledMatchSceneBeforeKept) {
    Engine engine;
    // The scene creates nothing, so whatever is found after the load was carried over.
    SceneManager::Register("One", [] {});
    GameObject& kept = GameObject::Create("shared");
    kept.AddComponent<Marker>().value = 1;
    // The kept object is created first, so getting 5 before 1 cannot come from creation order.
    DontDestroyOnLoad(kept);
    GameObject& inactive = GameObject::Create("shared");
    inactive.AddComponent<Marker>().value = 2;
    inactive.SetActive(false);
    GameObject& disabled = GameObject::Create("other");
    disabled.AddComponent<Marker>().value = 3;
    disabled.GetComponent<Marker>()->SetEnabled(false);
    GameObject& bare = GameObject::Create("bare");  // its component goes, the object stays
    bare.AddComponent<Marker>().value = 7;
    // Until the end of the frame the marker can still be reached through GetComponent, which is
    // why roots lists 7 while the search by type already leaves it out.
    Destroy(*bare.GetComponent<Marker>());
    GameObject& doomed = GameObject::Create("shared");
    doomed.AddComponent<Marker>().value = 4;
    // It shares the name "shared" and is older than the scene object, so Find has to step over it
    // as well as over the inactive one.
    Destroy(doomed);
    GameObject& scene = GameObject::Create("shared");
    scene.AddComponent<Marker>().value = 5;
    Templates::Create("shared").AddComponent<Marker>().value = 6;

    EXPECT_EQ(FindObjectOfType<Marker>()->value, 5);  // the scene's before the kept one
    EXPECT_EQ(GameObject::Find("shared").get(), &scene);
    std::vector<int> all;
    for (auto& m : FindObjectsOfType<Marker>()) {
        all.push_back(m->value);
    }
    EXPECT_EQ(all, (std::vector<int>{5, 1}));
    std::vector<int> roots;  // inactive and disabled too; not the doomed one or the template
    for (auto& root : RootGameObjects()) {
        roots.push_back(root->GetComponent<Marker>()->value);
    }
    EXPECT_EQ(roots, (std::vector<int>{2, 3, 7, 5, 1}));

    SceneManager::LoadScene("One");
    // The load is looked at after a frame has run. The disabled and inactive objects go with the
    // old scene too.
    engine.RunFrame();
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 1);
    EXPECT_FALSE(GameObject::Find("other"));
    EXPECT_FALSE(FindObjectOfType<Probe>());
}

struct Special : ComponentOf<Special, Marker> {};

// An interface that classes keep at different places in their objects.
struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    double unused[3] = {};
};
struct Ear : ComponentOf<Ear>, Padding, Listener {
    int Heard() const override { return 1; }
};
struct Horn : ComponentOf<Horn>, Listener {
    int Heard() const override { return 2; }
};

std::vector<int> MarkerValues() {
    std::vector<int> values;
    for (const auto& m : FindObjectsOfType<Marker>()) {
        values.push_back(m->value);
    }
    return values;
}

TEST(Find, ByTypeKeepsCreationAndComponentOrderAcrossClasses) {
    Engine engine;
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Special>().value = 1;
    a.AddComponent<Marker>().value = 2;
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Marker>().value = 3;
    GameObject& c = GameObject::Create("c");
    c.AddComponent<Special>().value = 4;
    c.AddComponent<Special>().value = 5;
    EXPECT_EQ(MarkerValues(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(FindObjectsOfType<Special>().size(), 3u);

    // Freed components leave the lookups, and later ones keep their places.
    Destroy(*a.GetComponent<Special>());
    Destroy(*c.GetComponents<Special>()[0]);
    engine.RunFrame();
    EXPECT_EQ(MarkerValues(), (std::vector<int>{2, 3, 5}));
    a.AddComponent<Special>().value = 6;  // after what its object already has
    DontDestroyOnLoad(b);
    EXPECT_EQ(MarkerValues(), (std::vector<int>{2, 6, 5, 3}));
    EXPECT_EQ(FindObjectOfType<Special>()->value, 6);
    Destroy(a);
    engine.RunFrame();
    EXPECT_EQ(MarkerValues(), (std::vector<int>{5, 3}));
}

TEST(Find, AnInterfaceIsFoundWhereverEachClassKeepsIt) {
    Engine engine;
    GameObject& g = GameObject::Create("g");
    g.AddComponent<Ear>();
    g.AddComponent<Marker>();
    g.AddComponent<Horn>();
    // The first round learns where each class keeps it, the second uses what it learnt.
    for (int round = 0; round < 2; ++round) {
        std::vector<int> heard;
        for (const auto& component : g.components()) {
            Listener* listener = ComponentAs<Listener>(component.get());
            EXPECT_EQ(listener, dynamic_cast<Listener*>(component.get()));
            if (listener != nullptr) {
                heard.push_back(listener->Heard());
            }
        }
        EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "round " << round;
    }
    EXPECT_EQ(g.GetComponent<Marker>().get(), g.components()[2].get());
    EXPECT_EQ(ComponentAs<Ear>(g.components()[3].get()), nullptr);
}

// The parent is destroyed by name, the child through it, and a third object loses one component
// but lives on.
TEST(Destroy, ChildrenGoWithTheirParentAfterCallbacks) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    parent.AddComponent<Probe>(&journal);
    child.AddComponent<Probe>(&journal);
    GameObject& other = GameObject::Create("other");
    Ref<Probe> lone = other.AddComponent<Probe>(&journal);
    engine.RunFrame();
    journal.clear();

    Destroy(parent);
    // Each OnDestroy appears once in the journal below, so a second call must not queue the tree
    // again.
    Destroy(parent);  // again: nothing more
    Destroy(*lone);   // a component alone
    // Taken after Destroy and still valid, since the objects live until the frame ends. The same
    // Ref must read as empty afterwards.
    Ref<GameObject> childRef = child;
    // Destroy was never called on the child itself: the mark comes down from the parent at once.
    EXPECT_TRUE(child.scheduledForDestruction());
    EXPECT_FALSE(GameObject::Find("child"));
    engine.RunFrame();
    // Parents come before their children, and separate Destroy calls keep the order in which they
    // were made.
    EXPECT_EQ(testing::Only(journal, "OnDestroy"),
              (Journal{"parent:OnDestroy", "child:OnDestroy", "other:OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(lone);
    EXPECT_EQ(other.components().size(), 1u);  // its Transform
}

// The new child appears while the tree is already being taken down. A list of victims gathered
// before the callbacks would miss it and leave it in the world under a dead parent.
TEST(Destroy, ObjectParentedUnderADyingTreeByItsCallbacksGoesWithIt) {
    struct Mourner : ComponentOf<Mourner> {
        // Points at a Ref owned by the test, because this component is gone by the time the result
        // is checked.
        Ref<GameObject>* made = nullptr;
        void OnDisable() override {
            *made = GameObject::Create("wreath");
            (*made)->transform().SetParent(&transform());
        }
    };
    // Declared before the engine so that it is still there if a callback writes to it while the
    // engine ends.
    Ref<GameObject> made;
    Engine engine;
    GameObject& g = GameObject::Create("g");
    g.AddComponent<Mourner>().made = &made;
    Destroy(g);
    engine.RunFrame();
    EXPECT_FALSE(made);
    EXPECT_FALSE(GameObject::Find("wreath"));
}

TEST(Destroy, InactiveObjectThatNeverWokeGetsNoCallbacks) {
    Journal journal;  // outlives the engine, whose end runs callbacks
    Engine engine;
    GameObject& g = GameObject::Create("g");
    // Comes before the probe is added: on an active object the probe would wake, and its end would
    // then be reported.
    g.SetActive(false);
    g.AddComponent<Probe>(&journal);
    Destroy(g);
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
}

TEST(DestroyDeathTest, TemplatesAndTransformsCannotBeDestroyedNorChildrenKept) {
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform());
    EXPECT_DEATH(DontDestroyOnLoad(child), "only a root object can be kept");
    GameObject& t = Templates::Create("t");
    EXPECT_DEATH(Destroy(t), "templates live for the whole run");
    // Other components may be destroyed alone, but an object cannot go on without its Transform.
    EXPECT_DEATH(Destroy(GameObject::Create("g").transform()), "destroy its game object");
}

// A window-like template: internal references, an external one, containers.
struct Window : ComponentOf<Window> {
    std::string label;
    Ref<GameObject> button;             // inside the tree
    Ref<Marker> outside;                // outside the tree
    std::vector<Ref<Transform>> parts;  // inside, in a container
    std::array<Ref<Window>, 1> self;    // itself
    // Counts wake-ups, to show when a copy wakes and that the template does not.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Copying has to tell two kinds of reference apart: one into the copied tree must point to the
// matching part of the copy, and one out of it must stay as it is. The fields of Window cover
// both, alone and inside containers.
TEST(Instantiate, DeepCopyRepointsInternalReferencesAndKeepsExternalOnes) {
    Engine engine;
    GameObject& external = GameObject::Create("external");
    Marker& marker = external.AddComponent<Marker>();

    GameObject& root = Templates::Create("winPause");
    GameObject& button = Templates::Create("btnResume", root.transform());
    button.AddComponent<Marker>().value = 7;
    Window& window = root.AddComponent<Window>();
    window.label = "Paused";
    window.button = button;
    window.outside = marker;
    window.parts = {Ref<Transform>(root.transform()), Ref<Transform>(button.transform())};
    // A reference back to its owner, which can be repointed just when the copy of the owner is
    // known.
    window.self[0] = window;
    EXPECT_EQ(window.awakes, 0);  // templates run no callback

    GameObject& copy = Instantiate(root);
    EXPECT_EQ(copy.name(), "winPause(Clone)");
    EXPECT_FALSE(copy.isTemplate());
    Ref<Window> w = copy.GetComponent<Window>();
    ASSERT_TRUE(w);
    // No frame has run since the copy was made, so Awake has to come from within Instantiate.
    EXPECT_EQ(w->awakes, 1);
    EXPECT_EQ(w->label, "Paused");
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedButton = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copiedButton.name(), "btnResume");
    EXPECT_EQ(w->button.get(), &copiedButton);
    EXPECT_EQ(w->outside.get(), &marker);
    EXPECT_EQ(w->parts[0].get(), &copy.transform());
    EXPECT_EQ(w->parts[1].get(), &copiedButton.transform());
    EXPECT_EQ(w->self[0].get(), w.get());
    EXPECT_EQ(copiedButton.GetComponent<Marker>()->value, 7);
    // The template is untouched.
    EXPECT_EQ(window.button.get(), &button);
    EXPECT_EQ(window.self[0].get(), &window);
}

TEST(Instantiate, LabelWrittenOnTheTemplateShowsInTheNextCopyOnly) {
    Engine engine;
    GameObject& root = Templates::Create("winLevelUp");
    root.AddComponent<Window>().label = "0";
    GameObject& first = Instantiate(root);
    // Changes the template after the first copy. The two copies must hold their own strings, or
    // the first would change to "150" as well.
    root.GetComponent<Window>()->label = "150";
    GameObject& second = Instantiate(root);
    EXPECT_EQ(first.GetComponent<Window>()->label, "0");
    EXPECT_EQ(second.GetComponent<Window>()->label, "150");
}

TEST(Instantiate, ParentAndPlacement) {
    Engine engine;
    GameObject& original = Templates::Create("model");
    original.transform().SetLocalPosition({1, 2, 3});
    GameObject& loc = GameObject::Create("loc");
    loc.transform().SetPosition({10, 0, 0});

    // With a parent alone, the template's position counts as local: (10, 0, 0) plus (1, 2, 3)
    // gives (11, 2, 3).
    GameObject& underParent = Instantiate(original, &loc.transform());
    EXPECT_EQ(underParent.transform().parent().get(), &loc.transform());
    EXPECT_EQ(underParent.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(underParent.transform().position(), glm::vec3(11, 2, 3));

    // A given position is in world space even with a parent, so the copy does not land at (15, 5,
    // 5). The quaternion has w first and means no turn.
    GameObject& placed =
        Instantiate(original, glm::vec3(5, 5, 5), glm::quat(1, 0, 0, 0), &loc.transform());
    EXPECT_EQ(placed.transform().position(), glm::vec3(5, 5, 5));
    EXPECT_EQ(placed.Path(), "loc/model(Clone)");
}

TEST(Instantiate, InactiveCopyWakesOnActivation) {
    Engine engine;
    GameObject& original = Templates::Create("hidden");
    original.SetActive(false);
    original.AddComponent<Window>();
    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Window>()->awakes, 0);
    // The copy inherits the inactive state and wakes inside this call, with no frame between.
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Window>()->awakes, 1);
}

}  // namespace
}  // namespace engine
