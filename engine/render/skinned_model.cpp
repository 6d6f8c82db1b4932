#include "engine/render/skinned_model.h"

namespace engine::render {

MeshData SkinnedModel::RestMesh() const {
    MeshData mesh;
    mesh.vertices.reserve(vertices.size());
    for (const SkinnedVertex& v : vertices) {
        MeshVertex out;
        out.position = v.position;
        out.normal = v.normal;
        out.colour = glm::vec3(0.6f);
        mesh.vertices.push_back(out);
    }
    mesh.indices = indices;
    return mesh;
}

glm::vec3 SkinPoint(const SkinnedVertex& vertex, std::span<const glm::mat4> palette) {
    glm::vec4 sum(0.0f);
    const glm::vec4 rest(vertex.position, 1.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        if (vertex.weights[static_cast<int>(i)] > 0.0f) {
            sum += vertex.weights[static_cast<int>(i)] * (palette[vertex.bones[i]] * rest);
        }
    }
    return glm::vec3(sum);
}

}  // namespace engine::render
