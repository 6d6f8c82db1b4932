/*
 * Builds flat-shaded triangle meshes and poses their vertices. Boxes reduce to tapered boxes and
 * those to AddTriangle, which computes the normal and passes limb and pivot on to each vertex.
 * PosedVertex later reads that limb and pivot to swing, nod or sway the vertex, then bobs and
 * topples the body as a whole.
 */
#include "engine/render/mesh_data.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine::render {
namespace {

// Trot: diagonal legs move together.
constexpr std::array<float, 4> kLegPhase = {0.0f, 3.14159265f, 3.14159265f, 0.0f};
constexpr float kLegSwing = 0.55f;  // radians at full stride
constexpr float kHeadNod = 0.08f;
constexpr float kTailSway = 0.35f;
constexpr float kBodyBob = 0.04f;  // metres at full stride

// A positive angle turns +Y towards +Z, so a leg hanging down from its pivot swings backwards, to
// -Z.
glm::vec3 RotateX(glm::vec3 v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
glm::vec3 RotateY(glm::vec3 v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
glm::vec3 RotateZ(glm::vec3 v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace

glm::vec3 MeshData::boundsMin() const {
    glm::vec3 low(std::numeric_limits<float>::max());
    for (const auto& v : vertices) {
        low = glm::min(low, v.position);
    }
    // An empty mesh gives a point at the origin instead of the huge starting value.
    return vertices.empty() ? glm::vec3(0.0f) : low;
}

glm::vec3 MeshData::boundsMax() const {
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices) {
        high = glm::max(high, v.position);
    }
    return vertices.empty() ? glm::vec3(0.0f) : high;
}

// The normal follows the winding: a, b, c must run counter-clockwise seen from outside, or the
// face is lit from the wrong side.
void MeshData::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour, Limb limb,
                           glm::vec3 pivot) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle without area has no direction, so it takes straight up; dividing by its zero
    // length would put NaN in the normal.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (glm::vec3 p : {a, b, c}) {
        vertices.push_back(MeshVertex{p, normal, colour, pivot, static_cast<float>(limb)});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

// The rotation turns about `base`, the middle of the bottom ring. Six quads of two triangles add
// 36 vertices, none shared, so each face keeps its own normal.
void MeshData::AddTaperedBox(glm::vec3 base, float height, glm::vec2 bottomHalf, glm::vec2 topHalf,
                             glm::quat rotation, glm::vec3 colour, Limb limb, glm::vec3 pivot) {
    // Corners counter-clockwise seen from above, bottom ring then top ring.
    const std::array<glm::vec2, 4> ring = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                           glm::vec2(-1, 1)};
    std::array<glm::vec3, 8> p;
    for (int i = 0; i < 4; ++i) {
        p[i] =
            base + rotation * glm::vec3(ring[i].x * bottomHalf.x, 0.0f, ring[i].y * bottomHalf.y);
        p[i + 4] =
            base + rotation * glm::vec3(ring[i].x * topHalf.x, height, ring[i].y * topHalf.y);
    }
    const auto quad = [&](int a, int b, int c, int d) {
        AddTriangle(p[a], p[b], p[c], colour, limb, pivot);
        AddTriangle(p[a], p[c], p[d], colour, limb, pivot);
    };
    quad(0, 1, 2, 3);  // bottom, facing down
    quad(4, 7, 6, 5);  // top
    quad(0, 4, 5, 1);  // back (-z)
    quad(1, 5, 6, 2);  // right
    quad(2, 6, 7, 3);  // front
    quad(3, 7, 4, 0);  // left
}

void MeshData::AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation, glm::vec3 colour,
                      Limb limb, glm::vec3 pivot) {
    // Stepping down by the rotated half height makes the turn about the base come out as a turn
    // about the centre.
    const glm::vec3 base = centre - rotation * glm::vec3(0.0f, halfExtents.y, 0.0f);
    AddTaperedBox(base, 2.0f * halfExtents.y, {halfExtents.x, halfExtents.z},
                  {halfExtents.x, halfExtents.z}, rotation, colour, limb, pivot);
}

void MeshData::Append(const MeshData& other) {
    // Taken before the insert: the other mesh's index 0 must land on the first vertex added here.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) {
        indices.push_back(i + offset);
    }
}

MeshVertex PosedVertex(const MeshVertex& vertex, const Pose& pose) {
    MeshVertex out = vertex;
    // The limb travels as a float, so adding a half before truncating rounds it to the nearest
    // value.
    const auto limb = static_cast<int>(vertex.limb + 0.5f);
    const float alive = 1.0f - pose.fallen;
    // Falling fades the gait: at fallen 0.5 a full stride swings half as far, and at 1 legs, head
    // and bob are still.
    const float swing = pose.stride * alive;
    const auto turn = [&](auto rotate, float angle) {
        out.position = vertex.pivot + rotate(vertex.position - vertex.pivot, angle);
        out.normal = rotate(vertex.normal, angle);
    };
    if (limb >= static_cast<int>(Limb::FrontLeftLeg) &&
        limb <= static_cast<int>(Limb::BackRightLeg)) {
        // Legs are numbered from 1, the phases from 0. At phase pi/2 the front left leg is at
        // +0.55 radians and the front right at -0.55.
        const float offset = kLegPhase[static_cast<std::size_t>(limb - 1)];
        turn(RotateX, kLegSwing * swing * std::sin(pose.phase + offset));
    } else if (limb == static_cast<int>(Limb::Head)) {
        turn(RotateX, kHeadNod * swing * std::sin(2.0f * pose.phase));
    } else if (limb == static_cast<int>(Limb::Tail)) {
        // The 0.3 keeps the tail moving at a standstill, by up to 0.105 radians.
        turn(RotateY, kTailSway * (0.3f + swing) * std::sin(pose.phase));
    }
    // Runs from 0 up to 0.04 twice a cycle and never goes below 0, so the bob doesn't push the
    // feet into the ground.
    out.position.y += kBodyBob * swing * 0.5f * (1.0f - std::cos(2.0f * pose.phase));
    // Last, because it tips the already posed body about the origin: a quarter turn at fallen 1
    // takes a point at height 1 to x = -1, and the lift then raises it.
    if (pose.fallen > 0.0f) {
        const float angle = pose.fallen * 1.5707963f;
        out.position = RotateZ(out.position, angle);
        out.normal = RotateZ(out.normal, angle);
        out.position.y += pose.fallen * pose.lift;
    }
    return out;
}

}  // namespace engine::render
