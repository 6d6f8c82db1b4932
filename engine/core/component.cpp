#include "engine/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler_local.h"
#include "engine/core/world_local.h"

namespace engine {

namespace detail {

std::uint32_t ComponentTypeNumber(const std::type_info& type) {
    // Asked once per attach; the numbers are shared by every engine and thread.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    const std::lock_guard lock(guard);
    return numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size()))
        .first->second;
}

}  // namespace detail

// The owner, lifecycle flags, callback slots and routine count are left at their initial values,
// so a copy of a running component starts unattached and not yet woken.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() {
    KESTROVA_ASSERT(m_routineCount == 0, "a component was freed while its routines still ran");
}

const std::string& Component::name() const {
    return m_gameObject ? m_gameObject->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (m_gameObject) {
        m_gameObject->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    return gameObject().tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) {
        return;
    }
    // Stored before the checks below, so a component that is unattached or on an inactive object
    // still remembers the setting although the World is not told.
    m_enabled = on;
    if (!m_gameObject || m_destroyed || !m_gameObject->activeInHierarchy()) {
        return;
    }
    detail::World::SetEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

Component* Component::FindOnObject(Matcher matches) const {
    return gameObject().FindComponent(matches);
}

Component* Component::FindInParent(Matcher matches) const {
    return gameObject().FindComponentInParent(matches);
}

Component* Component::FindInChildren(Matcher matches) const {
    return gameObject().FindComponentInChildren(matches, false);
}

std::vector<Component*> Component::FindAllOnObject(Matcher matches) const {
    std::vector<Component*> found;
    gameObject().CollectComponents(matches, false, true, found);
    return found;
}

std::unique_ptr<Component> Component::CloneComponent() const {
    // Reached when no class in the hierarchy overrides this through ComponentOf. The assertion
    // aborts, so the return only completes the function.
    KESTROVA_ASSERT(false, "derive components through ComponentOf to instantiate them: " +
                               TypeName(typeid(*this)));
    return nullptr;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    KESTROVA_ASSERT(routine.m_handle, "started an empty routine");
    if (!gameObject().activeInHierarchy() || m_destroyed) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                        "' is inactive!");
        return {};
    }
    // Takes the handle out of the by-value routine, leaving that object empty when it is destroyed
    // on return, while the scheduler goes on with the frame.
    auto frame = std::exchange(routine.m_handle, nullptr);
    return detail::CurrentRoutines().Start(*this, frame);
}

void Component::StopCoroutine(RoutineHandle handle) {
    // With a count of zero there is nothing to stop, and the current scheduler is not looked up at
    // all.
    if (handle && m_routineCount > 0) {
        detail::CurrentRoutines().Stop(*this, handle);
    }
}

void Component::StopAllCoroutines() {
    if (m_routineCount > 0) {
        detail::CurrentRoutines().StopAllOf(*this);
    }
}

}  // namespace engine
