// The physics world through the engine's own types: casts, overlaps, trigger contacts and bodies.
#include "engine/physics/physics_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// Comparisons with NaN are false, so a plain test for "less than zero" would let it through. The
// casts and overlaps below use it to check that such input finds nothing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A flat terrain 100 × 100 m centred on the origin, its ground at y = 1.
GameObject& FlatGround() {
    // The terrain extends from its object's position towards +x and +z, so half its size is
    // subtracted to centre it.
    GameObject& object = GameObject::Create("Ground");
    object.transform().SetPosition({-50.0f, 0.0f, -50.0f});
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(17);
    data->SetSize({100.0f, 10.0f, 100.0f});
    // Heights are fractions of the terrain's height: 0.1 of 10 m puts the ground at 1 m. There is
    // one value per grid point, so the count has to follow the resolution set above.
    data->SetHeights(std::vector<float>(17 * 17, 0.1f));
    object.AddComponent<Terrain>().terrainData = data;
    object.AddComponent<TerrainCollider>();
    return object;
}

// Makes an object with one shape. Position and layer are set before the shape is added, because
// the tests query straight away and a later move would stay unseen until a step or a sync.
template <class Shape>
Shape& Place(const std::string& name, glm::vec3 position, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<Shape>();
}

class PhysicsTest : public testing::Test {
protected:
    // Members are built before this body runs, so the engine exists when the module is installed.
    // DropBall keeps the same order by hand.
    PhysicsTest() { PhysicsModule::Install(); }
    Engine engine;
};

// A fixed layout for the queries. The ball spans heights 4 to 6, the crate 1 to 3 and the trigger
// zone 0 to 2, over ground at 1. The creation order matters as well, since overlap results are
// expected in it.
class CastScene : public PhysicsTest {
protected:
    CastScene() {
        FlatGround();
        Place<SphereCollider>("Ball", {0, 5, 0}).SetRadius(1.0f);
        Place<BoxCollider>("Crate", {10, 2, 0}, 3).SetSize({2, 2, 2});
        // Centre and scale: the sphere's centre is 6 m up, its radius 1 m.
        GameObject& lifted = GameObject::Create("Lifted");
        lifted.transform().SetPosition({30, 0, 30});
        lifted.transform().SetLocalScale(glm::vec3(2.0f));
        // The centre is a local value, so the scale of 2 lifts it from 3 m to 6 m and doubles the
        // default radius of 0.5 m. The top is at 7, which a ray from 20 meets after 13 m.
        lifted.AddComponent<SphereCollider>().SetCenter({0, 3, 0});
        auto& zone = Place<CapsuleCollider>("Zone", {-10, 1, 0});
        zone.SetIsTrigger(true);
        zone.SetRadius(0.5f);
        zone.SetHeight(2.0f);
    }
};

