#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle.
// It sits beside the object's Transform and uses the Transform's hierarchy: the
// parent rectangle is the parent object's RectTransform, and a UI object's
// local rotation and scale are its Transform's. The Transform's local position
// is kept at the anchored placement (the pivot's place in the parent's space),
// so world positions read through the Transform are those of the UI; a position
// set through the Transform (SetPosition, SetParent keeping the world
// placement) becomes the new anchored position.
//
// Units are canvas pixels (reference pixels on a scaled canvas). Screen
// coordinates have their origin at the bottom left, y up. Corners come in the
// order bottom-left, top-left, top-right, bottom-right.
//
// The object that carries a Canvas and has no parent RectTransform is the root
// of a canvas: its rectangle is the canvas's (the screen for an overlay).
// Getters read the current values at once, without waiting for a frame.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/transient.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class VerticalLayoutGroup;

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const;  // edges included
    bool operator==(const Rect&) const = default;
};

namespace detail {
// What the UI module works out for a rectangle in its layout pass.
struct RectLayout {
    Rect rect;
    glm::vec3 written{0.0f};  // the Transform local position last set from the anchors
    bool hasWritten = false;
    std::uint64_t seenChanges = ~std::uint64_t{0};  // the Transform's world change count
    glm::mat4 world{1.0f};
    std::array<glm::vec2, 4> screen{};
    bool onScreen = false;  // not behind the camera
    bool clipped = false;
    glm::vec4 clip{0.0f};        // xMin, yMin, xMax, yMax on screen
    bool clipsChildren = false;  // a scroll view's viewport
    bool dirty = true;
    std::uint64_t pass = 0;   // the layout pass that last reached it
    std::uint32_t order = 0;  // back to front within that pass
    Graphic* graphic = nullptr;
    VerticalLayoutGroup* layoutGroup = nullptr;
    // The children as the last pass found them, with the RectTransforms of the
    // active ones; a child rectangle that is enabled or disabled marks it stale.
    std::vector<const Transform*> childTransforms;
    std::vector<RectTransform*> childRects;
    bool childrenStale = true;
};
// Grows whenever a rectangle, a graphic or a layout group of any canvas changes, so the UI
// module can tell a frame with nothing new to lay out or draw.
std::uint64_t LayoutChangeCount();
void NoteLayoutChange();
}  // namespace detail

class RectTransform final : public ComponentOf<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 size);
    void SetAnchoredPosition(glm::vec2 position);
    void Stretch();  // fills the parent: anchors 0..1, no size delta, no offset

    RectTransform* parentRect() const;
    const Canvas* canvas() const;  // the root canvas above it (or its own), null if none

    Rect rect() const;  // in its own space: the pivot at the origin
    void GetLocalCorners(std::array<glm::vec3, 4>& corners) const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
    std::array<glm::vec2, 4> GetScreenCorners() const;
    Rect screenRect() const;  // the bounding box of the screen corners
    // The screen point in this rectangle's space; false on a world-space canvas
    // seen edge on, or with no canvas.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;

    // For the UI module and the widgets.
    detail::RectLayout& layoutCache() const { return m_layout.value; }
    void MarkDirty() const;
    // Places the rectangle in a parent rectangle; returns its local matrix.
    glm::mat4 PlaceIn(const Rect& parentRect) const;
    struct Frame {
        Rect rect;
        glm::mat4 world{1.0f};
        const Canvas* canvas = nullptr;
    };
    Frame ResolveFrame() const;  // walks up to the canvas
    bool IsCanvasRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    mutable Transient<detail::RectLayout> m_layout;
};

// The object's RectTransform, or null. Cheap: no Ref, no cast chain.
RectTransform* FindRect(const GameObject& object);
// The object's RectTransform, added when it has none.
RectTransform& RequireRect(GameObject& object);

}  // namespace engine::ui
