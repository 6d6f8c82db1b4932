#pragma once
// The on-screen stick: pressed and dragged by touch or mouse, it reads as the
// offset of the pointer from the stick's centre, as a fraction of its half
// size (each axis -1..1, up is forward); released it reads as zero.

#include <glm/glm.hpp>

#include "engine/ui/selectable.h"

namespace game {

class VirtualStick : public engine::ComponentOf<VirtualStick, engine::ui::Selectable> {
public:
    glm::vec2 value() const;

    void OnPointerDown(glm::vec2 screen) override;
    void OnDrag(glm::vec2 screen) override;
    bool TakesDrag() const override { return true; }

private:
    void Follow(glm::vec2 screen);
    glm::vec2 m_value{0.0f};
};

}  // namespace game
