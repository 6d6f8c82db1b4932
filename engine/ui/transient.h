#pragma once
// Transient<T>: state a component works out for itself (layout caches, places in
// a module's lists). A copy made by instantiation starts from T's defaults, so a
// window created from a template never shares the template's caches.

namespace engine::ui {

template <class T>
struct Transient {
    T value{};
    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) {
        value = T{};
        return *this;
    }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace engine::ui
