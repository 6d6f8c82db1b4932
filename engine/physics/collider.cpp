/*
 * Carries changes on a collider into the physics world. Enabling adds the collider, disabling
 * removes it, and the setters store their value before Changed() has the world rebuild the Bullet
 * shape from it. Without a physics module the values are only kept, to be read when a world builds
 * the collider.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_local.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void Collider::SetIsTrigger(bool on) {
    if (m_isTrigger != on) {
        m_isTrigger = on;
        Changed();
    }
}

void Collider::SetCenter(glm::vec3 center) {
    if (m_center != center) {
        m_center = center;
        Changed();
    }
}

// The world ignores a collider it does not hold, so the setters also work on a disabled one.
void Collider::Changed() {
    if (PhysicsModule* physics = PhysicsModule::Current()) {
        physics->world().Rebuild(*this);
    }
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    return GetComponent<Rigidbody>();
}

glm::vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(m_center);
}

void Collider::OnEnable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) {
        physics->world().Add(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsModule* physics = PhysicsModule::Current()) {
        physics->world().Remove(*this);
    }
}

void SphereCollider::SetRadius(float radius) {
    KESTROVA_ASSERT(radius >= 0.0f, "a sphere's radius cannot be negative");
    m_radius = radius;
    Changed();
}

void BoxCollider::SetSize(glm::vec3 size) {
    KESTROVA_ASSERT(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f,
                    "a box's size cannot be negative");
    m_size = size;
    Changed();
}

void CapsuleCollider::SetRadius(float radius) {
    KESTROVA_ASSERT(radius >= 0.0f, "a capsule's radius cannot be negative");
    m_radius = radius;
    Changed();
}

// A height below twice the radius is accepted: the build then clamps the cylinder to zero, which
// leaves a sphere.
void CapsuleCollider::SetHeight(float height) {
    KESTROVA_ASSERT(height >= 0.0f, "a capsule's height cannot be negative");
    m_height = height;
    Changed();
}

}  // namespace engine
