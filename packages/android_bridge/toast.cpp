#include "packages/android_bridge/toast.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace android_bridge {

namespace ui = engine::ui;

void Toast::Update() {
    m_shown += engine::Time::unscaledDeltaTime();
    if (m_shown >= duration) {
        engine::Destroy(gameObject());
    }
}

void ShowToast(const std::string& text, float seconds) {
    // One message at a time, as on a phone: the newest says what just happened.
    if (const auto shown = engine::FindObjectOfType<Toast>()) {
        engine::Destroy(shown->gameObject());
    }
    engine::GameObject& root = engine::GameObject::Create("Toast");
    ui::RequireRect(root);
    root.AddComponent<ui::Canvas>().SetSortingOrder(100);
    root.AddComponent<Toast>().duration = seconds;

    engine::GameObject& box = engine::GameObject::Create("Box");
    box.transform().SetParent(&root.transform(), false);
    ui::RectTransform& rect = ui::RequireRect(box);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({900.0f, 90.0f});
    rect.SetAnchoredPosition({0.0f, 120.0f});
    ui::Image& back = box.AddComponent<ui::Image>();
    back.SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    back.SetRaycastTarget(false);  // a toast never takes a click

    engine::GameObject& line = engine::GameObject::Create("Text");
    line.transform().SetParent(&box.transform(), false);
    ui::RequireRect(line).Stretch();
    ui::Text& label = line.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(36);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
}

}  // namespace android_bridge
