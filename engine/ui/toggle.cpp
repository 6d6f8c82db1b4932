/*
 * Every path that changes the value or graphic ends in Show, which copies m_isOn to the graphic if
 * there is one; only SetIsOn also runs the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) {
        return;
    }
    // Updated before Invoke, so a listener that reads isOn() sees the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    Show();
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    m_graphic = std::move(graphic);
    Show();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) {
        SetIsOn(!m_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Toggle::Show() {
    if (m_graphic) {
        m_graphic->SetEnabled(m_isOn);
    }
}

}  // namespace engine::ui
