#pragma once
// The base of every engine object: game objects, components and data assets.
// An object has a name and a process-unique id. Its identity is shared with
// every Ref to it through a small life record that outlives the object, so a
// Ref can tell that the object is gone.

#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace engine {

using ObjectId = std::uint64_t;
class Object;

namespace detail {

struct ObjectLife {
    Object* object;  // nullptr once the object is destroyed
    std::atomic<std::uint32_t> refs;
};

inline void Retain(ObjectLife* life) {
    if (life) {
        life->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

inline void Release(ObjectLife* life) {
    if (life && life->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete life;
    }
}

ObjectLife* LifeOf(const Object& object);

}  // namespace detail

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return m_id; }
    // A component's name is its game object's name (and renames it).
    virtual const std::string& name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

protected:
    // A copy is a new object: same name, new id, its own identity.
    Object(const Object& other);

private:
    friend detail::ObjectLife* detail::LifeOf(const Object& object);

    ObjectId m_id;
    std::string m_name;
    detail::ObjectLife* m_life;
};

// Data assets (campaign, catalogue, profile holder) are created and owned by
// whoever loads them and live for the run; hold them by Ref or reference.
class Asset : public Object {
public:
    using Object::Object;
};

// The class name without namespaces or template arguments' namespaces, e.g.
// "MapManager" for game::MapManager.
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
