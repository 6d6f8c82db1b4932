// Hunted creatures on a real terrain with the physics module: damage and death,
// the body's fall and removal, and how grazers, predators and large animals
// meet the player.
#include "packages/creature_ai/creature_ai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "packages/creature_ai/combat_text.h"
#include "packages/creature_ai/creature_layers.h"
#include "packages/creature_ai/player_damage_receiver.h"
#include "tests/support/arena.h"

namespace creature_ai {
namespace {

// One blow the player took, stamped with engine time so that tests can measure the gap between
// blows.
struct Hit {
    float time;
    int amount;
};

// Stands in for the player's health: it records the damage the creature code delivers through the
// PlayerDamageReceiver interface and changes nothing else.
class Receiver : public engine::ComponentOf<Receiver>, public PlayerDamageReceiver {
public:
    void DamagePlayer(int DamageAmount) override {
        hits.push_back({engine::Time::time(), DamageAmount});
    }
    std::vector<Hit> hits;
};

// Distance on the ground plane, ignoring height; (0, 5, 0) and (3, 0, 4) are 5 m apart.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Gives each test a fresh engine with physics, level ground at 10 m, and helpers that place
// creatures and a player. The engine is a member, so it is constructed before the constructor body
// installs physics and builds the arena, although it is declared last.
class CreatureTest : public testing::Test {
protected:
    CreatureTest() {
        engine::PhysicsModule::Install();
        testing_support::Arena([](float, float) { return 10.0f; });
    }

    // A creature facing +z (yaw 0) unless told otherwise.
    CreatureAI& Creature(Behaviour behaviour, glm::vec3 at, float yawDegrees = 0.0f,
                         const std::string& kind = "Zebra") {
        engine::GameObject& body =
            testing_support::Body(kind.c_str(), at, kCreatureLayer, kHuntedTag);
        body.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        CreatureAI& ai = body.AddComponent<CreatureAI>();
        CreatureProfile profile{kind, behaviour, {}};
        // Thinking every 0.1 s, about six frames, lets the short runs below see a decision. The
        // damage range is narrowed to 4 to 6 so that bites can be checked against it.
        profile.stats.thinkInterval = 0.1f;
        profile.stats.attackDamageMin = 4;
        profile.stats.attackDamageMax = 6;
        // The stats are part of the profile, so they must be set before Configure; tests that
        // change ai.stats do so afterwards.
        ai.Configure(profile);
        return ai;
    }

    Receiver& Player(glm::vec3 at) {
        engine::GameObject& body = testing_support::Body("Player", at, kPlayerLayer, kPlayerTag);
        return body.AddComponent<Receiver>();
    }

    void RunSeconds(float seconds) {
        // Frames are 1/60 s. Rounding matters because a product such as 27.9 * 60 may land just
        // under 1674, and a plain cast would then lose a frame.
        engine.RunFrames(static_cast<int>(std::lround(seconds * 60.0f)));
    }

