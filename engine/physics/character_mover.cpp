#include "engine/physics/character_mover.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/separation.h"
#include "engine/terrain/terrain.h"

namespace engine {

void CharacterMover::SetTerrain(Terrain* terrain) {
    m_terrain = Ref<Terrain>(terrain);
}

// Falls back to the active terrain when none is set. Terrain without data also gives null, so Move
// can use terrainData unchecked.
Terrain* CharacterMover::Ground() {
    if (!m_terrain) {
        m_terrain = Terrain::activeTerrain();
    }
    Terrain* terrain = m_terrain.get();
    return terrain != nullptr && terrain->terrainData != nullptr ? terrain : nullptr;
}

CharacterMover::Capsule CharacterMover::Shape() {
    if (!m_capsule) {
        m_capsule = GetComponent<CapsuleCollider>();
    }
    const CapsuleCollider* capsule = m_capsule.get();
    if (capsule == nullptr) {
        return {0.5f, 0.0f};
    }
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    // The second value is the height of the feet relative to the object's origin. At scale 1,
    // height 2 and centre y 0 give -1; centre y 1 gives 0.
    return {capsule->radius() * std::max(scale.x, scale.z),
            capsule->center().y * scale.y - capsule->height() * scale.y * 0.5f};
}

void CharacterMover::Move(float forward, float turn, bool run, float deltaTime) {
    Transform& placement = transform();
    const glm::vec3 start = placement.position();
    Terrain* terrain = Ground();
    const float dt = std::isfinite(deltaTime) ? std::max(deltaTime, 0.0f) : 0.0f;
    forward = std::isfinite(forward) ? std::clamp(forward, -1.0f, 1.0f) : 0.0f;
    turn = std::isfinite(turn) ? std::clamp(turn, -1.0f, 1.0f) : 0.0f;

    // Turning about the world's up axis keeps the character upright.
    const float yaw = glm::radians(turn * settings.turnSpeed * dt);
    const glm::quat rotation =
        glm::normalize(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * placement.rotation());
    glm::vec3 heading = rotation * glm::vec3(0, 0, 1);
    heading.y = 0.0f;
    heading = glm::length(heading) > 1e-6f ? glm::normalize(heading) : glm::vec3(0, 0, 1);

    const Capsule capsule = Shape();
    const float speed = (run ? settings.runSpeed : settings.walkSpeed) * forward;
    glm::vec3 position = start;
    if (terrain == nullptr) {
        position += heading * speed * dt;
        placement.SetPositionAndRotation(position, rotation);
        m_velocity = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
        return;
    }

    const glm::vec3 base = terrain->GetPosition();
    const glm::vec3 size = terrain->terrainData->size();
    const float inset = std::min({capsule.radius, size.x * 0.5f, size.z * 0.5f});
    auto clampToBounds = [&](glm::vec3 p) {
        p.x = std::clamp(p.x, base.x + inset, base.x + size.x - inset);
        p.z = std::clamp(p.z, base.z + inset, base.z + size.z - inset);
        return p;
    };
    auto groundAt = [&](glm::vec3 p) { return base.y + terrain->SampleHeight(p); };
    // Steeper than the slope limit: the normal's upward part is under the limit's cosine (the
    // same test as the angle's, without an arc cosine a sample).
    if (settings.slopeLimit != m_slopeLimitSeen) {
        m_slopeLimitSeen = settings.slopeLimit;
        m_slopeLimitCosine = std::cos(glm::radians(settings.slopeLimit));
    }
    auto steepAt = [&](glm::vec3 p) {
        const glm::vec2 at = terrain->NormalizedPosition(p);
        return terrain->terrainData->GetInterpolatedNormal(at.x, at.y).y < m_slopeLimitCosine;
    };
    position = clampToBounds(position);
    float feet = position.y + capsule.footOffset;
    if (!m_hasWalkable) {
        m_walkableHeight = std::max(feet, groundAt(position));
        m_hasWalkable = true;
    }

    // Sub-steps short enough that no slope or edge is stepped over, however long the frame.
    const glm::vec3 travel = heading * speed * dt;
    const float distance = glm::length(travel);
    const float stepLength = std::max(settings.maxStepLength, distance / 256.0f);
    // Most moves fit one sub-step; the division and its rounding up are for longer ones.
    const int steps = distance <= stepLength
                          ? 1
                          : std::max(1, static_cast<int>(std::ceil(distance / stepLength)));
    // The ground where the last sub-step ended, which the landing below asks about again.
    std::optional<std::pair<float, bool>> groundHere;
    for (int i = 0; i < steps && distance > 0.0f; ++i) {
        const glm::vec3 next = clampToBounds(position + travel / static_cast<float>(steps));
        const float ground = groundAt(next);
        const bool steep = steepAt(next);
        if (settings.RefusesClimb(ground, steep, feet, m_walkableHeight)) {
            break;
        }
        position = next;
        groundHere = {ground, steep};
        if (m_grounded) {
            // Walking keeps the feet on the ground, up a rise or down a dip within snapping reach.
            if (ground >= feet || feet - ground <= settings.groundSnapDistance) {
                feet = ground;
            } else {
                m_grounded = false;
            }
        }
        if (m_grounded && !steep) {
            m_walkableHeight = feet;
        }
    }

    if (!m_grounded) {
        m_verticalSpeed += settings.gravity * dt;
        feet += m_verticalSpeed * dt;
    }
    const float ground = groundHere ? groundHere->first : groundAt(position);
    if (feet <= ground || (m_grounded && feet - ground <= settings.groundSnapDistance)) {
        feet = ground;
        m_grounded = true;
        m_verticalSpeed = 0.0f;
        if (!(groundHere ? groundHere->second : steepAt(position))) {
            m_walkableHeight = feet;
        }
    }
    position.y = feet - capsule.footOffset;

    // Other characters' bodies push this one out along the ground, as far as it may step.
    const glm::vec2 push = PushFromBodies(position - start, heading);
    if (push != glm::vec2(0.0f)) {
        const glm::vec3 next = clampToBounds(position + glm::vec3(push.x, 0.0f, push.y));
        const float ground = groundAt(next);
        if (!settings.RefusesClimb(ground, steepAt(next), feet, m_walkableHeight)) {
            position.x = next.x;
            position.z = next.z;
            if (m_grounded) {
                feet = ground;
                position.y = feet - capsule.footOffset;
            }
        }
    }
    placement.SetPositionAndRotation(position, rotation);
    m_velocity = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
}

glm::vec2 CharacterMover::PushFromBodies(glm::vec3 moved, glm::vec3 heading) {
    if (settings.pushedBy == 0 || !m_capsule) {
        return glm::vec2(0.0f);
    }
    std::optional<UprightBody> self = UprightBody::Of(*m_capsule);
    if (!self) {
        return glm::vec2(0.0f);
    }
    self->centre += moved;
    // Queries see bodies where the last physics step left them: look a little wider.
    constexpr float kStaleness = 1.0f;
    const Transform& own = transform();  // its own colliders and its children's
    glm::vec2 push{0.0f};
    for (const Ref<Collider>& collider :
         Physics::OverlapSphere(self->centre, std::max(self->radius, self->halfHeight) + kStaleness,
                                settings.pushedBy)) {
        if (!collider->isActiveAndEnabled() || collider->transform().IsChildOf(own)) {
            continue;
        }
        if (const std::optional<UprightBody> other = UprightBody::Of(*collider)) {
            push += PushOut(*self, *other, -glm::vec2(heading.x, heading.z));
        }
    }
    return push;
}

}  // namespace engine
