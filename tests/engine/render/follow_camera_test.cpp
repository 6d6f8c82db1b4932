// The third-person camera's placement: behind the target, never under the ground.

#include "engine/render/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::render {
namespace {

TEST(FollowCamera, StandsBehindTheTargetAtTheRigsDistanceAndPitch) {
    FollowRig rig;
    rig.distance = 10.0f;
    rig.pitch = 30.0f;
    rig.targetHeight = 1.0f;
    // Yaw 0 faces +Z, so behind is -Z; at 90 the target faces +X and the camera stands at -X. The
    // target is away from the origin, so a pose that forgot to add its position would fail.
    const struct {
        float targetYaw;
        glm::vec3 behind;  // horizontal direction from the target to the camera
    } cases[] = {{0.0f, {0, 0, -1}}, {90.0f, {-1, 0, 0}}, {180.0f, {0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetYaw);
        // With no ground function the height comes from the rig alone: 1 + 10 * sin(30 degrees) =
        // 6.
        const FollowPose pose = ComputeFollowPose(rig, {5, 0, 5}, c.targetYaw, nullptr);
        EXPECT_NEAR(glm::distance(pose.position, pose.lookAt), 10.0f, 1e-4f);
        EXPECT_NEAR(pose.position.y, 1.0f + 10.0f * std::sin(glm::radians(30.0f)), 1e-4f);
        const glm::vec3 flat =
            glm::normalize(glm::vec3(pose.position.x - 5, 0, pose.position.z - 5));
        // Both vectors have length 1, so a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(flat, c.behind), 1.0f, 1e-4f);
    }
}

TEST(FollowCamera, RisesOverGroundUnderItAndBetweenItAndTheTarget) {
    FollowRig rig;
    rig.distance = 10.0f;
    rig.pitch = 0.0f;
    rig.targetHeight = 1.0f;
    rig.groundClearance = 0.5f;
    // With pitch 0 the camera would stand at height 1 and z = -10. The slope is 10 high there, so
    // with the clearance it needs 10.5. The ridge is 4 high between z = -6 and -4 while the ground
    // under the camera is 0, so 4.5 is reached only if the line to the target is sampled too.
    const struct {
        const char* name;
        GroundHeight ground;
        float atLeast;
    } cases[] = {
        {"a slope rising behind the target", [](float, float z) { return -z; }, 10.5f},
        {"a ridge halfway", [](float, float z) { return std::fabs(z + 5.0f) < 1.0f ? 4.0f : 0.0f; },
         4.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FollowPose pose = ComputeFollowPose(rig, {0, 0, 0}, 0.0f, c.ground);
        EXPECT_GE(pose.position.y, c.atLeast - 1e-3f);
        EXPECT_GE(pose.position.y, c.ground(pose.position.x, pose.position.z) + 0.5f - 1e-3f);
    }
    // Flat ground below the camera leaves it where the rig puts it.
    EXPECT_NEAR(
        ComputeFollowPose(rig, {0, 0, 0}, 0.0f, [](float, float) { return 0.0f; }).position.y, 1.0f,
        1e-4f);
}

TEST(FollowCamera, OrbitKeepsThePitchWithinItsLimits) {
    FollowRig rig;
    // A step of 500 degrees overshoots any sensible limit, so the pitch must land exactly on it.
    Orbit(rig, 30.0f, 500.0f);
    EXPECT_EQ(rig.pitch, rig.maxPitch);
    EXPECT_FLOAT_EQ(rig.yaw, 30.0f);
    // The yaw wraps instead of stopping: 30 + 350 = 380, which reads as 20.
    Orbit(rig, 350.0f, -500.0f);
    EXPECT_EQ(rig.pitch, rig.minPitch);
    EXPECT_FLOAT_EQ(rig.yaw, 20.0f);
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

TEST(FollowCamera, ZoomStaysWithinTheRigsRangeAndIgnoresNonsense) {
    FollowRig rig;
    rig.distance = 6.0f;
    Zoom(rig, 0.5f);
    EXPECT_FLOAT_EQ(rig.distance, 3.0f);
    Zoom(rig, 0.1f);
    EXPECT_FLOAT_EQ(rig.distance, rig.minDistance);
    Zoom(rig, 100.0f);
    EXPECT_FLOAT_EQ(rig.distance, rig.maxDistance);
    for (float nonsense : {0.0f, -2.0f, std::nanf("")}) {
        Zoom(rig, nonsense);
        EXPECT_FLOAT_EQ(rig.distance, rig.maxDistance);
    }
}

TEST(FollowCamera, IsMovedOutOfEveryBodyAndStaysOverTheGround) {
    const auto flat = [](float, float) { return 0.0f; };
    const std::vector<CameraBody> bodies{{{0, 1, 0}, 1.0f}, {{10, 1, 0}, 2.0f}};
    const struct {
        const char* name;
        glm::vec3 camera;
        glm::vec3 expected;
    } cases[] = {
        {"clear of both", {5, 1, 0}, {5, 1, 0}},
        {"inside the small one", {0.5f, 1, 0}, {1.35f, 1, 0}},
        {"inside the large one", {10, 1, -1}, {10, 1, -2.35f}},
        {"below the middle: out over the top", {0, 0.5f, 0}, {0, 2.35f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 placed = KeepOutOfBodies(c.camera, bodies, flat, 0.4f);
        EXPECT_NEAR(glm::distance(placed, c.expected), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace engine::render
