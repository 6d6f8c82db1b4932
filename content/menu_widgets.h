#pragma once
// Small builders for the menu's windows: each makes one UI object under a
// parent object. Positions and sizes are canvas pixels of the
// 1920x1080 reference; `anchor` is both the anchor and the pivot, so
// {0.5, 1} hangs a widget from the middle of its parent's top edge and
// `position` moves it from there.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content::widgets {

inline constexpr glm::vec4 kPanelColor{0.10f, 0.13f, 0.11f, 0.94f};
inline constexpr glm::vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kButtonColor{0.85f, 0.55f, 0.15f, 1.0f};
inline constexpr glm::vec4 kTextColor{0.97f, 0.95f, 0.90f, 1.0f};

// A template root on its own overlay canvas; a higher order draws over lower ones.
engine::GameObject& Window(const std::string& name, int sortingOrder);
// The same as an object of the scene being built. The builders below make
// templates under a template and scene objects under a scene object.
engine::GameObject& Screen(const std::string& name, int sortingOrder);

// The object's rectangle, pinned by its anchor point (also its pivot) at position, of size.
engine::ui::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size);
// A new child of parent placed so.
engine::ui::RectTransform& Rect(const std::string& name, engine::GameObject& parent,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Fills the parent; a raycast target, so it covers what lies under it.
engine::ui::Image& Backdrop(const std::string& name, engine::GameObject& parent, glm::vec4 color);
engine::ui::Image& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, glm::vec4 color = kPanelColor);
// One line unless `wrap`; never a raycast target.
engine::ui::Text& Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                        bool wrap = false);
// A button with its caption in a child "Text".
engine::ui::Button& TextButton(const std::string& name, engine::GameObject& parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                               const std::string& caption, int fontSize = 44);
// Left to right, with a fill and a handle.
engine::ui::Slider& Bar(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size, float minValue, float maxValue);

}  // namespace content::widgets
