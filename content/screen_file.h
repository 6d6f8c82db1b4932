#pragma once
// A screen file as read (content/data/ui/<name>.json): the tree of objects a
// window, a screen, the HUD or a panel is made of, each with its rectangle and
// widgets, styles already applied and texts given by key. screen_loader.h reads
// and checks it; screen_builder.h makes the objects.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace content {

// A RectTransform's values: anchors and pivot as fractions of the parent's
// rectangle, size (the size delta) and offset (the anchored position) in
// canvas pixels of the 1920x1080 reference.
struct RectLook {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{0.0f};
    glm::vec2 offset{0.0f};
    float scale = 1.0f;  // the object's own, on all axes: a world canvas's pixels in metres
};

struct CanvasLook {
    int sortingOrder = 0;
    bool worldSpace = false;
};

struct ImageLook {
    std::string sprite;  // none: a plain rectangle of the colour
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    bool preserveAspect = false;
    bool filled = false;
};

struct TextLook {
    std::string key;  // none: empty until the code writes it
    int fontSize = 14;
    int minFontSize = 0;
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
    bool wrap = true;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

struct ButtonLook {
    std::string onClick;  // an action of the screen's code, or none
    bool navigable = true;
    engine::ui::ColorBlock states;
};

struct SliderLook {
    float min = 0.0f;
    float max = 1.0f;
    bool interactable = true;
    bool navigable = true;
    std::string fill;  // children of the slider's object, or none
    std::string handle;
};

struct InputFieldLook {
    std::string text;  // the child whose Text shows what is typed
};

// A node made once for each of `count` elements: named after the node with
// "{i}" replaced by the element's number from 0, and placed in turn. With
// cells, the parent's rectangle between `from` and `to` along the axis (as
// fractions) is cut into `count` equal cells, and the node's anchors along the
// axis are fractions of its element's cell. Without, element i stands `step`
// canvas pixels further than the one before (First: element 0 at the offset;
// Cells: each in the middle of its step-long cell from the offset; Centred: the
// row centred on the offset), the step shortened so that the row fits `span`
// when it would not, and with keepGap the size along the step shortened with it.
struct RepeatLook {
    enum class Align { First, Cells, Centred };
    std::string countName;  // given by the code that builds the screen; none: `count`
    int count = 0;
    bool cells = false;
    int axis = 0;  // 0 across, 1 up and down
    float from = 0.0f;
    float to = 1.0f;
    glm::vec2 step{0.0f};
    float span = 0.0f;  // none when 0
    Align align = Align::First;
    bool keepGap = false;
};

struct ScreenNode {
    std::string name;
    std::string where;  // its path in the file, for messages: "children[2].children[0]"
    RectLook rect;
    bool active = true;
    std::optional<CanvasLook> canvas;
    std::optional<ImageLook> image;
    std::optional<TextLook> text;
    std::optional<ButtonLook> button;
    std::optional<SliderLook> slider;
    std::optional<InputFieldLook> inputField;
    std::optional<RepeatLook> repeat;
    std::vector<ScreenNode> children;
};

struct ScreenFile {
    std::string name;   // "hud"
    std::string label;  // as messages name the file: "content/ui/hud.json"
    ScreenNode root;
};

}  // namespace content
