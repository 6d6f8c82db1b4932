#pragma once
// A per-type list of components that a module walks instead of scanning every
// object: components add themselves when enabled and remove themselves when
// disabled (OnEnable / OnDisable), so the list holds exactly the live ones.
//
// Order is registration order, which makes walks deterministic. Removing
// during a walk leaves a hole that the walk skips; members added during a walk
// wait for the next one. Holes are closed after walks, or when they are many.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T& item) {
        const bool added = m_slots.emplace(&item, m_items.size()).second;
        KESTROVA_ASSERT(added, "a component registered twice");
        m_items.push_back(&item);
    }
    void Remove(T& item) {
        const auto found = m_slots.find(&item);
        if (found == m_slots.end()) {
            return;
        }
        m_items[found->second] = nullptr;
        m_slots.erase(found);
        ++m_holes;
        if (m_holes * 2 > m_items.size()) {
            Compact();
        }
    }
    bool Contains(const T& item) const { return m_slots.contains(const_cast<T*>(&item)); }
    std::size_t size() const { return m_slots.size(); }

    // Calls visit(T&) for the members present when the walk begins.
    template <class Visit>
    void ForEach(Visit visit) {
        ++m_walks;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = m_items[i]) {
                visit(*item);
            }
        }
        --m_walks;
        Compact();
    }

private:
    void Compact() {
        if (m_walks > 0 || m_holes == 0) {
            return;
        }
        std::size_t out = 0;
        for (T* item : m_items) {
            if (item) {
                m_slots[item] = out;
                m_items[out++] = item;
            }
        }
        m_items.resize(out);
        m_holes = 0;
    }

    std::vector<T*> m_items;
    std::unordered_map<T*, std::size_t> m_slots;
    std::size_t m_holes = 0;
    int m_walks = 0;
};

}  // namespace engine
