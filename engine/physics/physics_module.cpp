#include "engine/physics/physics_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_local.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/terrain/terrain.h"

namespace engine {

using physics_detail::Body;
using physics_detail::Contact;
using physics_detail::FromBullet;
using physics_detail::PairKey;
using physics_detail::ToBullet;

namespace {

bool IsTrigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsStatic(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_STATIC_OBJECT) != 0;
}

// Only pairs that produce something reach the narrow phase: a dynamic body's
// collisions, or a trigger's contacts with a body (kinematic or dynamic) on
// one side. Static colliders never meet each other, so a static trigger lying
// on the static terrain costs nothing.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (a->getUserPointer() == nullptr || b->getUserPointer() == nullptr) {
            return false;
        }
        // Neither static nor kinematic means dynamic, and a dynamic body may meet anything that
        // has a record.
        if (!a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject()) {
            return true;
        }
        // With no dynamic side, one must be a trigger and one must be able to move: a kinematic
        // trigger on static terrain passes, a kinematic solid on static terrain does not.
        return (IsTrigger(a) || IsTrigger(b)) && !(IsStatic(a) && IsStatic(b));
    }
};

float MaxAbs(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// One order for both directions, so a pair has a single entry in touching: Key(7, 3) and Key(3, 7)
// both give {3, 7}.
PairKey Key(ObjectId a, ObjectId b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Whether this collider is the one a dynamic Rigidbody on its object simulates.
bool SimulatesBody(const Collider& collider) {
    const GameObject& object = collider.gameObject();
    const Ref<Rigidbody> body = collider.attachedRigidbody();
    if (!body || !body->inWorld() || body->bodyType() != BodyType::Dynamic ||
        collider.isTrigger() || collider.shape() == ColliderShape::Terrain) {
        return false;
    }
    for (const auto& component : object.components()) {
        const auto* other = ComponentAs<Collider>(component.get());
        if (other != nullptr && other->isActiveAndEnabled() && !other->isTrigger() &&
            other->shape() != ColliderShape::Terrain) {
            return other == &collider;
        }
    }
    return false;
}

}  // namespace

PhysicsModule::World::World(PhysicsSettings s) : settings(s) {
    pairFilter = std::make_unique<PairFilter>();
    world.getPairCache()->setOverlapFilterCallback(pairFilter.get());
    world.setGravity(ToBullet(settings.gravity));
}

// The Bullet objects must leave the world here: the records are destroyed before the world member,
// whose own destructor still goes through the objects it holds.
PhysicsModule::World::~World() {
    for (auto& [id, body] : bodies) {
        Unbuild(*body);
    }
}

Body* PhysicsModule::World::Find(const Collider& collider) {
    const auto found = bodies.find(collider.GetInstanceID());
    return found == bodies.end() ? nullptr : found->second.get();
}

btRigidBody* PhysicsModule::World::DynamicBodyOf(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* collider = ComponentAs<Collider>(component.get())) {
            if (Body* body = Find(*collider); body && body->dynamic) {
                return static_cast<btRigidBody*>(body->object.get());
            }
        }
    }
    return nullptr;
}

void PhysicsModule::World::Add(Collider& collider) {
    auto body = std::make_unique<Body>();
    body->collider = &collider;
    body->transform = &collider.transform();
    body->id = collider.GetInstanceID();
    body->shape = collider.shape();
    Body& added = *body;
    bodies.emplace(added.id, std::move(body));
    walk.Add(added);
    Build(added);
}

void PhysicsModule::World::Remove(Collider& collider) {
    const auto found = bodies.find(collider.GetInstanceID());
    if (found == bodies.end()) {
        return;
    }
    const ObjectId id = found->first;
    walk.Remove(*found->second);
    // The contacts end while both sides still exist; the record goes last so
    // that callbacks which ask about this collider still find it.
    std::vector<PairKey> ended;
    for (const PairKey& pair : touching) {
        if (pair.first == id || pair.second == id) {
            ended.push_back(pair);
        }
    }
    for (const PairKey& pair : ended) {
        if (touching.erase(pair) > 0) {
            Deliver(pair, Contact::Exit, true);
        }
    }
    const auto again = bodies.find(id);
    if (again != bodies.end()) {
        Unbuild(*again->second);
        bodies.erase(again);
    }
}

