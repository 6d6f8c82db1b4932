#pragma once
// An upright capsule (along the object's local y) around the collider's
// centre: height is the whole length tip to tip, at least twice the radius
// (a shorter height counts as a sphere). Characters use it.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    float radius() const { return m_radius; }
    void SetRadius(float radius);  // negative asserts
    float height() const { return m_height; }
    void SetHeight(float height);  // negative asserts

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};

}  // namespace engine
