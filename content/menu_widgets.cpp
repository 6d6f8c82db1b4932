/*
 * Builds UI objects as children of a given parent and returns the component a caller is most
 * likely to need next. Child decides between template and scene object from the parent alone, so a
 * whole window follows the kind of its root. The pinned builders go through Rect and Place, while
 * Backdrop stretches instead. The larger widgets are made of the smaller ones: TextButton is a
 * Panel with a Label, and Bar is a Panel with a Backdrop and a handle.
 */
#include "content/menu_widgets.h"

#include "engine/core/template.h"
#include "engine/ui/canvas.h"

namespace content::widgets {

namespace ui = engine::ui;

namespace {

// A template under a template, a scene object under a scene object.
engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
    if (parent.isTemplate()) {
        return engine::Templates::Create(name, parent.transform());
    }
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

engine::GameObject& CanvasRoot(engine::GameObject& root, int sortingOrder) {
    ui::RequireRect(root);
    root.AddComponent<ui::Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

}  // namespace

engine::GameObject& Window(const std::string& name, int sortingOrder) {
    return CanvasRoot(engine::Templates::Create(name), sortingOrder);
}

engine::GameObject& Screen(const std::string& name, int sortingOrder) {
    return CanvasRoot(engine::GameObject::Create(name), sortingOrder);
}

ui::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    ui::RectTransform& rect = ui::RequireRect(object);
    // With both anchors on one point the rectangle doesn't stretch with its parent, so the size
    // delta is its whole size. For example, anchor {1, 1} with position {-20, -20} puts the top
    // right corner 20 pixels in from the parent's top right corner.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::RectTransform& Rect(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
    return Place(Child(name, parent), anchor, position, size);
}

ui::Image& Backdrop(const std::string& name, engine::GameObject& parent, glm::vec4 color) {
    engine::GameObject& object = Child(name, parent);
    // There is no position or size to pass, since the rectangle follows the parent's edges at
    // whatever size the parent has.
    ui::RequireRect(object).Stretch();
    ui::Image& image = object.AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
}

ui::Image& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    ui::Image& image =
        Rect(name, parent, anchor, position, size).gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
}

ui::Text& Label(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                ui::TextAnchor alignment, bool wrap) {
    ui::Text& label =
        Rect(name, parent, anchor, position, size).gameObject().AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(kTextColor);
    label.SetRaycastTarget(false);
    label.SetHorizontalOverflow(wrap ? ui::HorizontalWrapMode::Wrap
                                     : ui::HorizontalWrapMode::Overflow);
    return label;
}

ui::Button& TextButton(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& caption,
                       int fontSize) {
    ui::Image& face = Panel(name, parent, anchor, position, size, kButtonColor);
    engine::GameObject& object = face.gameObject();
    ui::Button& button = object.AddComponent<ui::Button>();
    button.SetTargetGraphic(face);
    // The caption covers the whole face. It takes no raycasts, so a press on the words still
    // reaches the button. An empty caption still makes the "Text" child.
    Label("Text", object, {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption, fontSize);
    return button;
}

ui::Slider& Bar(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size, float minValue, float maxValue) {
    ui::Image& track = Panel(name, parent, anchor, position, size, {0.25f, 0.25f, 0.25f, 1.0f});
    engine::GameObject& object = track.gameObject();
    ui::Slider& slider = object.AddComponent<ui::Slider>();
    slider.SetTargetGraphic(track);
    ui::Image& fill = Backdrop("Fill", object, kButtonColor);
    // The fill lies over the track, so it must let presses through to the track below.
    fill.SetRaycastTarget(false);
    // The slider stretches the handle over its height; the size adds to that.
    ui::RectTransform& handle =
        Rect("Handle", object, {0.5f, 0.5f}, {0.0f, 0.0f}, {size.y, size.y * 0.4f});
    // For a bar 50 high the handle is 50 wide and 50 + 20 = 70 high, standing out 10 pixels above
    // and below the track.
    handle.gameObject().AddComponent<ui::Image>().SetColor(kTextColor);
    // Just the range is set here; the slider's value is left to the caller or the component that
    // owns the bar.
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    slider.SetFillRect(fill.rectTransform());
    slider.SetHandleRect(handle);
    return slider;
}

}  // namespace content::widgets
