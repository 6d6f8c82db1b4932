#pragma once
// Button: runs its click listeners, in the order they were added, when it is
// clicked (pressed and released on the same button by a pointer, or submitted
// with Enter / the gamepad's A while selected). A button that is not
// interactable, disabled or inactive ignores clicks.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button final : public ComponentOf<Button, Selectable> {
public:
    UiEvent<> onClick;

    // Clicks it as a player would, if it can be clicked; true if it was.
    bool Press();

    void OnPointerClick() override { Press(); }
};

}  // namespace engine::ui
