#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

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

}  // namespace
}  // namespace engine::render
