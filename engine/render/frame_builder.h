#pragma once
// Turns what is in view into few draw calls: instances are culled against the
// view frustum and the draw distance, then grouped by mesh, so every mesh
// costs one call in the scene pass and at most one in the shadow pass
// however many instances it has. The builder keeps its buffers between
// frames: after the first frames, building allocates nothing.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/render_device.h"

namespace engine::render {

struct DrawItem {
    int mesh = -1;
    InstanceData instance;
    glm::vec3 centre{0.0f};  // of the bounding sphere, world space
    float radius = 0.0f;
    bool castsShadow = true;
};

struct FramePlan {
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> scene;   // one per mesh in view
    std::vector<DrawBatch> shadow;  // the casters near the camera: a prefix of each scene batch
    std::size_t culled = 0;         // items not drawn this frame
};

class FrameBuilder {
public:
    // shadowDistance 0: no shadow batches.
    void Begin(const glm::mat4& viewProjection, glm::vec3 eye, float drawDistance,
               float shadowDistance);
    // False when the item is culled.
    bool Add(const DrawItem& item);
    const FramePlan& Finish();

private:
    struct Bucket {
        std::vector<InstanceData> casters;
        std::vector<InstanceData> others;
    };
    glm::vec4 m_planes[6];
    glm::vec3 m_eye{0.0f};
    float m_drawDistance = 0.0f;
    float m_shadowDistance = 0.0f;
    std::vector<Bucket> m_buckets;  // by mesh slot
    std::vector<int> m_used;        // meshes with instances this frame, first use order
    FramePlan m_plan;
};

// True when the sphere is at least partly inside the frustum of viewProjection.
bool SphereInFrustum(const glm::mat4& viewProjection, glm::vec3 centre, float radius);

}  // namespace engine::render
