#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

Selectable* SelectableOwning(const GameObject& object) {
    const GameObject* at = &object;
    while (at) {
        for (const auto& component : at->components()) {
            auto* selectable = ComponentAs<Selectable>(component.get());
            if (selectable && selectable->isActiveAndEnabled()) {
                return selectable;
            }
        }
        Ref<Transform> parent = at->transform().parent();
        at = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

void Selectable::SetInteractable(bool on) {
    if (on == m_interactable) {
        return;
    }
    m_interactable = on;
    if (!on) {
        // A press in progress ends here, so that turning the widget on again does not show it
        // pressed; hover is kept.
        m_pointer->pressed = false;
    }
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled();
}

void Selectable::SetTargetGraphic(Ref<Graphic> graphic) {
    // The graphic being let go returns to white, or it would keep the last state's tint. Passing
    // null makes RefreshState look for a graphic on this object again.
    if (m_targetGraphic) {
        m_targetGraphic->SetTint(glm::vec4(1.0f));
    }
    m_targetGraphic = std::move(graphic);
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    RefreshState();
}

bool Selectable::isSelected() const {
    UiModule* module = UiModule::Current();
    return module && module->eventSystem().selected() == this;
}

void Selectable::Select() {
    if (UiModule* module = UiModule::Current()) {
        module->eventSystem().SetSelected(this);
    }
}

SelectionState Selectable::currentState() const {
    // The order of the tests is the priority: disabled hides a press, and a press hides hover or
    // selection.
    if (!m_interactable) {
        return SelectionState::Disabled;
    }
    if (m_pointer->pressed) {
        return SelectionState::Pressed;
    }
    if (m_pointer->hovered || isSelected()) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::SetPointerState(bool hovered, bool pressed) {
    m_pointer->hovered = hovered;
    m_pointer->pressed = pressed;
    RefreshState();
}

void Selectable::RefreshState() {
    if (!m_targetGraphic) {
        FindOwnGraphic();
    }
    if (!m_targetGraphic) {
        return;
    }
    glm::vec4 tint = m_colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = m_colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = m_colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too: the default disabled alpha of 0.5 with a multiplier of 2
    // gives 1.
    m_targetGraphic->SetTint(tint * m_colors.colorMultiplier);
}

void Selectable::FindOwnGraphic() {
    for (const auto& component : gameObject().components()) {
        if (auto* graphic = ComponentAs<Graphic>(component.get())) {
            m_targetGraphic = Ref<Graphic>(graphic);
            return;
        }
    }
}

void Selectable::Awake() {
    RequireRect(gameObject());
}

void Selectable::OnEnable() {
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->selectables.Add(*this);
    }
    RefreshState();
}

void Selectable::OnDisable() {
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->selectables.Remove(*this);
    }
    // Hover and press are cleared before the refresh, so the graphic is not left with their tint
    // while disabled.
    m_pointer.value = {};
    if (UiModule* module = UiModule::Current()) {
        module->eventSystem().Forget(*this);
    }
    RefreshState();
}

}  // namespace engine::ui
