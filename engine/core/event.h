#pragma once
// Event<Args...>: an ordered list of handlers raised synchronously.
//
//   wallet.CoinChanged.Add(this, &TopPanel::OnCoins);     // in OnEnable / Awake
//   wallet.CoinChanged.Remove(this, &TopPanel::OnCoins);  // in OnDisable / OnDestroy
//
// A handler is identified by its owner and member function: adding it twice
// calls it twice, Remove takes away the last one added, and removing one that
// is not there does nothing. Handlers run in the order they were added. During
// Invoke, handlers added are not called until the next Invoke and handlers
// removed are no longer called. A handler whose owner is an engine object that
// has been destroyed is skipped.
//
// Copying an event copies its handlers; when a component is instantiated,
// handlers whose owner is inside the copied tree are re-pointed to the copies.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event& other) : m_entries(other.CopyEntries()) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            m_entries = other.CopyEntries();
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    void Add(Owner* owner, void (Class::*handler)(Args...)) { AddMember<Class>(owner, handler); }
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    void Add(Owner* owner, void (Class::*handler)(Args...) const) {
        AddMember<Class>(owner, handler);
    }
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    void Remove(Owner* owner, void (Class::*handler)(Args...)) {
        RemoveMatching(MakeMember<Class>(owner, handler));
    }
    template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
    void Remove(Owner* owner, void (Class::*handler)(Args...) const) {
        RemoveMatching(MakeMember<Class>(owner, handler));
    }

    // A free handler under an owner token (tests, tools); Remove(token) takes
    // away the last one added under it.
    void Add(const void* token, std::function<void(Args...)> handler) {
        KESTROVA_ASSERT(handler, "an event handler must be callable");
        auto entry = std::make_shared<Entry>();
        entry->owner = const_cast<void*>(token);
        entry->function = std::move(handler);
        Mutable().push_back(std::move(entry));
    }
    void Remove(const void* token) {
        Entry probe;
        probe.owner = const_cast<void*>(token);
        RemoveMatching(probe);
    }
    // Every handler of that owner (member or token).
    template <class Owner>
    void RemoveAll(const Owner* owner) {
        if (!m_entries) {
            return;
        }
        const void* address = owner;
        ObjectOwner objectOwner = nullptr;
        if constexpr (std::is_base_of_v<Object, Owner>) {
            objectOwner = detail::LifeOf(*owner);
        }
        auto& entries = Mutable();
        std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
            bool match = e->owner == address || (objectOwner && e->ownerRef.life() == objectOwner);
            if (match) {
                e->removed = true;
            }
            return match;
        });
    }
    void Clear() {
        if (m_entries) {
            for (auto& e : *m_entries) {
                e->removed = true;
            }
        }
        m_entries.reset();
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const Entries> snapshot = m_entries;
        if (!snapshot) {
            return;
        }
        for (const auto& e : *snapshot) {
            if (e->removed) {
                continue;
            }
            if (e->fromObject) {
                Object* owner = e->ownerRef.object();
                if (owner) {
                    e->call(e->fromObject(owner), e->member, args...);
                }
            } else if (e->call) {
                e->call(e->owner, e->member, args...);
            } else {
                e->function(args...);
            }
        }
    }

    bool empty() const { return size() == 0; }
    std::size_t size() const { return m_entries ? m_entries->size() : 0; }

private:
    using ObjectOwner = const detail::ObjectLife*;
    static constexpr std::size_t kMemberSize = 2 * sizeof(void*);

    struct Entry {
        detail::RefBase ownerRef;  // owners that are engine objects; identity and liveness
        void* owner = nullptr;     // other owners, and tokens
        const std::type_info* memberType = nullptr;
        unsigned char member[kMemberSize] = {};
        void (*call)(void* owner, const unsigned char* member, Args&... args) = nullptr;
        void* (*fromObject)(Object* object) = nullptr;
        std::function<void(Args...)> function;
        bool removed = false;

        bool SameHandler(const Entry& other) const {
            if (ownerRef.life() != other.ownerRef.life() || owner != other.owner ||
                memberType != other.memberType) {
                return false;
            }
            return memberType == nullptr || std::memcmp(member, other.member, kMemberSize) == 0;
        }
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    template <class Class, class Member>
    static Entry MakeMember(Class* owner, Member handler) {
        static_assert(sizeof(Member) <= kMemberSize);
        KESTROVA_ASSERT(owner && handler, "an event handler needs an owner and a function");
        Entry entry;
        entry.memberType = &typeid(Member);
        std::memcpy(entry.member, &handler, sizeof(Member));
        entry.call = [](void* o, const unsigned char* m, Args&... args) {
            Member fn;
            std::memcpy(&fn, m, sizeof(Member));
            (static_cast<Class*>(o)->*fn)(args...);
        };
        if constexpr (std::is_base_of_v<Object, Class>) {
            entry.ownerRef.Reset(owner);
            entry.fromObject = [](Object* o) -> void* { return static_cast<Class*>(o); };
        } else {
            entry.owner = owner;
        }
        return entry;
    }

    template <class Class, class Member>
    void AddMember(Class* owner, Member handler) {
        Mutable().push_back(std::make_shared<Entry>(MakeMember<Class>(owner, handler)));
    }

    void RemoveMatching(const Entry& probe) {
        if (!m_entries) {
            return;
        }
        for (std::size_t i = m_entries->size(); i-- > 0;) {
            if ((*m_entries)[i]->SameHandler(probe)) {
                auto& entries = Mutable();
                entries[i]->removed = true;
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Copy on write: an Invoke in progress keeps walking its own list.
    Entries& Mutable() {
        if (!m_entries) {
            m_entries = std::make_shared<Entries>();
        } else if (m_entries.use_count() > 1) {
            m_entries = std::make_shared<Entries>(*m_entries);
        }
        return *m_entries;
    }

    std::shared_ptr<Entries> CopyEntries() const {
        if (!m_entries) {
            return nullptr;
        }
        auto copy = std::make_shared<Entries>();
        for (const auto& e : *m_entries) {
            if (!e->removed) {
                copy->push_back(std::make_shared<Entry>(*e));
            }
        }
        return copy;
    }

    std::shared_ptr<Entries> m_entries;
};

}  // namespace engine
