#pragma once
// Colliders: the shapes the physics module knows an object by. A collider
// takes its object's layer (0..31, read at each query) and tag, and its
// placement from the object's Transform: centre is in the object's local
// space, sizes are scaled by the object's world scale.
//
// A collider joins the physics world when it is enabled on an active object
// and leaves it when disabled, deactivated or destroyed (which ends its
// trigger contacts, see physics.h). Without a Rigidbody on its object a
// collider is static: it may still be moved, and the world follows its
// Transform at the next physics step or Physics::SyncTransforms().
//
// A trigger collider blocks nothing; it reports the colliders it touches to
// the TriggerListener components of both objects.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Rigidbody;

enum class ColliderShape { Sphere, Box, Capsule, Terrain };

class Collider : public Component {
public:
    virtual ColliderShape shape() const = 0;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on);
    glm::vec3 center() const { return m_center; }
    void SetCenter(glm::vec3 center);

    // The Rigidbody on the same object, or none.
    Ref<Rigidbody> attachedRigidbody() const;
    // The world point of the centre.
    glm::vec3 WorldCenter() const;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Rebuilds the collider in the world at once, so queries see the change.
    void Changed();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
};

}  // namespace engine
