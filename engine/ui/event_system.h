#pragma once
// The event system: turns pointer, touch, key and gamepad input into widget
// actions, the same way headless and in a window.
//
// Pointers: a hit test finds the raycast targets under a screen point, topmost
// first (later canvases over earlier ones, and within a canvas later objects
// in the hierarchy over earlier ones); the topmost one decides. Its nearest
// selectable (on it or above it) gets the press, so a button under an open
// window's background cannot be pressed. A click is a press and a release on
// the same interactable button. Sliders follow a pressed pointer; a press that
// moves past the drag threshold inside a scroll view scrolls it instead.
//
// Pointers are named by id: the mouse is kMousePointer, a touch its finger id
// (0 and up); tools use an id of their own.
//
// Navigation: one selectable is selected (a pressed one becomes selected).
// Arrow keys, the d-pad and the left stick move the selection to the nearest
// active, interactable selectable in that direction that is not covered
// (with nothing selected, the first move selects the one nearest the top left);
// Enter and the gamepad's A submit it (click a button, flip a toggle) unless
// a window opened since covers it; Escape and the gamepad's B are the back key
// and raise onBack.
//
// The UI module runs ProcessInput once a frame; the pointer calls can also be
// made directly (tools, the control protocol), and run the widgets at once.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Graphic;
class ScrollRect;
class UiModule;

class EventSystem {
public:
    static constexpr int kMousePointer = -1;

    explicit EventSystem(UiModule& module);

    // The raycast targets under the point, topmost first, after bringing the
    // layout up to date.
    std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    Graphic* Raycast(glm::vec2 screen);  // the topmost, or null
    // The selectable a press at this point would reach, or null.
    Selectable* SelectableAt(glm::vec2 screen);

    void PointerMove(int pointer, glm::vec2 screen);
    void PointerDown(int pointer, glm::vec2 screen);
    void PointerUp(int pointer, glm::vec2 screen);
    void Scroll(glm::vec2 screen, glm::vec2 steps);

    Selectable* selected() const { return m_selected.get(); }
    void SetSelected(Selectable* selectable);
    void Navigate(MoveDirection direction);
    void Submit();
    void Cancel();
    Event<> onBack;

    // Whether a player could reach it: active, interactable, laid out, and not
    // covered at its centre (or, in a scroll view, the view not covered).
    bool Reachable(Selectable& selectable);

    void ProcessInput();
    void Forget(Selectable& selectable);  // it was disabled
    void Reset();                         // pointers let go (a scene change)

private:
    struct Pointer {
        int id = kMousePointer;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool down = false;
        bool dragging = false;
        Ref<Selectable> pressed;
        Ref<Selectable> hovered;
        Ref<ScrollRect> scrolling;
    };
    Pointer& PointerFor(int id);
    // These trust the layout of the last pass.
    std::vector<Graphic*> HitsAsLaidOut(glm::vec2 screen);
    Graphic* TopHitAsLaidOut(glm::vec2 screen);
    bool ReachableAsLaidOut(Selectable& selectable);
    void Hover(Pointer& pointer, Selectable* over);
    Selectable* FirstSelectable();

    UiModule& m_module;
    std::vector<Pointer> m_pointers;
    Ref<Selectable> m_selected;
    bool m_mouseSeen = false;
    glm::vec2 m_mouse{0.0f};
    bool m_stickCentred = true;
};

}  // namespace engine::ui
