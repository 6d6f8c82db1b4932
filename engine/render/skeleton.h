#pragma once
// A creature's bones in the model's rest space (+Y up, +Z forward, the origin
// on the ground). Every bone turns about its own joint; at rest no bone is
// turned, so a bone's frame is its joint's position and the model's axes. A
// pose turns each bone relative to its parent (and may shift it), and the
// palette is what the skinning multiplies the rest vertices by.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

struct Bone {
    std::string name;
    int parent = -1;        // an earlier bone, or -1 for the root
    glm::vec3 joint{0.0f};  // where it turns, at rest
    glm::vec3 end{0.0f};    // where it ends at rest: the skin near the segment follows it
};

struct BonePose {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // relative to the parent's frame
    glm::vec3 shift{0.0f};                       // of the joint, in the parent's frame
};

class Skeleton {
public:
    // The new bone's index; parents come before their children.
    int Add(std::string name, int parent, glm::vec3 joint, glm::vec3 end);
    int Find(std::string_view name) const;  // -1 when there is none
    const std::vector<Bone>& bones() const { return m_bones; }
    std::size_t size() const { return m_bones.size(); }

    // Each bone's frame in model space for `pose` (one entry a bone), placed
    // under `root` (the whole body's placement in model space).
    void Frames(std::span<const BonePose> pose, const glm::mat4& root,
                std::span<glm::mat4> frames) const;
    // Skinning matrices from frames: a rest vertex times palette[i] is where bone i takes it.
    void Palette(std::span<const glm::mat4> frames, std::span<glm::mat4> palette) const;

private:
    std::vector<Bone> m_bones;
};

// The frame a bone has in its parent for a pose: its rest offset from the
// parent's joint, shifted, then turned.
glm::mat4 LocalFrame(const Skeleton& skeleton, int bone, const BonePose& pose);

}  // namespace engine::render
