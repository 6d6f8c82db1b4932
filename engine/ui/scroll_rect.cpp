/*
 * Scrolls a content rectangle inside a viewport by moving the content's anchored position, and
 * marks the viewport as clipping its children while the component is enabled. Scrolling ends in
 * ScrollBy, which measures the present offset and range through Extent and keeps the move within
 * them. No scroll position is stored: it is worked out from the two rectangles at each call, after
 * a layout pass when there is a UI module.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

void ScrollRect::SetViewport(Ref<RectTransform> viewport) {
    if (isActiveAndEnabled()) {
        // The old viewport must lose its clip flag before m_viewport changes, because
        // viewportRect() reads that field.
        viewportRect().layoutCache().clipsChildren = false;
    }
    m_viewport = std::move(viewport);
    if (isActiveAndEnabled()) {
        viewportRect().layoutCache().clipsChildren = true;
        viewportRect().MarkDirty();
    }
}

RectTransform& ScrollRect::viewportRect() const {
    return m_viewport ? *m_viewport : RequireRect(gameObject());
}

void ScrollRect::Extent(float& offset, float& range) const {
    offset = range = 0.0f;
    if (!content) {
        return;
    }
    // The content's size may come from a layout group, which arranges in a layout pass.
    if (UiModule* module = UiModule::Current()) {
        module->UpdateLayout();
    }
    // Both in the viewport's space, ignoring rotation and scale in between.
    const RectTransform& view = viewportRect();
    const Rect viewRect = view.rect();
    const Rect contentRect = content->rect();
    std::array<glm::vec3, 4> world{};
    content->GetWorldCorners(world);
    std::array<glm::vec3, 4> viewWorld{};
    view.GetWorldCorners(viewWorld);
    // Canvas pixels per world unit along y, from the viewport's own corners.
    const float viewWorldHeight = viewWorld[1].y - viewWorld[0].y;
    // A viewport 200 pixels tall that covers 2 world units gives 100 pixels per unit; one without
    // height gets 1, so that nothing divides by zero.
    const float scale =
        viewRect.size.y > 0 && viewWorldHeight != 0 ? viewRect.size.y / viewWorldHeight : 1.0f;
    offset = (world[1].y - viewWorld[1].y) * scale;
    range = std::max(0.0f, contentRect.size.y - viewRect.size.y);
}

float ScrollRect::verticalNormalizedPosition() const {
    float offset = 0.0f, range = 0.0f;
    Extent(offset, range);
    // With a range of 300, an offset of 75 reads as 0.75. Content that fits has no range and
    // counts as being at the top.
    return range > 0.0f ? std::clamp(1.0f - offset / range, 0.0f, 1.0f) : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    float offset = 0.0f, range = 0.0f;
    Extent(offset, range);
    const float p = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
    ScrollBy({0.0f, (1.0f - p) * range - offset});
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    if (!content) {
        return;
    }
    float offset = 0.0f, range = 0.0f;
    Extent(offset, range);
    glm::vec2 move(horizontal ? delta.x : 0.0f, 0.0f);
    if (vertical) {
        // With range 300 and offset 280, a delta of 50 is cut to 20. Content already outside the
        // range is pulled back in, even by a delta of 0.
        move.y = std::clamp(offset + delta.y, 0.0f, range) - offset;
    }
    if (move != glm::vec2(0.0f)) {
        content->SetAnchoredPosition(content->anchoredPosition() + move);
    }
}

void ScrollRect::ScrollToShow(const RectTransform& item) {
    if (UiModule* module = UiModule::Current()) {
        module->UpdateLayout();
    }
    const Rect view = viewportRect().screenRect();
    const Rect shown = item.screenRect();
    const float viewHeight = viewportRect().rect().size.y;
    const float scale = viewHeight > 0 ? view.size.y / viewHeight : 1.0f;  // screen per canvas
    float screenDelta = 0.0f;
    // The top edge is tested first, so an item that sticks out at both ends is aligned by its top.
    if (shown.max().y > view.max().y) {
        screenDelta = view.max().y - shown.max().y;
    } else if (shown.min.y < view.min.y) {
        screenDelta = view.min.y - shown.min.y;
    }
    if (screenDelta != 0.0f && scale > 0.0f) {
        ScrollBy({0.0f, screenDelta / scale});
    }
}

void ScrollRect::OnEnable() {
    viewportRect().layoutCache().clipsChildren = true;
    viewportRect().MarkDirty();
}

void ScrollRect::OnDisable() {
    viewportRect().layoutCache().clipsChildren = false;
    viewportRect().MarkDirty();
}

}  // namespace engine::ui