// One ray per case, checked for the object, distance, point and normal. The cases also fix the odd
// inputs: a zero direction, a negative distance and NaN are misses, not errors.
TEST_F(CastScene, RaysHitAndMissAsDocumented) {
    const glm::vec3 down(0, -1, 0);
    struct Case {
        std::string what;
        glm::vec3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool triggers;
        std::string hits;  // object name, "" for none
        float distance;
        glm::vec3 normal;
    };
    // Distances follow from the layout: from 20 down to the ball's top at 6 is 14, and a limit of
    // 13.9 just misses it. A ray that starts inside the ball ignores it and goes on from 5 to the
    // ground at 1. From below, the ground does not stop the ray, which meets the ball's underside
    // at 4 after 9 m.
    const Case cases[] = {
        {"from above onto the ball",
         {0, 20, 0},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Ball",
         14,
         {0, 1, 0}},
        {"from above onto the ground",
         {20, 20, 20},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Ground",
         19,
         {0, 1, 0}},
        {"onto a scaled, lifted centre",
         {30, 20, 30},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Lifted",
         13,
         {0, 1, 0}},
        {"from inside the ball",
         {0, 5, 0},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Ground",
         4,
         {0, 1, 0}},
        {"from below the ground",
         {0, -5, 0},
         {0, 1, 0},
         kInfinity,
         kAllLayers,
         false,
         "Ball",
         9,
         {0, -1, 0}},
        {"parallel to the ground", {-40, 3, 30}, {1, 0, 0}, 80, kAllLayers, false, "", 0, {}},
        {"sideways into the crate",
         {0, 2, 0},
         {2, 0, 0},
         kInfinity,
         kAllLayers,
         false,
         "Crate",
         9,
         {-1, 0, 0}},
        {"crate's layer masked out",
         {10, 20, 0},
         down,
         kInfinity,
         ~(1u << 3),
         false,
         "Ground",
         19,
         {0, 1, 0}},
        {"only the crate's layer",
         {10, 20, 0},
         down,
         kInfinity,
         1u << 3,
         false,
         "Crate",
         17,
         {0, 1, 0}},
        {"triggers ignored",
         {-10, 20, 0},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Ground",
         19,
         {0, 1, 0}},
        {"triggers asked for",
         {-10, 20, 0},
         down,
         kInfinity,
         kAllLayers,
         true,
         "Zone",
         18,
         {0, 1, 0}},
        {"too short", {0, 20, 0}, down, 13.9f, kAllLayers, false, "", 0, {}},
        {"far away, infinite",
         {20, 10000, 20},
         down,
         kInfinity,
         kAllLayers,
         false,
         "Ground",
         9999,
         {0, 1, 0}},
        {"zero direction", {0, 20, 0}, {0, 0, 0}, kInfinity, kAllLayers, false, "", 0, {}},
        {"negative distance", {0, 20, 0}, down, -1, kAllLayers, false, "", 0, {}},
        {"NaN distance", {0, 20, 0}, down, kNaN, kAllLayers, false, "", 0, {}},
        {"NaN origin", {kNaN, 20, 0}, down, kInfinity, kAllLayers, false, "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool any =
            Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // An ASSERT, because the checks below follow the references in hit, which mean nothing
        // after a miss.
        ASSERT_EQ(any, !c.hits.empty());
        if (!any) {
            continue;
        }
        EXPECT_EQ(hit.gameObject->name(), c.hits);
        EXPECT_EQ(hit.collider->gameObject().name(), c.hits);
        EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
        // The direction is normalised here because the crate case passes one of length 2, while
        // distances are in metres whatever its length.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance),
                    0.0f, 1e-2f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
    }
}

// A ray crosses a ball's surface twice, yet the ball is listed once. The second ray runs at height
// 1.5, above the ground at 1 and under the ball, whose lowest point is at 4.
TEST_F(CastScene, RaycastAllMeetsEachColliderOnceNearestFirst) {
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits) {
            out.push_back(hit.gameObject->name());
        }
        return out;
    };
    EXPECT_EQ(names(Physics::RaycastAll({0, 20, 0}, {0, -1, 0})),
              (std::vector<std::string>{"Ball", "Ground"}));
    // Along the ground line through the zone, the ball's height missed, the crate hit.
    EXPECT_EQ(names(Physics::RaycastAll({-20, 1.5f, 0}, {1, 0, 0}, 40, kAllLayers, true)),
              (std::vector<std::string>{"Zone", "Crate"}));
    // A zero direction cannot be normalised, so the list is empty even though the origin is above
    // the ball.
    EXPECT_TRUE(Physics::RaycastAll({0, 20, 0}, {0, 0, 0}).empty());
}

