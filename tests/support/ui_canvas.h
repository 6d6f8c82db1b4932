#pragma once
// Small canvases for UI tests: an engine with the UI module on a screen of a
// chosen size, and one-line builders for rectangles and buttons.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace testing_support {

// With the game's texts and windows (content::UseUi), as the packages' widgets ask for them.
struct UiWorld {
    explicit UiWorld(glm::vec2 screen = {1920.0f, 1080.0f});
    engine::Engine engine;
    engine::ui::UiModule& ui;
};

// An overlay canvas at the reference resolution 1920x1080.
engine::ui::Canvas& AddCanvas(const std::string& name, int sortingOrder = 0);

// A rectangle with centred anchors and pivot, `size` big, `position` off its parent's centre.
engine::ui::RectTransform& AddRect(const std::string& name, engine::Transform& parent,
                                   glm::vec2 position, glm::vec2 size);

// A rectangle with an image (a raycast target) of that size.
engine::ui::Image& AddImage(const std::string& name, engine::Transform& parent, glm::vec2 position,
                            glm::vec2 size);

// A button on an image, counting its clicks into `clicks` when given.
engine::ui::Button& AddButton(const std::string& name, engine::Transform& parent,
                              glm::vec2 position, glm::vec2 size = {200.0f, 80.0f},
                              int* clicks = nullptr);

// The centre of the object's rectangle on the screen.
glm::vec2 ScreenCenter(const engine::GameObject& object);

}  // namespace testing_support