    engine::Engine engine;
};

TEST_F(CreatureTest, DeathIsRaisedOnceTheBodyFallsStaysThirtySecondsThenGoes) {
    CreatureAI& zebra = Creature(Behaviour::Grazer, {100, 10, 100});
    const Receiver& player = Player({100, 10, 97});  // south of the zebra
    int deaths = 0;
    zebra.DeathEvent.Add(&deaths, [&deaths] { ++deaths; });
    engine.RunFrame();
    engine::Ref<engine::GameObject> body(&zebra.gameObject());

    zebra.Damage(30, &player.transform(), 400.0f, false);
    EXPECT_EQ(zebra.CurrentHealth, 70);
    EXPECT_TRUE(zebra.alive());
    EXPECT_EQ(deaths, 0);
    zebra.Damage(500, &player.transform(), 400.0f, true);
    zebra.Damage(10, &player.transform(), 400.0f, false);
    EXPECT_EQ(zebra.CurrentHealth, 0);
    EXPECT_FALSE(zebra.alive());
    EXPECT_EQ(deaths, 1) << "later damage raises nothing";
    for (const auto& collider : zebra.gameObject().GetComponents<engine::Collider>()) {
        EXPECT_FALSE(collider->enabled()) << "a body neither blocks nor takes hits";
    }

    RunSeconds(2.0f);
    const glm::vec3 lying = zebra.transform().position();
    EXPECT_GT(lying.z, 100.2f) << "knocked away from the attacker, to the north";
    EXPECT_NEAR(lying.y, 10.0f, 1e-3f) << "on the ground";
    EXPECT_NEAR(glm::dot(zebra.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f)
        << "the placement stays upright: the body's animation lays it down";
    EXPECT_NEAR(zebra.transform().forward().y, 0.0f, 1e-5f);

    RunSeconds(27.9f);
    ASSERT_TRUE(body);
    EXPECT_EQ(zebra.opacity(), 1.0f);
    RunSeconds(0.5f);
    ASSERT_TRUE(body) << "fading";
    EXPECT_LT(zebra.opacity(), 1.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(body) << "gone once faded";
    EXPECT_EQ(deaths, 1);
}

TEST_F(CreatureTest, ABodyComesToRestWhereItFallsHoweverLightTheAnimal) {
    // The game's bite knocks with a ragdoll force of 400: a gazelle (40 kg) would be sent off at
    // 10 m/s by it.
    for (const float mass : {40.0f, 60.0f, 350.0f, 4000.0f}) {
        SCOPED_TRACE("mass " + std::to_string(mass));
        CreatureAI& prey = Creature(Behaviour::Grazer, {100, 10, 100});
        prey.stats.mass = mass;
        const Receiver& player = Player({100, 10, 97});  // south of it
        engine.RunFrame();
        const glm::vec3 died = prey.transform().position();
        prey.Damage(1000, &player.transform(), 400.0f, false);

        RunSeconds(0.6f);
        const glm::vec3 lying = prey.transform().position();
        EXPECT_LE(Flat(lying, died), 0.5f) << "it lies where it fell";
        EXPECT_GT(lying.z, died.z) << "knocked away from the attacker, to the north";
        RunSeconds(20.0f);
        EXPECT_EQ(prey.transform().position(), lying) << "and stays there";
        engine::Destroy(prey.gameObject());
        engine::Destroy(player.gameObject());
        engine.RunFrame();
    }
}

TEST_F(CreatureTest, AGrazerRunsFromAPlayerNearbyOrFromWhatHurtItAndItsHerdRunsToo) {
    const struct {
        std::string what;
        glm::vec3 player;
        bool hurt;
    } cases[] = {
        {"the player comes close", {100, 10, 90}, false},
        {"hurt by a player far away", {100, 10, 60}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureAI& zebra = Creature(Behaviour::Grazer, {100, 10, 100});
        // The mate stands about 4.5 m from the zebra. In the second case it is unhurt and some 42
        // m from the player, so only the zebra's alarm can set it running.
        CreatureAI& mate = Creature(Behaviour::Grazer, {104, 10, 102});
        Receiver& player = Player(c.player);
        engine.RunFrame();
        // Measured before the damage and the run, so the later check compares against the starting
        // gap: 10 m in the first case, 40 m in the second.
        const float before = Flat(zebra.transform().position(), c.player);
        if (c.hurt) {
            zebra.Damage(5, &player.transform(), 0.0f, false);
        }
        RunSeconds(2.0f);
        EXPECT_EQ(zebra.state(), CreatureState::Flee);
        EXPECT_EQ(mate.state(), CreatureState::Flee);
        // Gaining more than 8 m in 2 s takes an average of over 4 m/s straight away from the
        // player, which wandering off by chance would hardly give.
        EXPECT_GT(Flat(zebra.transform().position(), c.player), before + 8.0f);
        // Both cases share one engine and the same spots, so the bodies are destroyed and a frame
        // run before the next case; a leftover player or herd mate would disturb it.
        engine::Destroy(zebra.gameObject());
        engine::Destroy(mate.gameObject());
        engine::Destroy(player.gameObject());
        engine.RunFrame();
    }
}

TEST_F(CreatureTest, APredatorNoticesThePlayerBySightWithinRangeAndViewOrByNoise) {
    // The predator at (100, 100) faces +z, sees 30 m in a 120° cone, hears a
    // running player 12 m away.
    const struct {
        std::string what;
        glm::vec3 player;
        glm::vec3 velocity;  // m/s
        bool wall;           // a wall stands between them
        bool noticed;
    } cases[] = {
        {"ahead within range", {100, 10, 120}, {}, false, true},
        {"ahead beyond range", {100, 10, 135}, {}, false, false},
        {"within view at the cone's edge", {110, 10, 110}, {}, false, true},
        {"beside, outside the cone", {120, 10, 102}, {}, false, false},
        {"behind, standing still", {100, 10, 92}, {}, false, false},
        {"behind, running", {100, 10, 92}, {6, 0, 0}, false, true},
        {"behind, running out of earshot", {100, 10, 80}, {6, 0, 0}, false, false},
        {"ahead behind a wall", {100, 10, 120}, {}, true, false},
    };
    // The cone reaches 60° to either side. The player at (110, 110) is 45° off and 14 m away, so
    // seen; at (120, 102) it is 84° off, so not. Behind the lion only noise counts: 8 m is within
    // the 12 m of hearing, 20 m is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureAI& lion = Creature(Behaviour::Predator, {100, 10, 100}, 0.0f, "Loin");
        Receiver& player = Player(c.player);
        // Stays empty in the cases without a wall, which is what the clean-up tests.
        engine::Ref<engine::GameObject> wall;
        if (c.wall) {
            engine::GameObject& object = engine::GameObject::Create("Wall");
            // Halfway to the player and 4 m high around y = 11, the box spans 9 to 13 m, from
            // below the ground to well above a 2 m body.
            object.transform().SetPosition({100, 11, 110});
            object.AddComponent<engine::BoxCollider>().SetSize({10, 4, 1});
            wall = object;
        }
        // Twenty frames are a third of a second, enough for about three thoughts at 0.1 s each.
        for (int frame = 0; frame < 20; ++frame) {
            // At 6 m/s this is 0.1 m a frame, so the runner covers just 2 m sideways and stays on
            // the intended side of the hearing range.
            player.transform().SetPosition(player.transform().position() + c.velocity / 60.0f);
            engine.RunFrame();
        }
        // Attack counts as noticing too, since a chase turns into it once the player is in reach.
        const bool chasing =
            lion.state() == CreatureState::Chase || lion.state() == CreatureState::Attack;
        EXPECT_EQ(chasing, c.noticed) << CreatureStateName(lion.state());
        engine::Destroy(lion.gameObject());
        engine::Destroy(player.gameObject());
        if (wall) {
            engine::Destroy(*wall);
        }
        engine.RunFrame();
    }
}

TEST_F(CreatureTest, APredatorChasesAndBitesThroughTheReceiverWithItsCoolDown) {
    engine::GameObject::Create("CombatText").AddComponent<CombatText>();
    CreatureAI& lion = Creature(Behaviour::Predator, {100, 10, 100}, 0.0f, "Loin");
    const Receiver& player = Player({100, 10, 115});
    RunSeconds(8.0f);

    // The player stands still, so after 8 s the lion must have closed the 15 m and stopped within
    // its range.
    EXPECT_LE(Flat(lion.transform().position(), player.transform().position()),
              lion.stats.attackRange);
    ASSERT_GE(player.hits.size(), 3u);
    for (std::size_t i = 0; i < player.hits.size(); ++i) {
        EXPECT_GE(player.hits[i].amount, 4);
        EXPECT_LE(player.hits[i].amount, 6);
        if (i > 0) {
            // Bites must come one cooldown apart, with 0.05 s, or three frames, of slack.
            EXPECT_NEAR(player.hits[i].time - player.hits[i - 1].time, lion.stats.attackCooldown,
                        0.05f);
        }
    }
    const std::size_t bites = player.hits.size();
    // The last bite's number may already have faded, so this waits up to 2 s for a fresh one and
    // stops on the frame it lands, while its number is still the newest.
    for (int frame = 0; frame < 120 && player.hits.size() == bites; ++frame) {
        engine.RunFrame();
    }
    const auto& numbers = CombatText::Instance()->numbers();
    ASSERT_FALSE(numbers.empty()) << "each bite shows its number";
    EXPECT_EQ(numbers.back().kind, CombatTextKind::PlayerDamage);
    EXPECT_EQ(numbers.back().value, player.hits.back().amount);

    // On a ledge right above the lion the player is out of its reach.
    const std::size_t landed = player.hits.size();
    // Only 1 m away on the flat but 5 m up, so a reach measured without height would still let the
    // lion bite.
    player.transform().SetPosition(lion.transform().position() + glm::vec3(0, 5, 1));
    RunSeconds(3.0f);
    EXPECT_EQ(player.hits.size(), landed);
}

TEST_F(CreatureTest, APredatorGivesUpBeyondItsLeashAndGoesHome) {
    CreatureAI& lion = Creature(Behaviour::Predator, {100, 10, 60}, 0.0f, "Loin");
    // The leash is shortened after Configure so that the chase ends inside the 200 m arena.
    lion.stats.leashDistance = 20.0f;
    Receiver& player = Player({100, 10, 75});
    RunSeconds(0.5f);
    ASSERT_EQ(lion.state(), CreatureState::Chase);

    // The player runs away a little slower than the lion, and keeps going.
    float gaveUpAt = -1.0f;
    // Runs until the lion turns back or 10 s pass. The -1 in gaveUpAt means it has not yet, since
    // a distance cannot be negative.
    for (int frame = 0; frame < 600 && gaveUpAt < 0.0f; ++frame) {
        player.transform().SetPosition(player.transform().position() + glm::vec3(0, 0, 6.0f / 60));
        engine.RunFrame();
        if (lion.state() == CreatureState::Return) {
            // Taken in the first frame of Return, so it is the distance from the starting point at
            // which the lion gave up. It must lie just past the 20 m leash, with 2 m allowed for
            // the delay between thoughts.
            gaveUpAt = Flat(lion.transform().position(), {100, 10, 60});
        }
    }
    ASSERT_GT(gaveUpAt, 0.0f) << "never gave up";
    EXPECT_GT(gaveUpAt, 20.0f);
    EXPECT_LT(gaveUpAt, 22.0f);

    // Going home it ignores the player, even one standing in its way.
    player.transform().SetPosition(lion.transform().position() + glm::vec3(0, 0, -5));
    RunSeconds(15.0f);
    EXPECT_LT(Flat(lion.transform().position(), lion.home()), 2.0f);
    // No bite in the whole test: the player kept ahead during the chase and was ignored on the way
    // home.
    EXPECT_TRUE(player.hits.empty());
}

TEST_F(CreatureTest, ALargeAnimalIgnoresThePlayerUntilHurtThenCharges) {
    CreatureAI& buffalo = Creature(Behaviour::Large, {100, 10, 100}, 0.0f, "Buffalo");
    Receiver& player = Player({100, 10, 110});
    for (int frame = 0; frame < 120; ++frame) {
        // A noisy player in plain sight.
        player.transform().SetPosition(player.transform().position() +
                                       glm::vec3(frame % 2 == 0 ? 0.2f : -0.2f, 0, 0));
        engine.RunFrame();
    }
    EXPECT_NE(buffalo.state(), CreatureState::Chase);
    EXPECT_NE(buffalo.state(), CreatureState::Flee);
    EXPECT_TRUE(player.hits.empty());

    buffalo.Damage(10, &player.transform(), 400.0f, false);
    // No frame runs between the blow and this check, so Damage itself must switch the state
    // instead of leaving it to the next thought.
    EXPECT_EQ(buffalo.state(), CreatureState::Chase);
    RunSeconds(4.0f);
    EXPECT_FALSE(player.hits.empty()) << "the charge lands";
}

TEST_F(CreatureTest, CreaturesKeepToTheGroundAndTurnAwayFromSlopesTheyCannotClimb) {
    // Flat at 10 m up to x = 120, a 60° wall, then a plateau 30 m higher.
    engine::Destroy(*engine::GameObject::Find("Ground"));
    // The fixture's flat ground has to be gone before the new one is built, or both terrains would
    // be there to stand on.
    engine.RunFrame();
    // A rise of 1.75 m per metre is a slope of about 60°. The clamp reaches its 30 m at x = 137,
    // where the plateau begins.
    testing_support::Arena(
        [](float x, float) { return 10.0f + std::clamp((x - 120.0f) * 1.75f, 0.0f, 30.0f); });
    CreatureAI& zebra = Creature(Behaviour::Grazer, {110, 10, 100}, 90.0f);
    const Receiver& player = Player({98, 10, 100});  // drives it east, at the wall
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        engine.RunFrame();
        // Keeps the peak of the whole run, as the final height alone would miss a climb followed
        // by a slide back.
        highest = std::max(highest, zebra.transform().position().y);
    }
    const glm::vec3 at = zebra.transform().position();
    // Half a metre above the flat is reached about 0.3 m up the wall, in line with the limit of
    // 120.5 on x below.
    EXPECT_LT(highest, 10.5f) << "never climbed the wall";
    EXPECT_LE(at.x, 120.5f);
    // Zebra and player both start at z = 100, so any distance along z comes from turning aside at
    // the wall.
    EXPECT_GT(std::abs(at.z - 100.0f), 10.0f) << "ran along the wall instead";
    EXPECT_GT(Flat(at, player.transform().position()), 20.0f);
}

TEST_F(CreatureTest, ItNeverRunsIntoAnotherAnimalOrThePlayer) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
    };
    for (const Case& c : {Case{"another animal", kCreatureLayer, kHuntedTag},
                          Case{"the player", kPlayerLayer, kPlayerTag}}) {
        SCOPED_TRACE(c.what);
        // Hurt from the west, the zebra flees east, where the body stands in its way.
        CreatureAI& zebra = Creature(Behaviour::Grazer, {100, 10, 100}, 90.0f);
        zebra.stats.alertDistance = 0.0f;  // blind to the player: it runs at it
        engine::GameObject& hunter = engine::GameObject::Create("Hunter");
        hunter.transform().SetPosition({96, 10, 100});
        engine::GameObject& body = testing_support::Body("Body", {103, 10, 100.2f}, c.layer, c.tag);
        engine.RunFrame();
        zebra.Damage(10, &hunter.transform(), 400.0f, false);
        float closest = 1e9f;
        for (int frame = 0; frame < 180; ++frame) {
            engine.RunFrame();
            closest = std::min(closest, Flat(zebra.transform().position(), {103, 10, 100.2f}));
        }
        EXPECT_GE(closest, 1.0f - 0.05f) << "the two bodies' radii apart at least";
        EXPECT_GT(zebra.transform().position().x, 104.0f) << "round it and on";
        for (engine::GameObject* object : {&zebra.gameObject(), &hunter, &body}) {
            engine::Destroy(*object);
        }
        engine.RunFrame();
    }
}

TEST_F(CreatureTest, NoStandOffWhereItCanNeitherBiteNorGetNearer) {
    // A cliff 3 m high along x = 100 with a ledge east of it; on it, around (121, 170), a pit
    // 3 m across walled in but for a gap a third of the way round, facing west.
    engine::Destroy(*engine::GameObject::Find("Ground"));
    engine.RunFrame();
    testing_support::Arena([](float x, float z) {
        const float ledge = x > 100.0f ? 3.0f : 0.0f;
        const glm::vec2 off{x - 121.0f, z - 170.0f};
        const float r = glm::length(off);
        const bool gap = std::atan2(std::abs(off.y), -off.x) < glm::radians(30.0f);
        const float wall = r > 1.5f && r < 8.0f && !gap ? 6.0f * (r - 1.5f) : 0.0f;
        return 10.0f + ledge + std::min(wall, 30.0f);
    });
    struct Case {
        const char* what;
        Behaviour behaviour;
        glm::vec3 creature;
        float yaw;
        glm::vec3 player;
        // What shows it did not stand there: a bite landed, it went home or settled, it got out.
        std::function<bool(const CreatureAI&, const Receiver&)> over;
    };
    const Case cases[] = {
        {"the player below the ledge it stands on: it steps off and bites",
         Behaviour::Predator,
         {101, 13, 60},
         -90.0f,
         {99.5f, 10, 60},
         [](const CreatureAI&, const Receiver& player) { return !player.hits.empty(); }},
        {"the player up the cliff: it gives the chase up",
         Behaviour::Predator,
         {99, 10, 100},
         90.0f,
         {101.5f, 13, 100},
         [](const CreatureAI& lion, const Receiver&) {
             return lion.state() != CreatureState::Chase && lion.state() != CreatureState::Attack;
         }},
        {"cornered in the pit: it bolts out past the player",
         Behaviour::Grazer,
         {121, 13, 170},
         90.0f,
         {113, 13, 170},
         [](const CreatureAI& zebra, const Receiver&) {
             return zebra.transform().position().x < 116.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureAI& creature = Creature(c.behaviour, c.creature, c.yaw);
        Receiver& player = Player(c.player);
        engine.RunFrame();
        creature.Damage(1, &player.transform(), 0.0f, false);  // provoked, or scared
        bool over = false;
        for (int frame = 0; frame < 60 * 12 && !over; ++frame) {
            engine.RunFrame();
            over = c.over(creature, player);
        }
        EXPECT_TRUE(over);
        engine::Destroy(creature.gameObject());
        engine::Destroy(player.gameObject());
        engine.RunFrame();
    }

    // Going home up the cliff it cannot climb, it settles where it stands.
    CreatureAI& lion = Creature(Behaviour::Predator, {99, 10, 100}, 180.0f, "Loin");
    lion.SetHome({104, 13, 100});
    lion.stats.leashDistance = 0.5f;
    const Receiver& player = Player({99, 10, 90});  // in sight: the chase starts, and ends
    bool returned = false;
    for (int frame = 0; frame < 60 * 12 && lion.home() == glm::vec3(104, 13, 100); ++frame) {
        engine.RunFrame();
        returned = returned || lion.state() == CreatureState::Return;
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(lion.home(), lion.transform().position()) << "home is where it stands";
    EXPECT_LT(lion.transform().position().x, 100.5f);
    (void)player;
}

}  // namespace
}  // namespace creature_ai
