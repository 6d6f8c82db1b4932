#include "engine/render/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

int Skeleton::Add(std::string name, int parent, glm::vec3 joint, glm::vec3 end) {
    m_bones.push_back(Bone{std::move(name), parent, joint, end});
    return static_cast<int>(m_bones.size()) - 1;
}

int Skeleton::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        if (m_bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

glm::mat4 LocalFrame(const Skeleton& skeleton, int bone, const BonePose& pose) {
    const Bone& b = skeleton.bones()[static_cast<std::size_t>(bone)];
    const glm::vec3 base =
        b.parent < 0 ? b.joint
                     : b.joint - skeleton.bones()[static_cast<std::size_t>(b.parent)].joint;
    glm::mat4 frame = glm::mat4_cast(pose.rotation);
    frame[3] = glm::vec4(base + pose.shift, 1.0f);
    return frame;
}

void Skeleton::Frames(std::span<const BonePose> pose, const glm::mat4& root,
                      std::span<glm::mat4> frames) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const glm::mat4 local = LocalFrame(*this, static_cast<int>(i), pose[i]);
        const int parent = m_bones[i].parent;
        frames[i] = (parent < 0 ? root : frames[static_cast<std::size_t>(parent)]) * local;
    }
}

void Skeleton::Palette(std::span<const glm::mat4> frames, std::span<glm::mat4> palette) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        palette[i] = glm::translate(frames[i], -m_bones[i].joint);
    }
}

}  // namespace engine::render
