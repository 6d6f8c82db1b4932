/*
 * Runs the click listeners only while interactable, and reports whether it did.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

}  // namespace engine::ui
