#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Ids only need to be unique and increasing; they carry no other meaning.
std::atomic<ObjectId> g_nextId{1};

}  // namespace

namespace detail {

ObjectLife* LifeOf(const Object& object) {
    return object.m_life;
}

}  // namespace detail

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_id(g_nextId.fetch_add(1, std::memory_order_relaxed)),
      m_name(std::move(name)),
      m_life(new detail::ObjectLife{this, 1}) {}

Object::Object(const Object& other) : Object(other.m_name) {}

Object::~Object() {
    m_life->object = nullptr;
    detail::Release(m_life);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then every namespace or enclosing class.
    if (auto angle = full.find('<'); angle != std::string::npos) {
        full.resize(angle);
    }
    if (auto colon = full.rfind("::"); colon != std::string::npos) {
        full.erase(0, colon + 2);
    }
    return full;
}

}  // namespace engine
