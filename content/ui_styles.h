#pragma once
// The style sheet every screen shares (content/data/ui/styles.json): named
// colours, the shapes the UI paints as its sprites (rectangles of a size with
// rounded corners, a fill and a border), named button states (the tints of a
// button's face when normal, highlighted, pressed and disabled), and named
// styles, each the widget members (image, text, button, slider) a node of a
// screen takes by naming it and may override member by member.
//
//   {"colors": {"button": [0.85, 0.55, 0.15, 1]},
//    "shapes": {"ui/button": {"width": 192, "height": 64, "cornerRadius": 18,
//                             "fill": [...], "border": [...], "borderWidth": 3}},
//    "buttonStates": {"plain": {"normal": [1, 1, 1, 1], "highlighted": [...],
//                               "pressed": [...], "disabled": [...], "multiplier": 1}},
//    "styles": {"menu.button": {"image": {"color": "button"}, "button": {"states": "plain"}}}}

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/json.h"
#include "engine/ui/selectable.h"

namespace content {

struct UiShape {
    glm::ivec2 size{0};  // pixels of the painted picture
    float cornerRadius = 0.0f;
    glm::vec4 fill{1.0f};
    glm::vec4 border{1.0f};
    float borderWidth = 0.0f;
};

struct UiStyles {
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, UiShape, std::less<>> shapes;  // by sprite name
    std::map<std::string, engine::ui::ColorBlock, std::less<>> buttonStates;
    std::map<std::string, engine::storage::Json, std::less<>> styles;  // checked, as written
};

// The message naming the file, the entry and the member, or nullopt.
std::optional<std::string> LoadStyles(std::string_view text, std::string_view file,
                                      UiStyles& styles);

}  // namespace content
