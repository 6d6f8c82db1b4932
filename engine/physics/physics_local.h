#pragma once
// Inside the physics module: the Bullet world and one body per collider in
// it. Nothing outside engine/physics includes this header.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class GameObject;

namespace physics_detail {

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// One collider's presence in the Bullet world. The Bullet object's user
// pointer is this record.
struct Body {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's
    ObjectId id = 0;
    ColliderShape shape = ColliderShape::Sphere;
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when dynamic
    std::vector<float> heights;                 // a height field's samples, in metres
    bool dynamic = false;
    bool trigger = false;
    // What the Bullet object was last built or placed from.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint64_t changeCount = 0;  // the Transform's world change count then
    // For the inside test of casts: the shape's own measures, scaled.
    glm::vec3 extent{0.0f};  // sphere: radius; box: half size; capsule: radius, half cylinder
    bool placed = false;
};

using PairKey = std::pair<ObjectId, ObjectId>;  // lower id first

enum class Contact { Enter, Stay, Exit };

}  // namespace physics_detail

struct PhysicsModule::World {
    explicit World(PhysicsSettings s);
    ~World();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Rebuilds a collider that is in the world (its shape changed), or every
    // collider of an object (its Rigidbody changed).
    void Rebuild(Collider& collider);
    void RebuildObject(GameObject& object);
    // Places the bodies whose Transforms moved; stepFollows: the step that comes next updates
    // their bounds in the broadphase, so this leaves them.
    void Sync(bool stepFollows = false);
    void Step(float deltaTime);
    physics_detail::Body* Find(const Collider& collider);
    btRigidBody* DynamicBodyOf(const GameObject& object);

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;  // outlives the world that calls it
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // The bodies in their colliders' registration order, the order every step walks them in;
    // the map finds them by collider for contacts and changes.
    ComponentRegistry<physics_detail::Body> walk;
    std::map<ObjectId, std::unique_ptr<physics_detail::Body>> bodies;
    std::set<physics_detail::PairKey> touching;

private:
    void Build(physics_detail::Body& body);
    void Unbuild(physics_detail::Body& body);
    void Place(physics_detail::Body& body, bool force, bool updateBounds = true);
    void WriteBack(physics_detail::Body& body);
    void Deliver(physics_detail::PairKey pair, physics_detail::Contact contact, bool leaving);
};

}  // namespace engine
