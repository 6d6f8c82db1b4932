#include "tests/support/ui_canvas.h"

#include <memory>

#include "content/ui_content.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace testing_support {

namespace ui = engine::ui;

UiWorld::UiWorld(glm::vec2 screen)
    : ui(ui::UiModule::Install([screen] {
          ui::UiSettings settings;
          settings.screenSize = screen;
          return settings;
      }())) {
    content::UseUi();
}

ui::Canvas& AddCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& object = engine::GameObject::Create(name);
    ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

ui::RectTransform& AddRect(const std::string& name, engine::Transform& parent, glm::vec2 position,
                           glm::vec2 size) {
    engine::GameObject& object = engine::GameObject::Create(name);
    // False keeps the object's local values instead of preserving its world position.
    object.transform().SetParent(&parent, false);
    ui::RectTransform& rect = object.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::Image& AddImage(const std::string& name, engine::Transform& parent, glm::vec2 position,
                    glm::vec2 size) {
    return AddRect(name, parent, position, size).gameObject().AddComponent<ui::Image>();
}

ui::Button& AddButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                      glm::vec2 size, int* clicks) {
    ui::Image& image = AddImage(name, parent, position, size);
    ui::Button& button = image.gameObject().AddComponent<ui::Button>();
    if (clicks) {
        // The counter's address is also the listener's key, and the counter must outlive any click
        // on the button.
        button.onClick.AddListener(clicks, [clicks] { ++*clicks; });
    }
    return button;
}

glm::vec2 ScreenCenter(const engine::GameObject& object) {
    // The cast is needed because RequireRect takes a non-const object; only the rectangle is read
    // here.
    return ui::RequireRect(const_cast<engine::GameObject&>(object)).screenRect().center();
}

}  // namespace testing_support
