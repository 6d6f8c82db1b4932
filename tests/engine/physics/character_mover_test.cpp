// Ground movement on terrains of known shape: speeds, turning, slopes, falls and bounds, and
// the push of other characters' bodies.
#include "engine/physics/character_mover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_module.h"
#include "engine/terrain/terrain.h"

namespace engine {
namespace {

// A 200 × 200 m terrain at the origin whose height (in metres) is ground(x).
Terrain& Ground(const std::function<float(float)>& ground) {
    GameObject& object = GameObject::Create("Ground");
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(257);
    data->SetSize({200.0f, 100.0f, 200.0f});
    std::vector<float> heights;
    for (int z = 0; z < 257; ++z) {
        for (int x = 0; x < 257; ++x) {
            heights.push_back(ground(200.0f * x / 256.0f) / 100.0f);
        }
    }
    data->SetHeights(heights);
    Terrain& terrain = object.AddComponent<Terrain>();
    terrain.terrainData = data;
    return terrain;
}

CharacterMover& Character(glm::vec3 feet, float yawDegrees = 90.0f) {
    GameObject& object = GameObject::Create("Walker");
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    object.transform().SetPosition(feet);
    object.transform().SetEulerAngles({0, yawDegrees, 0});  // 90: facing +x
    return object.AddComponent<CharacterMover>();
}

void Walk(CharacterMover& mover, float seconds, float frame, bool run = false, float turn = 0.0f) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) {
        mover.Move(1.0f, turn, run, frame);
    }
}

TEST(CharacterMover, WalksRunsAndTurnsOnFlatGround) {
    Engine engine;
    Ground([](float) { return 10.0f; });
    CharacterMover& mover = Character({50, 10, 50});
    Walk(mover, 1.0f, 0.02f);
    EXPECT_NEAR(mover.transform().position().x, 52.0f, 1e-3f);
    Walk(mover, 1.0f, 0.02f, true);
    EXPECT_NEAR(mover.transform().position().x, 58.0f, 1e-3f);
    EXPECT_TRUE(mover.isGrounded());

    // Half a second of full right turn at 180°/s: from +x to -z.
    Walk(mover, 0.5f, 0.02f, false, 1.0f);
    const glm::vec3 forward = mover.transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
    EXPECT_NEAR(mover.transform().position().y, 10.0f, 1e-4f);
}

TEST(CharacterMover, ClimbsSlopesUpToTheLimitAndStepsOnlyUpToTheOffset) {
    // Flat until x = 100, then a ramp of the given angle up to a plateau at top metres.
    struct Case {
        float rampDegrees;
        float top;
        bool climbs;
    };
    const Case cases[] = {{20.0f, 50.0f, true},
                          {40.0f, 50.0f, true},
                          {50.0f, 50.0f, false},
                          {70.0f, 50.0f, false},
                          {70.0f, 0.2f, true}};  // steep, but lower than the step offset
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rampDegrees << "°");
        Engine engine;
        const float rise = std::tan(glm::radians(c.rampDegrees));
        auto height = [&](float x) { return std::clamp((x - 100.0f) * rise, 0.0f, c.top); };
        Ground(height);
        CharacterMover& mover = Character({90, 0, 100});
        mover.settings.slopeLimit = 45.0f;
        mover.settings.stepOffset = 0.3f;
        Walk(mover, 10.0f, 0.02f);
        const glm::vec3 at = mover.transform().position();
        if (c.climbs) {
            EXPECT_GT(at.x, 105.0f);
        } else {
            // A step's height up at most, beyond the grid cell over which
            // the sampled ground bends from flat to steep.
            const float cell = 200.0f / 256.0f;
            EXPECT_LT(at.y, 0.3f + cell * rise);
            EXPECT_LT(at.x, 101.0f);
        }
        EXPECT_NEAR(at.y, height(at.x), 0.05f);
    }
}

TEST(CharacterMover, NeverFallsThroughAtAnyFrameRateAndStaysInBounds) {
    for (float frame : {1.0f / 240.0f, 1.0f / 30.0f, 0.5f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << " s");
        Engine engine;
        Ground([](float x) { return 5.0f + 3.0f * std::sin(x * 0.1f); });
        CharacterMover& mover = Character({20, 40, 100}, -90.0f);  // high up, facing -x
        Terrain& terrain = *Terrain::activeTerrain();
        bool landed = false;
        for (float t = 0; t < 12.0f; t += frame) {
            mover.Move(1.0f, 0.0f, true, frame);
            const glm::vec3 p = mover.transform().position();
            EXPECT_GE(p.y, terrain.SampleHeight(p) - 1e-3f);
            landed = landed || mover.isGrounded();
        }
        EXPECT_TRUE(landed);
        const glm::vec3 p = mover.transform().position();
        EXPECT_NEAR(p.x, 0.5f, 1e-3f);  // at the edge, a radius inside
        EXPECT_NEAR(p.y, terrain.SampleHeight(p), 1e-3f);
    }
}

TEST(CharacterMover, OtherCharactersBodiesPushItOutAlongTheGround) {
    constexpr int kBodyLayer = 9;
    struct Case {
        const char* what;
        glm::vec3 body;  // feet of a 2 m capsule of radius 0.5 standing there
        int layer = kBodyLayer;
        bool trigger = false;
        float walk = 0.0f;       // seconds walked towards +x first
        float clearance = 1.0f;  // the least distance between the axes, after
        float passes = 0.0f;     // or, for a body that does not push: where the walk ends
    };
    const Case cases[] = {
        {"walking into one stops at it", {55, 10, 50}, kBodyLayer, false, 3.0f},
        {"standing half inside one", {50.3f, 10, 50}, kBodyLayer, false, 0.0f},
        {"standing right on it", {50, 10, 50}, kBodyLayer, false, 0.0f},
        {"a body on another layer", {55, 10, 50}, 3, false, 3.0f, 0.0f, 56.0f},
        {"a trigger", {55, 10, 50}, kBodyLayer, true, 3.0f, 0.0f, 56.0f},
        {"one on a ledge above", {55, 13, 50}, kBodyLayer, false, 3.0f, 0.0f, 56.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        PhysicsModule::Install();
        Ground([](float) { return 10.0f; });
        GameObject& other = GameObject::Create("Other");
        other.SetLayer(c.layer);
        other.transform().SetPosition(c.body);
        CapsuleCollider& body = other.AddComponent<CapsuleCollider>();
        body.SetCenter({0, 1, 0});
        body.SetIsTrigger(c.trigger);
        CharacterMover& mover = Character({50, 10, 50});
        mover.settings.pushedBy = LayerMask{1} << kBodyLayer;
        engine.RunFrame();  // the physics world takes the bodies in
        Walk(mover, c.walk, 0.02f);
        mover.Move(0.0f, 0.0f, false, 0.02f);
        const glm::vec3 at = mover.transform().position();
        if (c.passes > 0.0f) {
            EXPECT_NEAR(at.x, c.passes, 1e-3f) << "walks on";
            continue;
        }
        EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(c.body.x, c.body.z)),
                  c.clearance - 1e-3f);
        EXPECT_LT(at.x, c.body.x) << "on its own side";
        EXPECT_NEAR(at.y, 10.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
