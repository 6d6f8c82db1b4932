#include "game/spawner/spawn_id_panel.h"

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

namespace ui = engine::ui;

constexpr glm::vec4 kPanel{0.08f, 0.08f, 0.1f, 0.9f};
constexpr glm::vec4 kField{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kButton{0.9f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kInk{0.05f, 0.05f, 0.05f, 1.0f};

engine::GameObject& Box(const char* name, engine::Transform& parent, glm::vec2 position,
                        glm::vec2 size, glm::vec4 colour) {
    engine::GameObject& box = engine::Templates::Create(name, parent);
    ui::RectTransform& rect = ui::RequireRect(box);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    box.AddComponent<ui::Image>().SetColor(colour);
    return box;
}

ui::Text& Label(const char* name, engine::Transform& parent, const char* text, int size) {
    engine::GameObject& line = engine::Templates::Create(name, parent);
    ui::RequireRect(line).Stretch();
    ui::Text& label = line.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(kInk);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

const engine::GameObject& SpawnIdPanelResource() {
    static engine::Ref<engine::GameObject> resource;
    if (resource) {
        return *resource;
    }
    engine::GameObject& root = engine::Templates::Create("Vorn UI");
    ui::RequireRect(root);
    root.AddComponent<ui::Canvas>().SetSortingOrder(90);

    engine::GameObject& panel =
        Box("Panel", root.transform(), {0.0f, 380.0f}, {760.0f, 230.0f}, kPanel);
    engine::GameObject& field =
        Box("InputField", panel.transform(), {-110.0f, 0.0f}, {460.0f, 90.0f}, kField);
    ui::InputField& input = field.AddComponent<ui::InputField>();
    input.textComponent = engine::Ref<ui::Text>(Label("VornInputText", field.transform(), "", 40));
    engine::GameObject& spawn =
        Box("btnSpawn", panel.transform(), {250.0f, 0.0f}, {200.0f, 90.0f}, kButton);
    spawn.AddComponent<ui::Button>();
    Label("Text", spawn.transform(), "SPAWN", 36);
    resource = engine::Ref<engine::GameObject>(root);
    return root;
}

}  // namespace game
