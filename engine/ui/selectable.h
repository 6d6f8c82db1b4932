#pragma once
// Selectable: the base of the widgets a player operates (buttons, toggles,
// sliders). It has an interactable flag, a target graphic tinted by state
// (normal, highlighted when the pointer is over it or it is selected, pressed,
// disabled when not interactable; without a target graphic the first graphic
// on its own object), and takes part in keyboard and gamepad navigation while
// it is active, enabled and interactable.
//
// The event system calls the pointer and navigation hooks; widgets react in
// them.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class MoveDirection { Left, Up, Right, Down };

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component {
public:
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable, enabled, and active in the hierarchy.
    bool IsInteractable() const;

    Ref<Graphic> targetGraphic() const { return m_targetGraphic; }
    void SetTargetGraphic(Ref<Graphic> graphic);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    bool navigable() const { return m_navigable; }
    void SetNavigable(bool on) { m_navigable = on; }

    SelectionState currentState() const;
    bool isSelected() const;
    void Select();  // makes it the event system's selection

    // Event system hooks; screen positions in pixels.
    virtual void OnPointerDown(glm::vec2 screen) { (void)screen; }
    virtual void OnDrag(glm::vec2 screen) { (void)screen; }
    virtual void OnPointerClick() {}
    virtual void OnSubmit() { OnPointerClick(); }
    // True when the widget used the move itself (a slider along its axis).
    virtual bool OnMove(MoveDirection direction) {
        (void)direction;
        return false;
    }
    virtual bool TakesDrag() const { return false; }  // presses become drags (sliders)

    // For the event system.
    void SetPointerState(bool hovered, bool pressed);
    void RefreshState();

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindOwnGraphic();

    bool m_interactable = true;
    bool m_navigable = true;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    struct PointerState {
        bool hovered = false;
        bool pressed = false;
    };
    Transient<PointerState> m_pointer;
};

// The selectable that owns a hit on this object: the nearest enabled one on
// it or above it, within its canvas.
Selectable* SelectableOwning(const GameObject& object);

}  // namespace engine::ui
