#include "engine/render/mesh_data.h"

#include <array>
#include <limits>

namespace engine::render {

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

void MeshData::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 colour) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (glm::vec3 p : {a, b, c}) {
        vertices.push_back(MeshVertex{p, normal, colour});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void MeshData::AddTaperedBox(glm::vec3 base, float height, glm::vec2 bottomHalf, glm::vec2 topHalf,
                             glm::quat rotation, glm::vec3 colour) {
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
        AddTriangle(p[a], p[b], p[c], colour);
        AddTriangle(p[a], p[c], p[d], colour);
    };
    quad(0, 1, 2, 3);  // bottom, facing down
    quad(4, 7, 6, 5);  // top
    quad(0, 4, 5, 1);  // back (-z)
    quad(1, 5, 6, 2);  // right
    quad(2, 6, 7, 3);  // front
    quad(3, 7, 4, 0);  // left
}

void MeshData::AddBox(glm::vec3 centre, glm::vec3 halfExtents, glm::quat rotation,
                      glm::vec3 colour) {
    const glm::vec3 base = centre - rotation * glm::vec3(0.0f, halfExtents.y, 0.0f);
    AddTaperedBox(base, 2.0f * halfExtents.y, {halfExtents.x, halfExtents.z},
                  {halfExtents.x, halfExtents.z}, rotation, colour);
}

void MeshData::Append(const MeshData& other) {
    // Taken before the insert: the other mesh's index 0 must land on the first vertex added here.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) {
        indices.push_back(i + offset);
    }
}

void MeshData::MakeFoliage(std::size_t first, float suppleness, float bendHeight) {
    for (std::size_t i = first; i < vertices.size(); ++i) {
        vertices[i].surface = static_cast<float>(Surface::Foliage);
        vertices[i].suppleness = suppleness;
        vertices[i].bendHeight = bendHeight;
    }
}

}  // namespace engine::render
