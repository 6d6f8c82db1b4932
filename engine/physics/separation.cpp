#include "engine/physics/separation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

std::optional<UprightBody> UprightBody::Of(const Collider& collider) {
    const glm::vec3 scale = glm::abs(collider.transform().lossyScale());
    UprightBody body;
    body.centre = collider.WorldCenter();
    switch (collider.shape()) {
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            body.radius = capsule.radius() * std::max(scale.x, scale.z);
            body.halfHeight = std::max(capsule.height() * scale.y * 0.5f, body.radius);
            return body;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            body.radius = sphere.radius() * std::max({scale.x, scale.y, scale.z});
            body.halfHeight = body.radius;
            return body;
        }
        case ColliderShape::Box:
        case ColliderShape::Terrain:
            break;
    }
    return std::nullopt;
}

glm::vec2 PushOut(const UprightBody& self, const UprightBody& other, glm::vec2 fallback) {
    if (std::abs(self.centre.y - other.centre.y) >= self.halfHeight + other.halfHeight) {
        return glm::vec2(0.0f);  // one stands above the other
    }
    const glm::vec2 apart{self.centre.x - other.centre.x, self.centre.z - other.centre.z};
    const float distance = glm::length(apart);
    const float overlap = self.radius + other.radius - distance;
    if (overlap <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return (distance > 1e-4f ? apart / distance : fallback) * overlap;
}

}  // namespace engine
