#pragma once
// Small steps the menu and gameplay screens take on widgets that the content
// may leave unset: each does nothing when its reference holds nothing.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game::screen_widgets {

inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) {
        object->SetActive(on);
    }
}

template <class Widget>
void ShowWidget(const engine::Ref<Widget>& widget, bool on) {
    if (widget) {
        widget->gameObject().SetActive(on);
    }
}

template <class Label>
void Write(const engine::Ref<Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

inline void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (button) {
        button->SetInteractable(on);
    }
}

template <class Owner>
void Bind(const engine::Ref<engine::ui::Button>& button, Owner* owner, void (Owner::*handler)()) {
    if (button) {
        button->onClick.AddListener(owner, handler);
    }
}

// Presses `button` as a player's click would, only while a player could click it (shown,
// interactable, not covered by a window over it); false when it could not.
bool PressIfReachable(const engine::Ref<engine::ui::Button>& button);

// The back key (`key`, or the gamepad's B or Start) pressed in this frame
// presses `button` as a player's click would: only while a player could click
// it (shown, interactable, not covered by a window over it). The press is then
// used up, so it acts once and not again on the screen the click opens.
void PressOnBackKey(const engine::Ref<engine::ui::Button>& button,
                    engine::KeyCode key = engine::KeyCode::Escape);

}  // namespace game::screen_widgets
