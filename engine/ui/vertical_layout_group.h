#pragma once
// VerticalLayoutGroup: stacks the active children that have a RectTransform
// from the top down, in hierarchy order, each at its own height (its size
// delta), with padding around and spacing between. With childForceExpandWidth
// the children span the group's width inside the padding. With fitHeight the
// group's own height follows its children (the content of a scroll view).

#include "engine/core/component.h"

namespace engine::ui {

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    bool operator==(const RectOffset&) const = default;
};

class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup> {
public:
    RectOffset padding;
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool fitHeight = false;

    // Places the children now; the UI module calls it before each layout of
    // the group, and setters that change nothing leave the children clean.
    void Arrange();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
