#pragma once
// ScrollRect: a scroll view. Its viewport (its own rectangle unless another is
// given) clips what is inside it, for drawing and for pointer hits; its
// content moves inside the viewport, vertically by default, by pointer drags,
// the mouse wheel, or to show the selection under keyboard navigation. The
// content never moves past its ends: with the content taller than the
// viewport, the top position (1) shows its top edge, the bottom (0) its
// bottom edge.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect final : public ComponentOf<ScrollRect> {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas pixels per wheel step

    Ref<RectTransform> viewport() const { return m_viewport; }
    void SetViewport(Ref<RectTransform> viewport);
    RectTransform& viewportRect() const;

    float verticalNormalizedPosition() const;  // 1 top, 0 bottom
    void SetVerticalNormalizedPosition(float position);
    // Moves the content by canvas pixels (positive y moves it up), within its ends.
    void ScrollBy(glm::vec2 delta);
    // Scrolls as little as needed for `item` (inside the content) to show whole.
    void ScrollToShow(const RectTransform& item);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // How far the content's top edge stands above the viewport's top, and how far it can.
    void Extent(float& offset, float& range) const;
    Ref<RectTransform> m_viewport;
};

}  // namespace engine::ui
