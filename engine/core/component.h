#pragma once
// Components: the behaviour attached to game objects. Derive game components
// through ComponentOf so that instantiation can copy them:
//
//   class CoinManager : public engine::ComponentOf<CoinManager> {
//   protected:
//       void Awake() override;
//   };
//
// A class derived from another component class names both:
// ComponentOf<Special, CoinManager>. Without that its callbacks still run, but
// instantiating it asserts (a copy would lose what it adds).
//
// Lifecycle (see engine.h for the frame): a component is created by
// GameObject::AddComponent, by a scene load or by Instantiate. When its object
// is active in the hierarchy it gets Awake once, then OnEnable if enabled;
// Start runs at the start of the next frame (before its first FixedUpdate,
// Update or LateUpdate), once, when it is active and enabled. Updates run only
// for started, active and enabled components. Disabling runs OnDisable;
// destruction (at the end of the frame) runs OnDisable, then OnDestroy (only
// for components that were woken). A component on an inactive object waits for
// the object's first activation before its Awake.
//
// Components are owned by their game object; hold Ref<T> to them.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

namespace detail {
class World;
class ObjectRegistry;
class CallbackList;
class UpdateLists;
class RoutineScheduler;
enum CallbackBit : std::uint32_t {
    kFixedUpdateBit = 1,
    kUpdateBit = 2,
    kLateUpdateBit = 4,
    kAllCallbacks = 7,
};
// The component as a T, or null when it is none (see CastTo below).
template <class T>
T* CastTo(const Component* component);
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    // The owning object; a component always has one once added.
    GameObject& gameObject() const {
        KESTROVA_ASSERT(m_gameObject, "this component belongs to no game object");
        return *m_gameObject;
    }
    Transform& transform() const {
        KESTROVA_ASSERT(m_transform, "this component belongs to no game object");
        return *m_transform;
    }
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    // Runs OnEnable / OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Awake ran and OnDestroy has not: the component may get callbacks
    // delivered to its object (contacts), enabled or not.
    bool isAwake() const { return m_awoken && !m_destroyed; }

    template <class T>
    Ref<T> GetComponent() const;  // on the same game object
    template <class T>
    Ref<T> GetComponentInParent() const;  // this object, then its parents
    template <class T>
    Ref<T> GetComponentInChildren() const;  // this object, then children depth first
    template <class T>
    std::vector<Ref<T>> GetComponents() const;

    // Runs the routine up to its first wait. An inactive object cannot start
    // routines: that logs an error and returns a false handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);  // a finished or unknown handle does nothing
    void StopAllCoroutines();

protected:
    Component() = default;
    // Copies what the component holds (enabled flag and the derived class's
    // members); the copy belongs to no object until the engine attaches it.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class detail::World;
    friend class detail::CallbackList;
    friend class detail::UpdateLists;
    friend class detail::RoutineScheduler;
    friend class detail::ObjectRegistry;
    template <class T>
    friend T* detail::CastTo(const Component* component);
    friend class GameObject;
    friend class Engine;
    template <class, class>
    friend class ComponentOf;

    using Matcher = bool (*)(const Component*);
    // The lookups of the owning object, kept out of line so that this header
    // needs no more than the declaration of GameObject.
    Component* FindOnObject(Matcher matches) const;
    Component* FindInParent(Matcher matches) const;
    Component* FindInChildren(Matcher matches) const;
    std::vector<Component*> FindAllOnObject(Matcher matches) const;

    // A deep copy for instantiation; ComponentOf provides it.
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Which update callbacks the class overrides (detail::CallbackBit).
    virtual std::uint32_t callbackMask() const { return detail::kAllCallbacks; }

    GameObject* m_gameObject = nullptr;
    Transform* m_transform = nullptr;  // the owning object's
    // The concrete class's number (detail::ComponentTypeNumber) and the place in the engine's
    // list of that class's components, once attached; the attach order, for lookups.
    std::uint32_t m_typeNumber = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t m_typeSlot = 0;
    std::uint64_t m_serial = 0;
    bool m_enabled = true;
    bool m_awoken = false;                       // Awake ran
    bool m_live = false;                         // OnEnable ran and OnDisable has not since
    bool m_started = false;                      // Start ran
    bool m_destroyScheduled = false;             // Destroy(component) was called
    bool m_destroyed = false;                    // OnDestroy ran; freed at the end of the step
    std::int32_t m_slots[4] = {-1, -1, -1, -1};  // places in the engine's callback lists
    std::uint32_t m_routineCount = 0;
};

