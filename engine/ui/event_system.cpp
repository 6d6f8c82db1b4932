/*
 * Turns keyboard, gamepad, mouse and touch input into hover, press, click, drag, scroll and
 * selection. ProcessInput reads the devices and calls the pointer and navigation methods, which
 * find their target by raycasting the laid-out graphics. The methods ending in AsLaidOut trust the
 * layout caches, so UpdateLayout must run before them. Each pointer has a record that lives across
 * calls, from press to release for a finger, while one selection serves the keys and the gamepad.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {
namespace {

// Starts at the object itself and climbs its parents. A disabled scroll view is passed over, so an
// enabled one further out can still take the scroll.
ScrollRect* ScrollRectAbove(const GameObject& object) {
    const GameObject* at = &object;
    while (at) {
        if (Ref<ScrollRect> scroll = at->GetComponent<ScrollRect>();
            scroll && scroll->isActiveAndEnabled()) {
            return scroll.get();
        }
        Ref<Transform> parent = at->transform().parent();
        at = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

bool InClip(const detail::RectLayout& cache, glm::vec2 p) {
    return !cache.clipped || (p.x >= cache.clip.x && p.y >= cache.clip.y && p.x <= cache.clip.z &&
                              p.y <= cache.clip.w);
}

// Corners 0 and 2 are opposite, so their midpoint is the centre even when the rectangle is
// rotated.
glm::vec2 Center(const detail::RectLayout& cache) {
    return (cache.screen[0] + cache.screen[2]) * 0.5f;
}

glm::vec2 DirectionOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1.0f, 0.0f};
        case MoveDirection::Up:
            return {0.0f, 1.0f};
        case MoveDirection::Right:
            return {1.0f, 0.0f};
        case MoveDirection::Down:
            break;
    }
    return {0.0f, -1.0f};
}

}  // namespace

EventSystem::EventSystem(UiModule& module) : m_module(module) {}

// Lays out first, so the hits match the current state of the UI rather than the last frame drawn.
std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    m_module.UpdateLayout();
    return HitsAsLaidOut(screen);
}

std::vector<Graphic*> EventSystem::HitsAsLaidOut(glm::vec2 screen) {
    // A cache from an earlier pass holds an outdated rectangle; comparing passes leaves such
    // graphics out.
    const std::uint64_t pass = m_module.pass();
    std::vector<Graphic*> hits;
    m_module.registries().graphics.ForEach([&](Graphic& graphic) {
        if (!graphic.raycastTarget()) {
            return;
        }
        const auto& cache = graphic.rectTransform().layoutCache();
        if (cache.pass == pass && cache.onScreen && InClip(cache, screen) &&
            detail::QuadContains(cache.screen, screen)) {
            hits.push_back(&graphic);
        }
    });
    // Topmost first: what draws later has the higher order. Equal orders keep the registry's
    // order.
    std::stable_sort(hits.begin(), hits.end(), [](Graphic* a, Graphic* b) {
        return a->rectTransform().layoutCache().order > b->rectTransform().layoutCache().order;
    });
    return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Only the topmost graphic counts. If it belongs to no Selectable the result is null, even with a
// button underneath, so a plain panel blocks what it covers.
Selectable* EventSystem::SelectableAt(glm::vec2 screen) {
    Graphic* hit = Raycast(screen);
    return hit ? SelectableOwning(hit->gameObject()) : nullptr;
}

// Creates the record on first use. The reference points into m_pointers, so it must not be used
// once the record is erased.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : m_pointers) {
        if (p.id == id) {
            return p;
        }
    }
    Pointer& p = m_pointers.emplace_back();
    p.id = id;
    return p;
}

void EventSystem::Hover(Pointer& pointer, Selectable* over) {
    if (pointer.hovered.get() == over) {
        return;
    }
    // The record changes before either object is told, so code run by SetPointerState already sees
    // the new hover. The one left behind keeps its pressed state while the pointer still holds it.
    Ref<Selectable> previous = pointer.hovered;
    pointer.hovered = Ref<Selectable>(over);
    if (previous) {
        previous->SetPointerState(false, previous == pointer.pressed);
    }
    if (over) {
        over->SetPointerState(true, pointer.pressed.get() == over);
    }
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
    Pointer& pointer = PointerFor(id);
    const glm::vec2 delta = screen - pointer.position;
    pointer.position = screen;
    // A finger has no hover, so only the mouse updates it.
    if (id == kMousePointer) {
        Hover(pointer, SelectableAt(screen));
    }
    if (!pointer.down) {
        return;
    }
    // A pressed object that handles drags itself comes before any scroll view around it.
    if (pointer.pressed && pointer.pressed->TakesDrag()) {
        pointer.pressed->OnDrag(screen);
        return;
    }
    if (!pointer.scrolling) {
        return;
    }
    // Small movements stay a press, so a slightly shaky click inside a scroll view still counts.
    if (!pointer.dragging &&
        glm::distance(screen, pointer.pressPosition) < m_module.settings().dragThreshold) {
        return;
    }
    if (!pointer.dragging) {
        // A drag in a scroll view is a scroll, not a press of what is under it.
        pointer.dragging = true;
        if (pointer.pressed) {
            pointer.pressed->SetPointerState(pointer.pressed == pointer.hovered, false);
            // With nothing pressed any more, PointerUp will not click when the drag ends.
            pointer.pressed = nullptr;
        }
        // The first scroll covers the whole way from the press point, so the content catches up:
        // with a threshold of 10 pixels and a pointer 12 away, all 12 are applied.
        pointer.scrolling->ScrollBy(
            (screen - pointer.pressPosition) /
            (pointer.scrolling->viewportRect().screenRect().size.y /
             std::max(pointer.scrolling->viewportRect().rect().size.y, 1e-3f)));
        return;
    }
    // Screen pixels per canvas unit: a viewport 400 units high shown over 800 pixels gives 2, so a
    // 10 pixel move scrolls 5 units.
    const float scale = pointer.scrolling->viewportRect().screenRect().size.y /
                        std::max(pointer.scrolling->viewportRect().rect().size.y, 1e-3f);
    if (scale > 0.0f) {
        pointer.scrolling->ScrollBy(delta / scale);
    }
}

void EventSystem::PointerDown(int id, glm::vec2 screen) {
    Pointer& pointer = PointerFor(id);
    // A finger's position is recorded here before down is set, so its jump to the touch point is
    // not taken for a drag.
    if (pointer.position != screen || id != kMousePointer) {
        PointerMove(id, screen);
    }
    pointer.down = true;
    pointer.dragging = false;
    pointer.pressPosition = screen;
    // One hit yields both the target and the scroll view, so pressing a bare graphic inside a
    // scroll view can still start a scroll.
    Graphic* hit = Raycast(screen);
    Selectable* target = hit ? SelectableOwning(hit->gameObject()) : nullptr;
    pointer.scrolling = Ref<ScrollRect>(hit ? ScrollRectAbove(hit->gameObject()) : nullptr);
    // Pressing outside every Selectable clears the selection.
    if (!target) {
        SetSelected(nullptr);
        return;
    }
    if (!target->IsInteractable()) {
        return;  // it still covers what is behind it
    }
    // The press is recorded and shown before SetSelected and OnPointerDown run, so both find the
    // pointer already holding the target.
    pointer.pressed = Ref<Selectable>(target);
    target->SetPointerState(pointer.hovered.get() == target, true);
    SetSelected(target);
    target->OnPointerDown(screen);
}

void EventSystem::PointerUp(int id, glm::vec2 screen) {
    Pointer& pointer = PointerFor(id);
    // The last stretch counts as a move, so a release that passes the drag threshold scrolls
    // instead of clicking.
    if (pointer.position != screen) {
        PointerMove(id, screen);
    }
    // Copied because the record is cleared below, and for a finger erased; pointer must not be
    // touched after that.
    const Ref<Selectable> pressed = pointer.pressed;
    const bool stillOver = pressed && pressed == pointer.hovered;
    pointer.down = false;
    pointer.dragging = false;
    pointer.pressed = nullptr;
    pointer.scrolling = nullptr;
    if (id != kMousePointer) {
        Hover(pointer, nullptr);
        std::erase_if(m_pointers, [id](const Pointer& p) { return p.id == id; });
    }
    // The pointer's record is settled before any listener runs.
    if (pressed) {
        pressed->SetPointerState(stillOver && id == kMousePointer, false);
        // A fresh raycast also covers fingers, which have no hover to compare. The click is lost
        // if the pointer was released elsewhere or something now covers the object; objects that
        // take drags get no click.
        if (!pressed->TakesDrag() && SelectableAt(screen) == pressed.get() &&
            pressed->IsInteractable()) {
            pressed->OnPointerClick();
        }
    }
}

// The wheel acts on the scroll view under the pointer, whatever is selected.
void EventSystem::Scroll(glm::vec2 screen, glm::vec2 steps) {
    Graphic* hit = Raycast(screen);
    ScrollRect* scroll = hit ? ScrollRectAbove(hit->gameObject()) : nullptr;
    if (scroll) {
        // The wheel turned up shows what is above: the content moves down.
        scroll->ScrollBy(-steps * scroll->scrollSensitivity);
    }
}

void EventSystem::SetSelected(Selectable* selectable) {
    if (m_selected.get() == selectable) {
        return;
    }
    // m_selected is replaced before either refresh, so the old and the new object both work out
    // their state from the new selection.
    Ref<Selectable> previous = m_selected;
    m_selected = Ref<Selectable>(selectable);
    if (previous) {
        previous->RefreshState();
    }
    if (selectable) {
        selectable->RefreshState();
        ScrollRect* scroll = ScrollRectAbove(selectable->gameObject());
        // The search starts at the object itself, so it may return the object's own scroll view,
        // which cannot scroll to show itself.
        if (scroll && &scroll->gameObject() != &selectable->gameObject()) {
            scroll->ScrollToShow(RequireRect(selectable->gameObject()));
        }
    }
}

// For single queries. Loops over many selectables lay out once and call ReachableAsLaidOut
// instead.
bool EventSystem::Reachable(Selectable& selectable) {
    m_module.UpdateLayout();
    return ReachableAsLaidOut(selectable);
}

Graphic* EventSystem::TopHitAsLaidOut(glm::vec2 screen) {
    auto hits = HitsAsLaidOut(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Asks whether a pointer at the object's centre would hit it, so keys cannot reach what a dialog
// covers.
bool EventSystem::ReachableAsLaidOut(Selectable& selectable) {
    if (!selectable.IsInteractable()) {
        return false;
    }
    const auto& cache = RequireRect(selectable.gameObject()).layoutCache();
    if (cache.pass != m_module.pass() || !cache.onScreen) {
        return false;
    }
    const glm::vec2 center = Center(cache);
    if (InClip(cache, center)) {
        Graphic* hit = TopHitAsLaidOut(center);
        return hit && SelectableOwning(hit->gameObject()) == &selectable;
    }
    // Scrolled out of its view: reachable when the view itself is.
    ScrollRect* scroll = ScrollRectAbove(selectable.gameObject());
    if (!scroll) {
        return false;
    }
    const auto& view = scroll->viewportRect().layoutCache();
    // The object is hidden by scrolling, so the centre of the view is tested instead: the topmost
    // hit must lie within the scroll view. SetSelected then scrolls the object into sight.
    Graphic* hit = TopHitAsLaidOut(Center(view));
    return hit && hit->transform().IsChildOf(scroll->transform());
}

Selectable* EventSystem::FirstSelectable() {
    m_module.UpdateLayout();
    Selectable* best = nullptr;
    glm::vec2 bestCorner(0.0f);
    std::vector<Selectable*> all;
    m_module.registries().selectables.ForEach([&](Selectable& s) { all.push_back(&s); });
    for (Selectable* s : all) {
        if (!s->navigable() || !ReachableAsLaidOut(*s)) {
            continue;
        }
        const auto& screen = RequireRect(s->gameObject()).layoutCache().screen;
        // Left edge and top edge as seen on the screen, where y points up.
        const glm::vec2 corner(std::min(screen[0].x, screen[1].x),
                               std::max(screen[1].y, screen[2].y));
        // The one nearest the top, then the left.
        if (!best || corner.y > bestCorner.y + 0.5f ||
            (std::abs(corner.y - bestCorner.y) <= 0.5f && corner.x < bestCorner.x)) {
            best = s;
            bestCorner = corner;
        }
    }
    return best;
}

void EventSystem::Navigate(MoveDirection direction) {
    Selectable* from = m_selected.get();
    // A selection that is disabled or inactive is no starting point, so navigation begins afresh.
    if (from && !from->isActiveAndEnabled()) {
        from = nullptr;
    }
    if (!from) {
        // With nothing selected, the first press only picks a starting point and does not move on
        // from it.
        SetSelected(FirstSelectable());
        return;
    }
    // The selected object may use the direction itself; when OnMove returns true, the selection
    // stays.
    if (from->IsInteractable() && from->OnMove(direction)) {
        return;
    }
    m_module.UpdateLayout();
    const glm::vec2 origin = Center(RequireRect(from->gameObject()).layoutCache());
    const glm::vec2 dir = DirectionOf(direction);
    std::vector<Selectable*> all;
    m_module.registries().selectables.ForEach([&](Selectable& s) { all.push_back(&s); });
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : all) {
        if (s == from || !s->navigable() || !ReachableAsLaidOut(*s)) {
            continue;
        }
        const glm::vec2 to = Center(RequireRect(s->gameObject()).layoutCache()) - origin;
        const float along = glm::dot(dir, to);
        // Skips what lies behind or exactly sideways, and also anything at the same centre, which
        // would make the score divide by zero.
        if (along <= 0.0f) {
            continue;
        }
        // Near and straight ahead wins over far or sideways.
        const float score = along / glm::dot(to, to);
        // Strictly greater, so on a tie the one earlier in the registry wins.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // Nothing in that direction leaves the selection where it is.
    if (best) {
        SetSelected(best);
    }
}

void EventSystem::Submit() {
    // A window opened over the selection (an advert, a dialog) takes the key from it.
    if (Selectable* s = m_selected.get(); s && Reachable(*s)) {
        s->OnSubmit();
    }
}

void EventSystem::Cancel() {
    onBack.Invoke();
}

// Keys and gamepad come before the pointers, and moves before Submit, so a move and a submit in
// one call act on the newly selected object.
void EventSystem::ProcessInput() {
    struct KeyMove {
        KeyCode key;
        GamepadButton pad;
        MoveDirection direction;
    };
    static constexpr KeyMove kMoves[] = {
        {KeyCode::LeftArrow, GamepadButton::DPadLeft, MoveDirection::Left},
        {KeyCode::UpArrow, GamepadButton::DPadUp, MoveDirection::Up},
        {KeyCode::RightArrow, GamepadButton::DPadRight, MoveDirection::Right},
        {KeyCode::DownArrow, GamepadButton::DPadDown, MoveDirection::Down},
    };
    for (const KeyMove& move : kMoves) {
        if (Input::GetKeyDown(move.key) || Input::GetGamepadButtonDown(move.pad)) {
            Navigate(move.direction);
        }
    }
    const glm::vec2 stick(Input::GetGamepadAxis(GamepadAxis::LeftX),
                          Input::GetGamepadAxis(GamepadAxis::LeftY));
    const float threshold = m_module.settings().stickThreshold;
    // One push gives one move: the stick must drop below the threshold on both axes before it can
    // move the selection again.
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < threshold) {
        m_stickCentred = true;
    } else if (m_stickCentred) {
        m_stickCentred = false;
        // The larger axis wins, and an exact diagonal counts as horizontal.
        if (std::abs(stick.x) >= std::abs(stick.y)) {
            Navigate(stick.x < 0 ? MoveDirection::Left : MoveDirection::Right);
        } else {
            Navigate(stick.y < 0 ? MoveDirection::Down : MoveDirection::Up);
        }
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::A)) {
        Submit();
    }
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::B)) {
        Cancel();
    }

    const glm::vec2 mouse = Input::mousePosition();
    // m_mouseSeen lets the first reading through even if it equals the initial m_mouse. Later, a
    // still mouse sends no move, so its hover is not looked up again.
    if (!m_mouseSeen || mouse != m_mouse) {
        m_mouseSeen = true;
        m_mouse = mouse;
        PointerMove(kMousePointer, mouse);
    }
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // Both edges can arrive together, and the current state tells their order: still held means
    // released and then pressed, otherwise it was a quick click, handled below as down and then
    // up.
    if (down && up && Input::GetMouseButton(0)) {
        PointerUp(kMousePointer, mouse);  // released, then pressed again
        PointerDown(kMousePointer, mouse);
    } else {
        if (down) {
            PointerDown(kMousePointer, mouse);
        }
        if (up) {
            PointerUp(kMousePointer, mouse);
        }
    }
    if (const glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f)) {
        Scroll(mouse, wheel);
    }

    // Each finger has its own record under its fingerId, so several can press or scroll at once.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.fingerId, touch.position);
                break;
            case TouchPhase::Moved:
                PointerMove(touch.fingerId, touch.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(touch.fingerId, touch.position);
                break;
        }
    }
}

// Clears the references directly instead of through SetSelected or Hover, so the object being
// forgotten gets no further state calls.
void EventSystem::Forget(Selectable& selectable) {
    if (m_selected.get() == &selectable) {
        m_selected = nullptr;
    }
    for (Pointer& p : m_pointers) {
        if (p.pressed.get() == &selectable) {
            p.pressed = nullptr;
        }
        if (p.hovered.get() == &selectable) {
            p.hovered = nullptr;
        }
    }
}

// Drops all pointers and the selection without telling the objects. The last mouse position and
// the stick state are kept, so a still mouse hovers nothing until it moves or presses, and a stick
// held over does not move again.
void EventSystem::Reset() {
    m_pointers.clear();
    m_selected = nullptr;
}

}  // namespace engine::ui
