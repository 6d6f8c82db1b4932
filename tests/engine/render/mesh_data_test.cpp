// Posing models tagged by limb on the CPU, with the sums the vertex shader uses.

#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

// A four-legged box figure whose limbs turn about their tops, as a model tagged by limb is.
constexpr float kBodyWidth = 0.45f;
constexpr float kBodyHeight = 0.6f;
constexpr float kLegLength = 0.8f;
MeshData LimbedAnimal() {
    MeshData mesh;
    const glm::quat none(1, 0, 0, 0);
    mesh.AddBox({0, kLegLength + kBodyHeight / 2, 0}, {kBodyWidth / 2, kBodyHeight / 2, 0.7f}, none,
                glm::vec3(0.7f));
    const struct {
        Limb limb;
        float x, z;
    } legs[] = {{Limb::FrontLeftLeg, -0.16f, 0.6f},
                {Limb::FrontRightLeg, 0.16f, 0.6f},
                {Limb::BackLeftLeg, -0.16f, -0.6f},
                {Limb::BackRightLeg, 0.16f, -0.6f}};
    for (const auto& leg : legs) {
        mesh.AddBox({leg.x, kLegLength / 2, leg.z}, {0.05f, kLegLength / 2, 0.05f}, none,
                    glm::vec3(0.6f), leg.limb, {leg.x, kLegLength, leg.z});
    }
    const glm::vec3 neck{0, kLegLength + kBodyHeight, 0.7f};
    mesh.AddBox(neck + glm::vec3(0, 0.15f, 0.15f), {0.1f, 0.12f, 0.18f}, none, glm::vec3(0.6f),
                Limb::Head, neck);
    const glm::vec3 rump{0, kLegLength + kBodyHeight * 0.8f, -0.7f};
    mesh.AddBox(rump + glm::vec3(0, -0.2f, -0.05f), {0.03f, 0.2f, 0.03f}, none, glm::vec3(0.5f),
                Limb::Tail, rump);
    return mesh;
}

struct Extent {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
};

Extent Posed(const MeshData& mesh, const Pose& pose, int onlyLimb = -1) {
    Extent e;
    for (const auto& v : mesh.vertices) {
        if (onlyLimb >= 0 && static_cast<int>(v.limb) != onlyLimb) {
            continue;
        }
        const glm::vec3 p = PosedVertex(v, pose).position;
        e.low = glm::min(e.low, p);
        e.high = glm::max(e.high, p);
    }
    return e;
}

TEST(MeshData, BoxFacesPointOutwards) {
    MeshData mesh;
    mesh.AddBox({1, 2, 3}, {0.5f, 1.0f, 2.0f},
                glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 1, 0))), glm::vec3(1));
    ASSERT_EQ(mesh.triangleCount(), 12u);
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const glm::vec3 middle = (mesh.vertices[i].position + mesh.vertices[i + 1].position +
                                  mesh.vertices[i + 2].position) /
                                 3.0f;
        EXPECT_GT(glm::dot(mesh.vertices[i].normal, middle - glm::vec3(1, 2, 3)), 0.0f) << i / 3;
    }
}

TEST(MeshData, WalkSwingsLegsAndKeepsTheBody) {
    const MeshData mesh = LimbedAnimal();
    const Pose still;
    Pose walking;
    walking.stride = 1.0f;
    walking.phase = 1.5707963f;  // front-left forward, front-right back

    for (const auto& v : mesh.vertices) {
        EXPECT_LT(glm::distance(PosedVertex(v, still).position, v.position), 1e-5f);
    }
    const auto legZ = [&](const Pose& pose, Limb limb) {
        const Extent e = Posed(mesh, pose, static_cast<int>(limb));
        return (e.low.z + e.high.z) / 2;
    };
    // Standing, the front legs are side by side; mid-stride they are apart, the diagonal pair
    // together.
    EXPECT_NEAR(legZ(still, Limb::FrontLeftLeg), legZ(still, Limb::FrontRightLeg), 1e-4f);
    EXPECT_GT(std::fabs(legZ(walking, Limb::FrontLeftLeg) - legZ(walking, Limb::FrontRightLeg)),
              0.3f);
    EXPECT_NEAR(legZ(walking, Limb::FrontLeftLeg) - legZ(still, Limb::FrontLeftLeg),
                legZ(walking, Limb::BackRightLeg) - legZ(still, Limb::BackRightLeg), 1e-3f);
    // The torso only bobs: its length stays.
    const Extent body = Posed(mesh, walking, static_cast<int>(Limb::Body));
    const Extent bodyStill = Posed(mesh, still, static_cast<int>(Limb::Body));
    EXPECT_NEAR(body.high.z - body.low.z, bodyStill.high.z - bodyStill.low.z, 1e-4f);
}

TEST(MeshData, ADeadAnimalLiesOnItsSideOnTheGround) {
    const MeshData mesh = LimbedAnimal();
    const glm::vec3 low = mesh.boundsMin();
    const glm::vec3 high = mesh.boundsMax();
    Pose dead;
    dead.fallen = 1.0f;
    dead.stride = 1.0f;  // no swing once dead
    dead.lift = (high.x - low.x) / 2;
    const Extent lying = Posed(mesh, dead);
    // The body's width is now its height, and the legs reach out along the ground.
    EXPECT_NEAR(lying.low.y, 0.0f, 0.02f);
    EXPECT_LT(lying.high.y, kBodyWidth + 0.2f);
    EXPECT_GT(lying.high.x - lying.low.x, kLegLength + kBodyHeight);
}

}  // namespace
}  // namespace engine::render
