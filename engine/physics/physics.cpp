/*
 * Answers ray, sphere sweep and overlap queries against the Bullet world. A cast first has its
 * arguments checked and its direction normalised, then runs through a collector that Bullet asks
 * which colliders to test and tells of each hit. The collectors find the engine's record of a
 * collider through the Bullet object's user pointer and share one filter for layers and triggers.
 * What they gather is sorted where several results are returned, and turned from fractions of the
 * cast into metres. Nothing here moves colliders except SyncTransforms(), so queries read the
 * placements of the last sync.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_local.h"
#include "engine/terrain/terrain.h"

namespace engine {

using physics_detail::Body;
using physics_detail::FromBullet;
using physics_detail::ToBullet;

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The length a cast runs, or a negative value for a cast that hits nothing.
float CastLength(float maxDistance) {
    // NaN needs its own test: it compares false with zero, and std::min would hand it back as the
    // length.
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return -1.0f;
    }
    // An infinite distance becomes 100000 here, which keeps the end point of the cast finite.
    return std::min(maxDistance, kMaxQueryDistance);
}

// Whether the point lies inside the body's shape (below the surface, for a terrain).
bool Inside(const Body& body, const btCollisionObject& object, glm::vec3 point) {
    // A height field is a surface without volume, so being inside it is decided by the sampled
    // ground height: with the terrain at y 10 and a sample of 5, a point at y 14 is inside and one
    // at y 15 is not.
    if (body.shape == ColliderShape::Terrain) {
        const Ref<Terrain> terrain = body.collider->GetComponent<Terrain>();
        return terrain && terrain->Contains(point) &&
               point.y < terrain->GetPosition().y + terrain->SampleHeight(point);
    }
    // In the body's own frame the shape is centred and unrotated, and extent already includes the
    // object's scale, so plain comparisons are enough. They are strict: a point exactly on the
    // surface counts as outside.
    const glm::vec3 local = FromBullet(object.getWorldTransform().invXform(ToBullet(point)));
    switch (body.shape) {
        case ColliderShape::Sphere:
            return glm::dot(local, local) < body.extent.x * body.extent.x;
        case ColliderShape::Box:
            return std::abs(local.x) < body.extent.x && std::abs(local.y) < body.extent.y &&
                   std::abs(local.z) < body.extent.z;
        case ColliderShape::Capsule: {
            // The nearest point on the capsule's core segment. With radius 0.5 and half cylinder
            // 0.5, a point at local y 0.9 clamps to 0.5; it lies 0.4 from the axis end, less than
            // the radius, so it is inside.
            const glm::vec3 axis(0.0f, std::clamp(local.y, -body.extent.y, body.extent.y), 0.0f);
            const glm::vec3 away = local - axis;
            return glm::dot(away, away) < body.extent.x * body.extent.x;
        }
        case ColliderShape::Terrain:
            break;
    }
    return false;
}

// The filter every query applies before Bullet tests a collider.
struct QueryFilter {
    LayerMask layerMask = kAllLayers;
    bool hitTriggers = false;

    // Returns the record so callers need not look it up again, or null to refuse. An object
    // without a record is refused too.
    const Body* Accept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const Body*>(object->getUserPointer());
        if (body == nullptr || (body->trigger && !hitTriggers)) {
            return nullptr;
        }
        // The layer is read from the object at query time, so changing it needs no rebuild. Mask 4
        // shifted right by layer 2 leaves bit 0 set and accepts; by layer 1 it leaves 2, whose bit
        // 0 is clear, and refuses.
        const int layer = body->collider->gameObject().layer();
        return (layerMask >> layer) & 1u ? body : nullptr;
    }
};

// One hit as a collector keeps it. The fraction is the share of the cast covered, 0 at its origin
// and 1 at its end. The body belongs to the world, so a Found must be turned into a RaycastHit
// before the world changes.
struct Found {
    const Body* body = nullptr;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Gathers ray hits in one of two modes: the closest only, or the nearest hit of each collider.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(QueryFilter filter, glm::vec3 origin, bool all)
        : m_filter(filter), m_origin(origin), m_all(all) {}

    // Colliders around the origin are refused before the narrow phase, so the ray passes out of
    // them without a hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = m_filter.Accept(proxy);
        return body != nullptr &&
               !Inside(*body, *static_cast<const btCollisionObject*>(proxy->m_clientObject),
                       m_origin);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const auto* body = static_cast<const Body*>(result.m_collisionObject->getUserPointer());
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) {
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        }
        Found found{body, result.m_hitFraction, {}, FromBullet(normal.normalized())};
        if (!m_all) {
            // Lowering the closest fraction lets Bullet drop whatever lies further away, so a
            // later report is a nearer hit and may replace the stored one.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            m_hits.assign(1, found);
            return result.m_hitFraction;
        }
        m_collisionObject = result.m_collisionObject;
        // A height field can report several triangles for one ray; only the nearest is kept, so a
        // collider appears once. The closest fraction stays at 1 in this mode, otherwise Bullet
        // would cull the colliders behind the first hit.
        for (Found& earlier : m_hits) {
            if (earlier.body == body) {
                if (found.fraction < earlier.fraction) {
                    earlier = found;
                }
                return m_closestHitFraction;
            }
        }
        m_hits.push_back(found);
        return m_closestHitFraction;
    }

    std::vector<Found> m_hits;

private:
    QueryFilter m_filter;
    glm::vec3 m_origin;
    bool m_all;
};

// Collects what the probe sphere touches. A body may be added once per contact point;
// Overlapping() removes the repeats.
class SphereContacts : public btCollisionWorld::ContactResultCallback {
public:
    SphereContacts(QueryFilter filter, const btCollisionObject* probe)
        : m_filter(filter), m_probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_filter.Accept(proxy) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance is a gap between the shapes, so only touching or penetrating points
        // count.
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet may pass the probe as either of the two objects.
        const btCollisionObject* other =
            a->getCollisionObject() == m_probe ? b->getCollisionObject() : a->getCollisionObject();
        m_bodies.push_back(static_cast<const Body*>(other->getUserPointer()));
        return 0;
    }

    std::vector<const Body*> m_bodies;

private:
    QueryFilter m_filter;
    const btCollisionObject* m_probe;
};

// Keeps the first hit of a sphere sweep. The skipped bodies are those the sphere overlaps at its
// start, which would otherwise stop it at once.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(QueryFilter filter, std::vector<const Body*> skipped)
        : m_filter(filter), m_skipped(std::move(skipped)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body* body = m_filter.Accept(proxy);
        return body != nullptr &&
               std::find(m_skipped.begin(), m_skipped.end(), body) == m_skipped.end();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) {
            normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
        }
        m_closestHitFraction = result.m_hitFraction;
        // For a convex sweep Bullet gives the hit point in world space despite the field's name,
        // so it is not transformed as the normal is.
        m_hit = Found{static_cast<const Body*>(result.m_hitCollisionObject->getUserPointer()),
                      result.m_hitFraction, FromBullet(result.m_hitPointLocal),
                      FromBullet(normal.normalized())};
        return result.m_hitFraction;
    }

    Found m_hit;

private:
    QueryFilter m_filter;
    std::vector<const Body*> m_skipped;
};

RaycastHit ToHit(const Found& found, float length) {
    RaycastHit hit;
    hit.point = found.point;
    hit.normal = found.normal;
    // A hit at fraction 0.25 of a 40 metre cast is 10 metres away.
    hit.distance = found.fraction * length;
    hit.collider = Ref<Collider>(found.body->collider);
    hit.gameObject = Ref<GameObject>(&found.body->collider->gameObject());
    return hit;
}

// The world, or null when there is none or the cast can hit nothing.
PhysicsModule::World* CastWorld(glm::vec3 origin, glm::vec3& direction, float maxDistance,
                                float& length) {
    PhysicsModule* physics = PhysicsModule::Current();
    length = CastLength(maxDistance);
    const float norm = glm::length(direction);
    if (physics == nullptr || length < 0.0f || !Finite(origin) || !Finite(direction) ||
        norm <= 0.0f) {
        return nullptr;
    }
    // Normalised in the caller's variable, so origin + direction * length ends length metres away:
    // (0, 0, 5) becomes (0, 0, 1). The zero-length case has already returned.
    direction /= norm;
    return &physics->world();
}

std::vector<Found> CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           LayerMask layerMask, bool hitTriggers, bool all, float& length) {
    PhysicsModule::World* world = CastWorld(origin, direction, maxDistance, length);
    if (world == nullptr) {
        return {};
    }
    RayCollector collector(QueryFilter{layerMask, hitTriggers}, origin, all);
    const glm::vec3 end = origin + direction * length;
    world->world.rayTest(ToBullet(origin), ToBullet(end), collector);
    for (Found& found : collector.m_hits) {
        // The collector leaves the point at zero; it is worked out here along the ray.
        found.point = origin + direction * (found.fraction * length);
    }
    return std::move(collector.m_hits);
}

std::vector<const Body*> Overlapping(PhysicsModule::World& world, glm::vec3 center, float radius,
                                     QueryFilter filter) {
    // A sphere of radius 0 would leave the contact test without a shape to work with.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(ToBullet(center));
    probe.setWorldTransform(placement);
    SphereContacts contacts(filter, &probe);
    world.world.contactTest(&probe, contacts);
    std::vector<const Body*> bodies = std::move(contacts.m_bodies);
    // Sorting brings repeats together for std::unique, and sorting by id rather than address gives
    // creation order.
    std::sort(bodies.begin(), bodies.end(),
              [](const Body* a, const Body* b) { return a->id < b->id; });
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    return bodies;
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, bool hitTriggers) {
    float length = 0.0f;
    const auto found =
        CastRay(origin, direction, maxDistance, layerMask, hitTriggers, false, length);
    if (found.empty()) {
        return false;
    }
    // The caller's hit is written only on success; after a miss it keeps its old contents.
    hit = ToHit(found.front(), length);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, LayerMask layerMask,
                                            bool hitTriggers) {
    float length = 0.0f;
    auto found = CastRay(origin, direction, maxDistance, layerMask, hitTriggers, true, length);
    // The id decides between equal fractions, so colliders hit at the same distance still come in
    // a fixed order.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.body->id < b.body->id;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const Found& f : found) {
        hits.push_back(ToHit(f, length));
    }
    return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(glm::vec3 center, float radius,
                                                  LayerMask layerMask, bool hitTriggers) {
    PhysicsModule* physics = PhysicsModule::Current();
    if (physics == nullptr || !Finite(center) || std::isnan(radius) || radius < 0.0f) {
        return {};
    }
    std::vector<Ref<Collider>> colliders;
    for (const Body* body :
         Overlapping(physics->world(), center, radius, QueryFilter{layerMask, hitTriggers})) {
        colliders.emplace_back(body->collider);
    }
    return colliders;
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, bool hitTriggers) {
    float length = 0.0f;
    PhysicsModule::World* world = CastWorld(origin, direction, maxDistance, length);
    if (world == nullptr || std::isnan(radius) || radius < 0.0f) {
        return false;
    }
    const QueryFilter filter{layerMask, hitTriggers};
    // The overlap test uses the sweep's own filter and runs before it, since the collector needs
    // the complete list when Bullet starts asking.
    SweepCollector sweep(filter, Overlapping(*world, origin, radius, filter));
    btSphereShape shape(std::max(radius, 1e-4f));
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBullet(origin));
    // Both ends have the same rotation, so the sweep is a pure translation.
    btTransform to = from;
    to.setOrigin(ToBullet(origin + direction * length));
    world->world.convexSweepTest(&shape, from, to, sweep);
    if (sweep.m_hit.body == nullptr) {
        return false;
    }
    hit = ToHit(sweep.m_hit, length);
    return true;
}

void Physics::SyncTransforms() {
    if (PhysicsModule* physics = PhysicsModule::Current()) {
        physics->world().Sync();
    }
}

}  // namespace engine