TEST_F(CastScene, OverlapSphereFindsWhatTouchesOrLiesInside) {
    struct Case {
        glm::vec3 center;
        float radius;
        LayerMask mask;
        bool triggers;
        std::vector<std::string> found;  // in creation order
    };
    // The ball's top is at 6: a sphere at 7 with radius 1.5 reaches down to 5.5 and finds it,
    // while one at 8.5 with radius 1 stops at 7.5. Around the zone the sphere reaches 1.5, below
    // the zone's top at 2 but above the ground. A radius of 0 asks about a point, and negative or
    // NaN radii find nothing.
    const Case cases[] = {
        {{0, 5, 0}, 0.2f, kAllLayers, false, {"Ball"}},  // inside
        {{0, 7, 0}, 1.5f, kAllLayers, false, {"Ball"}},  // reaching in
        {{0, 8.5f, 0}, 1.0f, kAllLayers, false, {}},     // a gap above
        {{9, 1.5f, 0}, 1.0f, kAllLayers, false, {"Ground", "Crate"}},
        {{9, 1.5f, 0}, 1.0f, 1u << 3, false, {"Crate"}},
        {{10, 2, 0}, 0.0f, kAllLayers, false, {"Crate"}},  // a point inside
        {{-10, 3, 0}, 1.5f, kAllLayers, false, {}},
        {{-10, 3, 0}, 1.5f, kAllLayers, true, {"Zone"}},
        {{0, 5, 0}, -1.0f, kAllLayers, false, {}},
        {{0, 5, 0}, kNaN, kAllLayers, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r " << c.radius);
        std::vector<std::string> names;
        for (const auto& collider :
             Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)) {
            names.push_back(collider->gameObject().name());
        }
        // Compares whole lists, so the order and the absence of duplicates are checked along with
        // the names.
        EXPECT_EQ(names, c.found);
    }
}

