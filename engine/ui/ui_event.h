#pragma once
// UiEvent<Args...>: the listener list of a widget (a button's click, a slider's
// value change). Listeners run in the order they were added; one is named by
// its owner and member function (or by an owner token for a free function), so
// RemoveListener takes away the last one added under that name and removing one
// that is not there does nothing. A listener whose owner has been destroyed is
// skipped. Instantiating a window re-points listeners owned inside it.

#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    template <class... A>
    void AddListener(A&&... listener) {
        m_event.Add(std::forward<A>(listener)...);
    }
    template <class... A>
    void RemoveListener(A&&... listener) {
        m_event.Remove(std::forward<A>(listener)...);
    }
    void RemoveAllListeners() { m_event.Clear(); }
    void Invoke(Args... args) const { m_event.Invoke(args...); }
    std::size_t listenerCount() const { return m_event.size(); }

private:
    Event<Args...> m_event;
};

}  // namespace engine::ui
