#include "engine/render/frame_builder.h"

#include <glm/gtc/matrix_access.hpp>

namespace engine::render {
namespace {

// The six planes (left, right, bottom, top, near, far) of a GL clip space,
// normalised so a dot product with (point, 1) is a distance in metres.
void ExtractPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    const glm::vec4 r0 = glm::row(m, 0);
    const glm::vec4 r1 = glm::row(m, 1);
    const glm::vec4 r2 = glm::row(m, 2);
    const glm::vec4 r3 = glm::row(m, 3);
    // A clip-space point is inside when -w <= x <= w, and likewise for y and z. Row 3 plus row 0
    // is therefore positive to the right of the left plane, so the normals point inwards.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (auto& p : planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) {
            p /= length;
        }
    }
}

bool Inside(const glm::vec4 (&planes)[6], glm::vec3 centre, float radius) {
    for (const auto& p : planes) {
        // The sphere is out once it lies wholly behind one plane; touching counts as inside.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SphereInFrustum(const glm::mat4& viewProjection, glm::vec3 centre, float radius) {
    glm::vec4 planes[6];
    ExtractPlanes(viewProjection, planes);
    return Inside(planes, centre, radius);
}

void FrameBuilder::Begin(const glm::mat4& viewProjection, glm::vec3 eye, float drawDistance,
                         float shadowDistance) {
    ExtractPlanes(viewProjection, m_planes);
    m_eye = eye;
    m_drawDistance = drawDistance;
    m_shadowDistance = shadowDistance;
    // Clearing just the used buckets keeps their capacity and skips meshes that were not drawn.
    for (int mesh : m_used) {
        m_buckets[static_cast<std::size_t>(mesh)].casters.clear();
        m_buckets[static_cast<std::size_t>(mesh)].others.clear();
    }
    m_used.clear();
    m_plan.instances.clear();
    m_plan.scene.clear();
    m_plan.shadow.clear();
    m_plan.culled = 0;
}

bool FrameBuilder::Add(const DrawItem& item) {
    if (item.mesh < 0) {
        return false;
    }
    const float distance = glm::length(item.centre - m_eye) - item.radius;
    if (distance > m_drawDistance || !Inside(m_planes, item.centre, item.radius)) {
        ++m_plan.culled;
        return false;
    }
    const auto slot = static_cast<std::size_t>(item.mesh);
    if (slot >= m_buckets.size()) {
        m_buckets.resize(slot + 1);
    }
    Bucket& bucket = m_buckets[slot];
    if (bucket.casters.empty() && bucket.others.empty()) {
        m_used.push_back(item.mesh);
    }
    const bool caster = item.castsShadow && distance < m_shadowDistance;
    (caster ? bucket.casters : bucket.others).push_back(item.instance);
    return true;
}

const FramePlan& FrameBuilder::Finish() {
    for (int mesh : m_used) {
        const Bucket& bucket = m_buckets[static_cast<std::size_t>(mesh)];
        const auto first = static_cast<std::uint32_t>(m_plan.instances.size());
        // Casters go first so the shadow batch can share the scene batch's start with a smaller
        // count.
        m_plan.instances.insert(m_plan.instances.end(), bucket.casters.begin(),
                                bucket.casters.end());
        m_plan.instances.insert(m_plan.instances.end(), bucket.others.begin(), bucket.others.end());
        const auto total = static_cast<std::uint32_t>(bucket.casters.size() + bucket.others.size());
        m_plan.scene.push_back(DrawBatch{mesh, first, total});
        if (!bucket.casters.empty()) {
            m_plan.shadow.push_back(
                DrawBatch{mesh, first, static_cast<std::uint32_t>(bucket.casters.size())});
        }
    }
    return m_plan;
}

}  // namespace engine::render