TEST_F(CastScene, SphereCastSkipsWhatItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 20, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ball");
    // The distance is how far the sphere's centre travels: it stops half a metre above the ball's
    // top at 6, so 20 less 6.5 is 13.5. The hit point is on the ball's surface, not at the centre.
    EXPECT_NEAR(hit.distance, 13.5f, 1e-2f);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(0, 6, 0)), 0.0f, 1e-2f);

    // The moving sphere already overlaps the ball, which is therefore skipped. Its centre comes to
    // rest 1 m above the ground, at 2, so it travels 3.5 m.
    ASSERT_TRUE(Physics::SphereCast({0, 5.5f, 0}, 1.0f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ground");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);

    // Half a metre short of the 13.5 m needed above.
    EXPECT_FALSE(Physics::SphereCast({0, 20, 0}, 0.5f, {0, -1, 0}, hit, 13.0f));
    EXPECT_FALSE(Physics::SphereCast({0, 20, 0}, -0.5f, {0, -1, 0}, hit));
}

TEST_F(CastScene, QueriesSeeMovesAfterTheStepOrASync) {
    GameObject& ball = GameObject::Find("Ball").get()[0];
    // Moves the transform alone. The physics world keeps its own placement, so the next ray still
    // finds the ball at its old position.
    ball.transform().SetPosition({-30, 5, -30});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ball");  // not synced yet
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ground");
    // The second half of the check: besides leaving the old spot, the ball must be found at the
    // new one.
    ASSERT_TRUE(Physics::Raycast({-30, 20, -30}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ball");

    // A collider follows a moving parent.
    GameObject& carrier = GameObject::Create("Carrier");
    // Parenting keeps the world placement, so the cargo stays 3 m up, and from here just the
    // carrier is moved.
    Place<SphereCollider>("Cargo", {0, 3, 0}).transform().SetParent(&carrier.transform());
    carrier.transform().SetPosition({-20, 0, 20});
    // The frame is one fixed step long, and that step takes the new placement over without a call
    // to SyncTransforms.
    engine.RunFrame(0.02);
    ASSERT_TRUE(Physics::Raycast({-20, 20, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Cargo");
    // The cargo's centre at 3 plus the default radius of 0.5.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

// Writes every contact callback as "<object> <kind> <other>".
std::vector<std::string>* g_journal = nullptr;

// Writes through the global pointer instead of a member, so a copy made from a template writes to
// the same list without being set up.
class Journal : public ComponentOf<Journal>, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* kind, Collider& other) {
        g_journal->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    }
};

class TriggerTest : public PhysicsTest {
protected:
    // Set before a test can add a Journal, whose callbacks follow this pointer without checking
    // it.
    TriggerTest() { g_journal = &journal; }
    ~TriggerTest() override { g_journal = nullptr; }

    // One frame of exactly one fixed step; returns what it wrote.
    std::vector<std::string> Step() {
        // Lines written between two steps are dropped here. Tests of callbacks that come at once
        // read journal directly, before the next Step.
        journal.clear();
        engine.RunFrame(0.02);
        return journal;
    }

    // A trigger without a body counts as static, so it needs a partner with a Rigidbody to report
    // a contact.
    GameObject& Trigger(const std::string& name, glm::vec3 at) {
        auto& sphere = Place<SphereCollider>(name, at);
        sphere.SetIsTrigger(true);
        sphere.gameObject().AddComponent<Journal>();
        return sphere.gameObject();
    }
    GameObject& Mover(const std::string& name, glm::vec3 at) {
        auto& capsule = Place<CapsuleCollider>(name, at);
        // The body makes the capsule count as moving. Without it the capsule would be static, and
        // its contacts with static triggers would not be reported. Being kinematic, it goes where
        // the tests put it.
        capsule.gameObject().AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
        capsule.gameObject().AddComponent<Journal>();
        return capsule.gameObject();
    }

    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, EnterOnceThenStayThenExitInPairOrder) {
    GameObject& first = Trigger("T1", {0, 0, 0});
    Place<BoxCollider>("Rock", {0, 0, 0});  // static beside a static trigger: never reported
    Trigger("T2", {0, 0, 1.2f});
    GameObject& walker = Mover("Walker", {20, 0, 0});
    // The two triggers are 1.2 m apart with radii of 0.5 m, so they do not touch, and the walker
    // is still far away.
    EXPECT_EQ(Step(), Lines{});

    // At z = 0.6 the walker is 0.6 m from both centres, less than the two radii of 0.5 m together.
    // Pairs are reported in the order the triggers were made, each to the trigger first.
    walker.transform().SetPosition({0, 0, 0.6f});  // touches both triggers
    EXPECT_EQ(Step(),
              (Lines{"T1 enter Walker", "Walker enter T1", "T2 enter Walker", "Walker enter T2"}));
    // Nothing has moved, so the same pairs turn from enter to stay.
    EXPECT_EQ(Step(),
              (Lines{"T1 stay Walker", "Walker stay T1", "T2 stay Walker", "Walker stay T2"}));

    // Now 1.8 m from T1, which is past the 1 m reach, and again 0.6 m from T2. Exits take their
    // pair's place in the order instead of coming first or last.
    walker.transform().SetPosition({0, 0, 1.8f});  // leaves T1, keeps T2
    EXPECT_EQ(Step(),
              (Lines{"T1 exit Walker", "Walker exit T1", "T2 stay Walker", "Walker stay T2"}));

    // A disabled listener still hears; an inactive object does not.
    first.GetComponent<Journal>()->SetEnabled(false);
    // Back to 0.9 m from T1, just within reach, so that contact starts anew with an enter while
    // the one with T2 goes on.
    walker.transform().SetPosition({0, 0, 0.9f});
    EXPECT_EQ(Step(),
              (Lines{"T1 enter Walker", "Walker enter T1", "T2 stay Walker", "Walker stay T2"}));
}

TEST_F(TriggerTest, DeactivatingOrDestroyingEndsTheContactWithAnExitToTheSurvivor) {
    GameObject& zone = Trigger("Zone", {0, 0, 0});
    GameObject& walker = Mover("Walker", {0, 0, 0.5f});
    EXPECT_EQ(Step(), (Lines{"Zone enter Walker", "Walker enter Zone"}));

    // Emptied by hand because the next callbacks come from within SetActive, not from a step.
    journal.clear();
    walker.SetActive(false);
    EXPECT_EQ(journal, Lines{"Zone exit Walker"});  // at once
    // The exit was already given, so the step must not report it a second time.
    EXPECT_EQ(Step(), Lines{});
    // Reactivating does not resume the old contact: the next step reports a new enter.
    walker.SetActive(true);
    EXPECT_EQ(Step(), (Lines{"Zone enter Walker", "Walker enter Zone"}));

    journal.clear();
    // With just the collider switched off, both sides hear the exit. When the walker was
    // deactivated, the zone alone did.
    zone.GetComponent<SphereCollider>()->SetEnabled(false);  // both objects stay active
    EXPECT_EQ(journal, (Lines{"Zone exit Walker", "Walker exit Zone"}));
    zone.GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_EQ(Step(), (Lines{"Zone enter Walker", "Walker enter Zone"}));

    Destroy(zone);  // the frame's step still sees it; its end removes it
    // The stay lines come from the step, the exit from the removal at the frame's end. The zone,
    // being destroyed, gets no exit of its own.
    EXPECT_EQ(Step(), (Lines{"Zone stay Walker", "Walker stay Zone", "Walker exit Zone"}));
    EXPECT_EQ(Step(), Lines{});
}

// Deactivates the other object from its own enter callback.
class Chaser : public ComponentOf<Chaser>, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override {
        g_journal->push_back("caught " + other.gameObject().name());
        // Ends the contact in the middle of a round of callbacks, while the other side's enter is
        // still waiting.
        other.gameObject().SetActive(false);
    }
};

TEST_F(TriggerTest, ACallbackThatEndsAContactCancelsItsPendingCallbacks) {
    // Trigger has already added a Journal, so the Net's own line comes before "caught". The exit
    // line that follows is written from inside the SetActive call.
    Trigger("Net", {0, 0, 0}).AddComponent<Chaser>();
    Mover("Walker", {0, 0, 0.5f});
    // The walker's own enter never comes: it left before its turn.
    EXPECT_EQ(Step(), (Lines{"Net enter Walker", "caught Walker", "Net exit Walker"}));
    // The contact ended within the last step, so nothing may be left over for this one.
    EXPECT_EQ(Step(), Lines{});
}

// Shape, tag, body and listener are all set on the template, and the copy has to bring each of
// them into the world.
TEST_F(TriggerTest, CopiesOfATemplateJoinTheWorldWithTheirOwnShapes) {
    GameObject& model = Templates::Create("Zebra");
    model.SetTag("Respawn");
    auto& body = model.AddComponent<SphereCollider>();
    body.SetRadius(2.0f);
    body.SetIsTrigger(true);
    model.AddComponent<Rigidbody>().SetBodyType(BodyType::Kinematic);
    model.AddComponent<Journal>();
    // The template's sphere would cover this spot, so an empty result shows that templates stay
    // out of the physics world.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, true).empty());

    GameObject& copy = Instantiate(model, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Place<BoxCollider>("Rock", {0, 0, 2.5f});
    // The point is 1.9 m from the copy's centre: inside the radius of 2 set on the template, but
    // well outside the default of 0.5. It is found just if the copy took over the radius.
    const auto found = Physics::OverlapSphere({0, 0, 1.9f}, 0.0f, kAllLayers, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &copy);
    EXPECT_TRUE(found[0]->CompareTag("Respawn"));
    // The rock carries no Journal, so the copy's line stands alone. The copy's kinematic body is
    // what makes a contact with a static box count.
    EXPECT_EQ(Step(), (Lines{"Zebra(Clone) enter Rock"}));
}

// Plays one complete run in an engine of its own and returns where the ball ends up, so that two
// runs can be compared.
glm::vec3 DropBall(std::uint64_t seed) {
    EngineSettings settings;
    settings.seed = seed;
    Engine engine(settings);
    PhysicsModule::Install();
    FlatGround();
    auto& ball = Place<SphereCollider>("Ball", {0, 6, 0});
    ball.SetRadius(0.5f);
    Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
    body.SetMass(40.0f);
    engine.RunFrames(120);
    // The ground at 1 plus the radius of 0.5. The 120 frames give the ball two seconds to fall and
    // settle.
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.02f);  // resting on the ground
    // An impulse changes speed by its size over the mass: 400 / 40 gives 10 m/s. Half a second
    // later the ball must be more than 1 m away, which leaves room for friction.
    body.AddForce({400.0f, 0.0f, 0.0f}, ForceMode::Impulse);  // a knock-back
    engine.RunFrames(30);
    EXPECT_GT(ball.transform().position().x, 1.0f);
    return ball.transform().position();
}

TEST(PhysicsBodies, ADynamicBodyFallsRestsAndIsKnockedBackTheSameEachRun) {
    const glm::vec3 first = DropBall(1);
    const glm::vec3 second = DropBall(1);
    // Compared exactly, without a tolerance: with the same seed, the second run must repeat the
    // first to the last bit, with nothing carried over from the engine before it.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine
