#pragma once
// A box of the given full size (x, y, z) around the collider's centre,
// turned with the object.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    ColliderShape shape() const override { return ColliderShape::Box; }
    glm::vec3 size() const { return m_size; }
    void SetSize(glm::vec3 size);  // a negative component asserts

private:
    glm::vec3 m_size{1.0f};
};

}  // namespace engine
