#pragma once
// Ref<T>: a weak handle to an engine object. It reads as false once the object
// is destroyed (objects are destroyed at the end of the frame in which Destroy
// was called; until then they read as alive). A Ref never keeps an object
// alive. Dereferencing a Ref that reads false is a programming error and aborts
// with a message (KESTROVA_ASSERT), in every build.
//
// Refs are for the main thread; copying one on another thread is safe, using
// the object there is not.
//
// When a tree is instantiated, every Ref inside the copied components (also
// inside containers, std::optional, std::function captures...) that points into
// the original tree is re-pointed to the matching copy; Refs pointing outside
// stay as they are. Raw pointers are never re-pointed.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {
namespace detail {

class RefBase;
struct CopyContext;
// Set on the main thread while Instantiate copies a tree.
inline constinit thread_local CopyContext* t_activeCopy = nullptr;
void NoteCopiedRef(RefBase* ref);
void ForgetCopiedRef(RefBase* ref);

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectLife* life) : m_life(life) { Retain(m_life); }
    RefBase(const RefBase& other) : m_life(other.m_life) {
        Retain(m_life);
        if (t_activeCopy) [[unlikely]] {
            NoteCopiedRef(this);
        }
    }
    RefBase(RefBase&& other) noexcept : m_life(std::exchange(other.m_life, nullptr)) {
        if (t_activeCopy) [[unlikely]] {
            NoteCopiedRef(this);
        }
    }
    RefBase& operator=(const RefBase& other) {
        Retain(other.m_life);
        Release(m_life);
        m_life = other.m_life;
        if (t_activeCopy) [[unlikely]] {
            NoteCopiedRef(this);
        }
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        if (this != &other) {
            Release(m_life);
            m_life = std::exchange(other.m_life, nullptr);
        }
        if (t_activeCopy) [[unlikely]] {
            NoteCopiedRef(this);
        }
        return *this;
    }
    ~RefBase() {
        if (t_activeCopy) [[unlikely]] {
            ForgetCopiedRef(this);
        }
        Release(m_life);
    }

    // The object, or nullptr when none or destroyed.
    Object* object() const { return m_life ? m_life->object : nullptr; }
    // The identity record, stable after the object is gone.
    const ObjectLife* life() const { return m_life; }
    // Points the handle at another object (or none).
    void Reset(Object* object) {
        ObjectLife* life = object ? LifeOf(*object) : nullptr;
        Retain(life);
        Release(m_life);
        m_life = life;
    }

    // Same object, or both read as none (a destroyed object counts as none).
    friend bool operator==(const RefBase& a, const RefBase& b) {
        return a.m_life == b.m_life || (a.object() == nullptr && b.object() == nullptr);
    }

protected:
    ObjectLife* m_life = nullptr;
};

}  // namespace detail

template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object ? detail::LifeOf(*object) : nullptr) {}
    Ref(T& object) : RefBase(detail::LifeOf(object)) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : RefBase(other) {}

    explicit operator bool() const { return object() != nullptr; }
    // nullptr when none or destroyed.
    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = get();
        KESTROVA_ASSERT(p, "dereferenced a Ref whose object is destroyed or none");
        return p;
    }
    T& operator*() const { return *operator->(); }
};

// The same object seen as T, or none when it is not a T (or gone).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