// The record and its touching pairs stay, so a change of shape sends no events by itself; the next
// step decides whether a contact goes on or ends.
void PhysicsModule::World::Rebuild(Collider& collider) {
    if (Body* body = Find(collider)) {
        Unbuild(*body);
        Build(*body);
    }
}

void PhysicsModule::World::RebuildObject(GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* collider = ComponentAs<Collider>(component.get())) {
            Rebuild(*collider);
        }
    }
}

// Takes the Bullet side down from the user to the used: the object leaves the world, then goes
// itself, then its shape, then the height samples that the shape reads. The record remains for
// another build.
void PhysicsModule::World::Unbuild(Body& body) {
    if (!body.object) {
        return;
    }
    if (body.dynamic) {
        world.removeRigidBody(static_cast<btRigidBody*>(body.object.get()));
    } else {
        world.removeCollisionObject(body.object.get());
    }
    body.object.reset();
    body.bulletShape.reset();
    body.heights.clear();
}

// Expects a record without a Bullet object. Makes the shape from the collider's measures and the
// world scale, then either a simulated rigid body or a plain collision object, and places it
// before adding it to the world.
void PhysicsModule::World::Build(Body& body) {
    Collider& collider = *body.collider;
    Transform& transform = collider.transform();
    body.trigger = collider.isTrigger();
    body.scale = transform.lossyScale();
    body.placed = false;
    // Absolute values, so a mirrored object gets the same shape and no negative sizes.
    const glm::vec3 scale = glm::abs(body.scale);

    switch (body.shape) {
        case ColliderShape::Sphere: {
            // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2,
            // -3) becomes 1.5.
            const float radius = static_cast<SphereCollider&>(collider).radius() * MaxAbs(scale);
            body.extent = glm::vec3(radius);
            body.bulletShape = std::make_unique<btSphereShape>(radius);
            break;
        }
        case ColliderShape::Box: {
            body.extent = static_cast<BoxCollider&>(collider).size() * 0.5f * scale;
            body.bulletShape = std::make_unique<btBoxShape>(ToBullet(body.extent));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<CapsuleCollider&>(collider);
            // Bullet's capsule height leaves out the two round ends. Radius 0.5 and height 2 at
            // scale (1, 2, 1) give a cylinder of 4 - 1 = 3; at scale (2, 1, 1) the radius is 1 and
            // the cylinder 0, a sphere.
            const float radius = capsule.radius() * std::max(scale.x, scale.z);
            const float cylinder = std::max(0.0f, capsule.height() * scale.y - 2.0f * radius);
            body.extent = glm::vec3(radius, cylinder * 0.5f, 0.0f);
            body.bulletShape = std::make_unique<btCapsuleShape>(radius, cylinder);
            break;
        }
        case ColliderShape::Terrain: {
            const Ref<Terrain> terrain = collider.GetComponent<Terrain>();
            // The record stays without a Bullet object, which the other methods allow for, and a
            // later rebuild tries again.
            if (!terrain || !terrain->terrainData) {
                Debug::LogError(
                    "TerrainCollider on '" + collider.name() +
                    "' has no Terrain with data beside it; it is not in the physics world");
                return;
            }
            const TerrainData& data = *terrain->terrainData;
            const int n = data.heightmapResolution();
            const glm::vec3 size = data.size();
            // The samples are copied into the record because Bullet keeps a pointer to them
            // instead of its own copy. Multiplying by size.y puts them in metres, so the shape's
            // vertical scaling below is 1.
            body.heights.resize(data.heights().size());
            std::transform(data.heights().begin(), data.heights().end(), body.heights.begin(),
                           [&](float h) { return h * size.y; });
            const auto [low, high] = std::minmax_element(body.heights.begin(), body.heights.end());
            auto field = std::make_unique<btHeightfieldTerrainShape>(n, n, body.heights.data(),
                                                                     *low, *high, 1, false);
            // n samples span n - 1 cells: 513 samples across 1000 metres lie 1000 / 512 = 1.953125
            // metres apart.
            field->setLocalScaling(btVector3(size.x / static_cast<float>(n - 1), 1.0f,
                                             size.z / static_cast<float>(n - 1)));
            // Bullet centres the field on its bounds; extent holds that centre.
            body.extent = glm::vec3(size.x * 0.5f, (*low + *high) * 0.5f, size.z * 0.5f);
            body.bulletShape = std::move(field);
            break;
        }
    }

    body.dynamic = SimulatesBody(collider);
    if (body.dynamic) {
        const Rigidbody& rigidbody = *collider.attachedRigidbody();
        btVector3 inertia(0, 0, 0);
        // Without an inertia from the shape the body would have none, and Bullet would never let
        // it rotate.
        body.bulletShape->calculateLocalInertia(rigidbody.mass(), inertia);
        // No motion state is given: Place() and WriteBack() carry the placement between Transform
        // and body.
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr,
                                                      body.bulletShape.get(), inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserPointer(&body);
        body.object = std::move(rigid);
        // Placed before it is added, so its first broadphase box is already in the right spot.
        Place(body, true);
        auto* added = static_cast<btRigidBody*>(body.object.get());
        world.addRigidBody(added, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Adding the body gives it the world's gravity, so the zero has to be set afterwards. The
        // flag keeps Bullet from putting world gravity back later.
        if (!rigidbody.useGravity()) {
            added->setFlags(added->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            added->setGravity(btVector3(0, 0, 0));
        }
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(body.bulletShape.get());
    const Ref<Rigidbody> rigidbody = collider.attachedRigidbody();
    // A Dynamic Rigidbody also counts here: this branch builds its triggers and further colliders,
    // which have to move with the object.
    const bool kinematic =
        rigidbody && rigidbody->inWorld() && rigidbody->bodyType() != BodyType::Static;
    int flags =
        kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (body.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // Never put to sleep: a sleeping pair of colliders would stop reporting contacts.
    object->setActivationState(DISABLE_DEACTIVATION);
    // Must be set before the object is added, since the pair filter refuses objects without a
    // record.
    object->setUserPointer(&body);
    body.object = std::move(object);
    Place(body, true);
    world.addCollisionObject(body.object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

void PhysicsModule::World::Place(Body& body, bool force, bool updateBounds) {
    if (!body.object) {
        return;
    }
    Transform& transform = body.collider->transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (!force && body.placed && position == body.position && rotation == body.rotation) {
        body.changeCount = transform.worldChangeCount();
        return;
    }
    body.position = position;
    body.rotation = rotation;
    body.changeCount = transform.worldChangeCount();
    body.placed = true;
    btTransform placement;
    if (body.shape == ColliderShape::Terrain) {
        placement.setIdentity();
        placement.setOrigin(ToBullet(position + body.extent));
    } else {
        const glm::vec3 offset = rotation * (body.collider->center() * body.scale);
        placement.setRotation(ToBullet(rotation));
        placement.setOrigin(ToBullet(position + offset));
    }
    body.object->setWorldTransform(placement);
    if (body.dynamic) {
        body.object->activate(true);
    }
    if (!force && updateBounds) {
        world.updateSingleAabb(body.object.get());
    }
}

void PhysicsModule::World::Sync(bool stepFollows) {
    walk.ForEach([&](Body& body) {
        const Transform& transform = *body.transform;
        if (transform.worldChangeCount() == body.changeCount) {
            return;
        }
        if (transform.lossyScale() != body.scale) {
            Unbuild(body);
            Build(body);
            return;
        }
        // A step brings every body's bounds up to date itself.
        Place(body, false, !stepFollows);
    });
}

// Undoes the offset added by Place(): with centre (0, 1, 0), scale (1, 2, 1), no rotation and a
// body at y 5, the object goes to y 3.
void PhysicsModule::World::WriteBack(Body& body) {
    const btTransform& placement = body.object->getWorldTransform();
    const glm::quat rotation = FromBullet(placement.getRotation());
    const glm::vec3 position =
        FromBullet(placement.getOrigin()) - rotation * (body.collider->center() * body.scale);
    body.collider->transform().SetPositionAndRotation(position, rotation);
    // Read back what the Transform keeps, so the next sync sees no teleport.
    body.position = body.collider->transform().position();
    body.rotation = body.collider->transform().rotation();
    body.changeCount = body.collider->transform().worldChangeCount();
}

void PhysicsModule::World::Step(float deltaTime) {
    Sync(true);
    world.stepSimulation(deltaTime, 0, deltaTime);
    walk.ForEach([&](Body& body) {
        if (body.dynamic && body.object) {
            WriteBack(body);
        }
    });

    std::vector<PairKey> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!IsTrigger(a) && !IsTrigger(b)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
                now.push_back(Key(static_cast<const Body*>(a->getUserPointer())->id,
                                  static_cast<const Body*>(b->getUserPointer())->id));
                break;
            }
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<PairKey> exits;
    std::vector<PairKey> enters;
    std::vector<PairKey> stays;
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(),
                        std::back_inserter(enters));
    std::set_intersection(now.begin(), now.end(), touching.begin(), touching.end(),
                          std::back_inserter(stays));
    touching = std::set<PairKey>(now.begin(), now.end());

    // Callbacks may end contacts (disabling a collider delivers its exits at
    // once and drops its pairs): each event checks that its pair still stands.
    for (const PairKey& pair : exits) {
        if (!touching.contains(pair)) {
            Deliver(pair, Contact::Exit, false);
        }
    }
    for (const PairKey& pair : enters) {
        if (touching.contains(pair)) {
            Deliver(pair, Contact::Enter, false);
        }
    }
    for (const PairKey& pair : stays) {
        if (touching.contains(pair)) {
            Deliver(pair, Contact::Stay, false);
        }
    }
}

void PhysicsModule::World::Deliver(PairKey pair, Contact contact, bool leaving) {
    const ObjectId sides[2][2] = {{pair.first, pair.second}, {pair.second, pair.first}};
    for (const auto& side : sides) {
        const auto self = bodies.find(side[0]);
        const auto other = bodies.find(side[1]);
        if (self == bodies.end() || other == bodies.end()) {
            return;
        }
        GameObject& object = self->second->collider->gameObject();
        if (!object.activeInHierarchy() || (leaving && object.scheduledForDestruction())) {
            continue;
        }
        std::vector<Ref<Component>> listeners;
        for (const auto& component : object.components()) {
            if (ComponentAs<TriggerListener>(component.get()) != nullptr) {
                listeners.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& listener : listeners) {
            // A callback before this one may have ended the other side or this object.
            const auto otherNow = bodies.find(side[1]);
            if (!listener || !listener->isAwake() || otherNow == bodies.end() ||
                !object.activeInHierarchy()) {
                continue;
            }
            Collider& otherCollider = *otherNow->second->collider;
            auto* target = ComponentAs<TriggerListener>(listener.get());
            switch (contact) {
                case Contact::Enter:
                    target->OnTriggerEnter(otherCollider);
                    break;
                case Contact::Stay:
                    target->OnTriggerStay(otherCollider);
                    break;
                case Contact::Exit:
                    target->OnTriggerExit(otherCollider);
                    break;
            }
        }
    }
}

PhysicsModule::PhysicsModule(PhysicsSettings settings)
    : m_world(std::make_unique<World>(settings)) {}

PhysicsModule::~PhysicsModule() = default;

// Needs an existing Engine, which takes ownership of the module.
void PhysicsModule::Install(PhysicsSettings settings) {
    Engine::Current().InstallModule(kSlot, std::make_unique<PhysicsModule>(settings));
}

// Returns null without an engine or an installed module, so callers have to test the result.
PhysicsModule* PhysicsModule::Current() {
    return Engine::Exists() ? Engine::Current().GetModule<PhysicsModule>() : nullptr;
}

void PhysicsModule::FixedStep(float fixedDeltaTime) {
    m_world->Step(fixedDeltaTime);
}

// Counts records, so a terrain collider without data is included although Bullet holds nothing for
// it.
std::size_t PhysicsModule::colliderCount() const {
    return m_world->bodies.size();
}

}  // namespace engine
