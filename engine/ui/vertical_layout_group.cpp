#include "engine/ui/vertical_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void VerticalLayoutGroup::Arrange() {
    RectTransform& own = RequireRect(gameObject());
    float y = padding.top;
    int placed = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) {
            continue;
        }
        RectTransform* rect = FindRect(child->gameObject());
        if (!rect) {
            continue;
        }
        if (placed++ > 0) {
            y += spacing;
        }
        const glm::vec2 pivot = rect->pivot();
        const float height = rect->sizeDelta().y;
        glm::vec2 position;
        // Positions grow upward, hence the minus signs: depth 10, height 40 and pivot 0.5 give -10
        // - 20 = -30.
        position.y = -y - (1.0f - pivot.y) * height;
        if (childForceExpandWidth) {
            rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect->SetSizeDelta({-(padding.left + padding.right), height});
            // With padding 10 left and 30 right and pivot 0.5, this is 10 - 20 = -10.
            position.x = padding.left - pivot.x * (padding.left + padding.right);
        } else {
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            position.x = padding.left + pivot.x * rect->sizeDelta().x;
        }
        rect->SetAnchoredPosition(position);
        y += height;
    }
    if (fitHeight) {
        const float total = y + padding.bottom;
        // The part of the height that comes from the anchors: height 300 with delta 100 leaves
        // 200, so a total of 500 needs a delta of 300.
        const float span = own.layoutCache().rect.size.y - own.sizeDelta().y;
        own.SetSizeDelta({own.sizeDelta().x, total - span});
    }
}

void VerticalLayoutGroup::OnEnable() {
    detail::NoteLayoutChange();
    RequireRect(gameObject()).layoutCache().layoutGroup = this;
}

void VerticalLayoutGroup::OnDisable() {
    detail::NoteLayoutChange();
    auto& cache = RequireRect(gameObject()).layoutCache();
    if (cache.layoutGroup == this) {
        cache.layoutGroup = nullptr;
    }
}

}  // namespace engine::ui