namespace detail {

// Dense numbers for the concrete component classes, given when a class is first attached.
std::uint32_t ComponentTypeNumber(const std::type_info& type);

// Where each concrete class keeps its T part, as an offset from its Component part, learnt
// with one dynamic_cast the first time a component of that class is looked at as a T; after
// that a lookup costs an index and an add. An offset is the same for every object of a
// concrete class. Kept per thread, as the engine context is.
inline constexpr std::ptrdiff_t kCastUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kCastNone = std::numeric_limits<std::ptrdiff_t>::max();

template <class T>
std::vector<std::ptrdiff_t>& KnownCasts() {
    thread_local std::vector<std::ptrdiff_t> known;
    return known;
}

template <class T>
[[gnu::noinline]] T* LearnCast(const Component* component, std::uint32_t type) {
    T* cast = dynamic_cast<T*>(const_cast<Component*>(component));
    if (type == std::numeric_limits<std::uint32_t>::max()) {
        return cast;  // not attached yet: its class has no number
    }
    auto& known = KnownCasts<T>();
    if (known.size() <= type) {
        known.resize(type + 1, kCastUnknown);
    }
    known[type] = cast == nullptr ? kCastNone
                                  : reinterpret_cast<const char*>(cast) -
                                        reinterpret_cast<const char*>(component);
    return cast;
}

template <class T>
T* CastTo(const Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    const std::uint32_t type = component->m_typeNumber;
    const auto& known = KnownCasts<T>();
    if (type < known.size()) {
        const std::ptrdiff_t offset = known[type];
        if (offset == kCastNone) {
            return nullptr;
        }
        if (offset != kCastUnknown) {
            return reinterpret_cast<T*>(
                const_cast<char*>(reinterpret_cast<const char*>(component)) + offset);
        }
    }
    return LearnCast<T>(component, type);
}

}  // namespace detail

// The component as a T (a component class or an interface it implements), or null when it is
// none: what the lookups use, a dynamic_cast only the first time a class is seen as a T.
template <class T>
T* ComponentAs(const Component* component) {
    return detail::CastTo<T>(component);
}

namespace detail {
template <class T>
bool IsA(const Component* component) {
    return CastTo<T>(component) != nullptr;
}
template <class T>
Ref<T> AsRef(Component* component) {
    return Ref<T>(CastTo<T>(component));
}
template <class T>
std::vector<Ref<T>> AsRefs(const std::vector<Component*>& components) {
    std::vector<Ref<T>> refs;
    refs.reserve(components.size());
    for (Component* c : components) {
        refs.emplace_back(CastTo<T>(c));
    }
    return refs;
}
}  // namespace detail

template <class T>
Ref<T> Component::GetComponent() const {
    return detail::AsRef<T>(FindOnObject(&detail::IsA<T>));
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
    return detail::AsRef<T>(FindInParent(&detail::IsA<T>));
}
template <class T>
Ref<T> Component::GetComponentInChildren() const {
    return detail::AsRef<T>(FindInChildren(&detail::IsA<T>));
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return detail::AsRefs<T>(FindAllOnObject(&detail::IsA<T>));
}

// The CRTP base every copyable component derives from. Base may be another
// component class (itself derived through ComponentOf of its own type or not).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    using Base::Base;

private:
    std::unique_ptr<Component> CloneComponent() const override {
        // A copy made as Derived would drop what a further derived class adds.
        KESTROVA_ASSERT(typeid(*this) == typeid(Derived),
                        "derive " + TypeName(typeid(*this)) + " through ComponentOf to copy it");
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            KESTROVA_ASSERT(false, "this component cannot be copied: " + TypeName<Derived>());
            return nullptr;
        }
    }

    // A callback named through Derived that is still Component's own was not
    // overridden; one that cannot be named here (private) counts as overridden.
    std::uint32_t callbackMask() const override {
        // A class derived from Derived without its own ComponentOf may override any.
        if (typeid(*this) != typeid(Derived)) {
            return detail::kAllCallbacks;
        }
        std::uint32_t mask = 0;
        using Plain = void (Component::*)();
        if constexpr (requires { &Derived::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&Derived::FixedUpdate), Plain>) {
                mask |= detail::kFixedUpdateBit;
            }
        } else {
            mask |= detail::kFixedUpdateBit;
        }
        if constexpr (requires { &Derived::Update; }) {
            if (!std::is_same_v<decltype(&Derived::Update), Plain>) {
                mask |= detail::kUpdateBit;
            }
        } else {
            mask |= detail::kUpdateBit;
        }
        if constexpr (requires { &Derived::LateUpdate; }) {
            if (!std::is_same_v<decltype(&Derived::LateUpdate), Plain>) {
                mask |= detail::kLateUpdateBit;
            }
        } else {
            mask |= detail::kLateUpdateBit;
        }
        return mask;
    }
};

}  // namespace engine
