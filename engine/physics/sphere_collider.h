#pragma once
// A sphere of the given radius around the collider's centre; a non-uniform
// scale uses its largest component.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    float radius() const { return m_radius; }
    void SetRadius(float radius);  // negative asserts

private:
    float m_radius = 0.5f;
};

}  // namespace engine
