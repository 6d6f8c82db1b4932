#pragma once
// The every-frame lists: components due for Start, FixedUpdate, Update and
// LateUpdate, and the objects of a scene under construction that wake once
// its builder is done. Included by engine/core sources only.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace engine::detail {

enum ListKind { kStartList = 0, kFixedList = 1, kUpdateList = 2, kLateList = 3 };

// Components due for one callback, in joining order. Leaving leaves a hole so
// that a walk in progress is never disturbed; holes are closed after walks.
class CallbackList {
public:
    explicit CallbackList(ListKind kind) : m_kind(kind) {}
    void Add(Component& c) {
        if (c.m_slots[m_kind] >= 0) {
            return;
        }
        c.m_slots[m_kind] = static_cast<std::int32_t>(m_items.size());
        m_items.push_back(&c);
    }
    void Remove(Component& c) {
        std::int32_t& slot = c.m_slots[m_kind];
        if (slot < 0) {
            return;
        }
        m_items[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++m_holes;
    }
    std::vector<Component*>& items() { return m_items; }
    // Calls Callback on the members present when the walk begins, in order;
    // those that join meanwhile wait for the next walk.
    template <void (Component::*Callback)()>
    void Walk() {
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* c = m_items[i]) {
                (c->*Callback)();
            }
        }
        Compact();
    }
    void Compact() {
        if (m_holes == 0) {
            return;
        }
        std::size_t out = 0;
        for (Component* c : m_items) {
            if (c) {
                c->m_slots[m_kind] = static_cast<std::int32_t>(out);
                m_items[out++] = c;
            }
        }
        m_items.resize(out);
        m_holes = 0;
    }

private:
    ListKind m_kind;
    std::vector<Component*> m_items;
    std::size_t m_holes = 0;
};

class UpdateLists {
public:
    // The every-frame lists a started component is due in (by what it overrides).
    void Join(Component& c);
    void Leave(Component& c);  // all four, Start's too
    void AwaitStart(Component& c) { starts.Add(c); }
    // Step 2 of the frame; components that become ready meanwhile start in it too.
    void RunStarts();

    // While its builder runs, the new scene's objects get no callbacks; they
    // wake as a whole afterwards. Other objects behave as always.
    void BeginBuild(std::int32_t scene);
    std::vector<GameObject*> EndBuild();  // the objects to wake, in creation order
    bool WaitsForBuild(const GameObject& g) const;
    bool building() const { return m_buildingScene != 0; }
    void AddToBuild(GameObject& g) { m_buildList.push_back(&g); }

    CallbackList starts{kStartList}, fixedUpdates{kFixedList}, updates{kUpdateList},
        lateUpdates{kLateList};

private:
    std::int32_t m_buildingScene = 0;  // 0 when no builder runs
    std::vector<GameObject*> m_buildList;
};

UpdateLists& CurrentLists();  // the current engine's; asserts without one

}  // namespace engine::detail
