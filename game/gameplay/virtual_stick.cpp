/*
 * Turns pointer positions into a stick reading: press and drag both go through Follow, which
 * stores the offset that value hands out.
 */
#include "game/gameplay/virtual_stick.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace game {

glm::vec2 VirtualStick::value() const {
    // Release does not clear m_value; the pressed state alone decides whether it is seen.
    return currentState() == engine::ui::SelectionState::Pressed ? m_value : glm::vec2(0.0f);
}

void VirtualStick::OnPointerDown(glm::vec2 screen) {
    Follow(screen);
}

void VirtualStick::OnDrag(glm::vec2 screen) {
    Follow(screen);
}

void VirtualStick::Follow(glm::vec2 screen) {
    const engine::ui::RectTransform* rect = engine::ui::FindRect(gameObject());
    glm::vec2 local{0.0f};
    // A point that cannot be mapped keeps the last reading.
    if (rect == nullptr || !rect->ScreenPointToLocal(screen, local)) {
        return;
    }
    const engine::ui::Rect box = rect->rect();
    // At least 1 per axis, so an empty rectangle cannot cause a division by zero.
    const glm::vec2 half = glm::max(box.size * 0.5f, glm::vec2(1.0f));
    const glm::vec2 offset = (local - box.center()) / half;
    // In a 200 by 200 box, a pointer 50 right of and 150 above the centre gives (0.5, 1.5),
    // clamped to (0.5, 1).
    m_value = glm::clamp(offset, glm::vec2(-1.0f), glm::vec2(1.0f));
}

}  // namespace game
