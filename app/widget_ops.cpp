#include "app/widget_ops.h"

#include <cmath>

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "app/device_ops.h"
#include "app/object_path.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_module.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Ref;
namespace ui = engine::ui;

// Slider values are floats.
constexpr double kLargestValue = 3.4e38;
// Pointer positions far off any screen are surely a mistake in the caller.
constexpr double kFarthestPixel = 1e6;
// The control protocol's pointer in the event system: apart from the mouse and the fingers.
constexpr int kControlPointer = -2;
// The finger a tap puts down, apart from the ones a touch screen reports (numbered from 0).
constexpr int kTapFinger = 100;

// The outcome of a path lookup. Objects being non-empty implies that path is set, so callers test
// objects alone before they use either; when objects is empty, error holds the reason.
struct Found {
    // Stays set when the path parsed but matched nothing.
    std::optional<ObjectPath> path;
    std::vector<Ref<GameObject>> objects;
    std::string error;
};

// Each stage runs only if the one before succeeded, so error keeps the first failure: a missing
// argument, then a path that does not parse, then no match.
Found FindByPath(const Json& command) {
    Found found;
    auto text = TextArgument(command, "path", found.error);
    if (text) {
        found.path = ObjectPath::Parse(*text, found.error);
    }
    if (found.path) {
        found.objects = found.path->FindAll();
        if (found.objects.empty()) {
            found.error = "nothing matches \"" + found.path->text() + "\"";
        }
    }
    return found;
}

// The minimum corner and the size, not two corners: min (10, 20) with size (30, 40) gives [10, 20,
// 30, 40].
Json ScreenRect(const ui::Rect& r) {
    return Json::array({r.min.x, r.min.y, r.size.x, r.size.y});
}

// Why a player could not operate this widget now, or "" when they could.
template <class Widget>
std::string WhyNotUsable(const Widget& widget) {
    const GameObject& object = widget.gameObject();
    // Only the first obstacle is told, from the outermost in: an inactive object is reported as
    // such even if its widget is disabled too.
    if (!object.activeInHierarchy()) {
        return object.Path() + " is inactive";
    }
    if (!widget.enabled()) {
        return "the " + engine::TypeName<Widget>() + " of " + object.Path() + " is disabled";
    }
    if (!widget.interactable()) {
        return object.Path() + " is not interactable";
    }
    return "";
}

// The one widget of that type among the objects at the path that a player could operate,
// or an error that says why there is none.
template <class Widget>
Widget* TheOneUsable(const Found& found, std::string& error) {
    // Candidates holds the widgets of the type, usable the subset a player could operate, and
    // carrying the candidates' objects for the error text. With three matches, two of them holding
    // the widget and one of those disabled, the sizes are 2 and 1, and the usable one is returned
    // without ambiguity.
    std::vector<Widget*> candidates, usable;
    std::vector<Ref<GameObject>> carrying;
    for (const auto& object : found.objects) {
        if (Ref<Widget> widget = object->GetComponent<Widget>()) {
            candidates.push_back(widget.get());
            carrying.push_back(object);
            if (WhyNotUsable(*widget).empty()) {
                usable.push_back(widget.get());
            }
        }
    }
    const std::string kind = engine::TypeName<Widget>();
    // Needs a lookup that found something; the callers have already returned when objects is
    // empty.
    const std::string& path = found.path->text();
    if (usable.size() == 1) {
        return usable.front();
    }
    if (usable.size() > 1) {
        std::vector<Ref<GameObject>> objects;
        for (Widget* w : usable) {
            objects.emplace_back(w->gameObject());
        }
        error = std::to_string(usable.size()) + " usable " + kind + "s match \"" + path +
                "\": " + DescribeCandidates(objects);
    } else if (candidates.empty()) {
        error = "no " + kind + " matches \"" + path +
                "\"; objects that match: " + DescribeCandidates(found.objects);
    } else if (candidates.size() == 1) {
        // A lone candidate gets its exact reason instead of a list; it is not in usable, so the
        // reason cannot be empty.
        error = WhyNotUsable(*candidates.front());
    } else {
        error = "none of the " + std::to_string(candidates.size()) + " " + kind +
                "s that match \"" + path + "\" is usable: " + DescribeCandidates(carrying);
    }
    return nullptr;
}

// Where a player would put the pointer on `widget`, or an error naming what is in the way.
std::optional<glm::vec2> ReachablePoint(ui::UiModule& module, engine::Component& widget,
                                        std::string& error) {
    ui::RectTransform& rect = ui::RequireRect(widget.gameObject());
    // A player scrolls a list to what they want first; a refusal scrolls it back.
    Ref<ui::ScrollRect> scroll = widget.gameObject().GetComponentInParent<ui::ScrollRect>();
    Ref<ui::RectTransform> content = scroll ? scroll->content : nullptr;
    // The zero is a filler that is never restored, since refuse writes the position back only when
    // there is content.
    const glm::vec2 scrolledFrom = content ? content->anchoredPosition() : glm::vec2(0.0f);
    // A widget that is itself the scroll rect's object has no place inside that list to scroll to.
    if (scroll && &scroll->gameObject() != &widget.gameObject()) {
        scroll->ScrollToShow(rect);
    }
    auto refuse = [&](std::string why) -> std::optional<glm::vec2> {
        if (content) {
            content->SetAnchoredPosition(scrolledFrom);
        }
        error = std::move(why);
        return std::nullopt;
    };
    // Scrolling moves the content, so the layout must be brought up to date before the rectangle
    // is read and the ray cast; otherwise both could use the old position.
    module.UpdateLayout();
    const ui::Rect screen = rect.screenRect();
    const glm::vec2 center = screen.center();
    // Rounded for the messages only; the point returned keeps its fractions.
    const std::string at = "(" + std::to_string(std::lround(center.x)) + ", " +
                           std::to_string(std::lround(center.y)) + ")";
    ui::Graphic* hit = module.eventSystem().Raycast(center);
    if (!hit) {
        return refuse("nothing of " + widget.gameObject().Path() + " can be hit at its centre " +
                      at + " (off the screen, under no canvas, or without a raycast target)");
    }
    // The ray may hit a child graphic such as a button's label, so the comparison is with the
    // selectable that owns the hit, not with the hit object itself.
    if (ui::SelectableOwning(hit->gameObject()) != &widget) {
        return refuse(widget.gameObject().Path() + " is covered by " + hit->gameObject().Path() +
                      " at its centre " + at);
    }
    return center;
}

// Refusal is written only when the result is null; op names the command being refused.
ui::UiModule* Module(std::string_view op, Json& refusal) {
    ui::UiModule* module = ui::UiModule::Current();
    if (!module) {
        refusal = Refused(op, "the UI is not running");
    }
    return module;
}

// Where the one usable button at the command's path can be pressed, or the refusal.
std::optional<glm::vec2> ButtonPoint(std::string_view op, const Json& command, Json& refusal) {
    Found found = FindByPath(command);
    if (found.objects.empty()) {
        refusal = Refused(op, found.error);
        return std::nullopt;
    }
    ui::UiModule* module = Module(op, refusal);
    if (!module) {
        return std::nullopt;
    }
    std::string error;
    ui::Button* button = TheOneUsable<ui::Button>(found, error);
    auto point = button ? ReachablePoint(*module, *button, error) : std::nullopt;
    if (!point) {
        refusal = Refused(op, error);
    }
    return point;
}

Json Click(const Json& command) {
    Json refusal;
    const auto point = ButtonPoint("click", command, refusal);
    if (!point) {
        return refusal;
    }
    ui::EventSystem& events = ui::UiModule::Current()->eventSystem();
    events.PointerDown(kControlPointer, *point);
    events.PointerUp(kControlPointer, *point);
    Json reply = Ok();
    reply["at"] = Json::array({point->x, point->y});
    return reply;
}

// A finger put down on the button's middle and lifted: the button is pressed as the next frame
// takes its input, as a tap on a touch screen is.
Json Tap(const Json& command) {
    Json refusal;
    const auto point = ButtonPoint("tap", command, refusal);
    if (!point) {
        return refusal;
    }
    engine::Input::SetTouch(kTapFinger, *point, true);
    engine::Input::SetTouch(kTapFinger, *point, false);
    Json reply = Ok();
    reply["at"] = Json::array({point->x, point->y});
    return reply;
}

Json SetSlider(const Json& command) {
    std::string error;
    // The bounds lie within the range of a float, so the later cast cannot overflow. A bad value
    // is refused before any object is looked up.
    auto value = NumberArgument(command, "value", -kLargestValue, kLargestValue, error);
    if (!value) {
        return Refused("set_slider", error);
    }
    Found found = FindByPath(command);
    if (found.objects.empty()) {
        return Refused("set_slider", found.error);
    }
    Json refusal;
    ui::UiModule* module = Module("set_slider", refusal);
    if (!module) {
        return refusal;
    }
    ui::Slider* slider = TheOneUsable<ui::Slider>(found, error);
    if (!slider) {
        return Refused("set_slider", error);
    }
    // The point itself is not used: this call only refuses a slider that is covered or off the
    // screen, and scrolls to it.
    if (!ReachablePoint(*module, *slider, error)) {
        return Refused("set_slider", error);
    }
    // A drag ends where the player lets go: one change, to the value asked for.
    const float before = slider->value();
    slider->SetValue(static_cast<float>(*value));
    Json reply = Ok();
    // Read back from the slider, so the reply tells what it now holds rather than what was asked.
    // Asking for 1 when it already holds 1 gives changed false.
    reply["value"] = slider->value();
    reply["changed"] = slider->value() != before;
    return reply;
}

Json Widgets(const GameObject& object) {
    Json widgets = Json::array();
    for (const auto& component : object.components()) {
        Json w;
        if (auto* rect = engine::ComponentAs<ui::RectTransform>(component.get())) {
            w["type"] = "RectTransform";
            w["rect"] = ScreenRect(rect->screenRect());
        } else if (auto* image = engine::ComponentAs<ui::Image>(component.get())) {
            w["type"] = "Image";
            w["enabled"] = image->enabled();
            w["sprite"] = image->sprite();
            w["alpha"] = image->alpha();
            if (image->type() == ui::ImageType::Filled) {
                w["fillAmount"] = image->fillAmount();
            }
        } else if (auto* text = engine::ComponentAs<ui::Text>(component.get())) {
            w["type"] = "Text";
            w["enabled"] = text->enabled();
            w["text"] = text->text();
            w["alpha"] = text->alpha();
        } else if (auto* button = engine::ComponentAs<ui::Button>(component.get())) {
            w["type"] = "Button";
            w["enabled"] = button->enabled();
            w["interactable"] = button->interactable();
        } else if (auto* slider = engine::ComponentAs<ui::Slider>(component.get())) {
            w["type"] = "Slider";
            w["enabled"] = slider->enabled();
            w["interactable"] = slider->interactable();
            w["value"] = slider->value();
            w["min"] = slider->minValue();
            w["max"] = slider->maxValue();
        } else if (auto* toggle = engine::ComponentAs<ui::Toggle>(component.get())) {
            w["type"] = "Toggle";
            w["enabled"] = toggle->enabled();
            w["interactable"] = toggle->interactable();
            w["value"] = toggle->isOn();
        } else {
            continue;
        }
        widgets.push_back(std::move(w));
    }
    return widgets;
}

// Unlike click, this takes inactive or disabled objects and reports their state, but it insists on
// a single match.
Json Ui(const Json& command) {
    Found found = FindByPath(command);
    if (found.objects.empty()) {
        return Refused("ui", found.error);
    }
    if (found.objects.size() > 1) {
        return Refused("ui", std::to_string(found.objects.size()) + " objects match \"" +
                                 found.path->text() + "\": " + DescribeCandidates(found.objects));
    }
    const GameObject& object = *found.objects.front();
    // Rectangles are current only after a layout pass. Without a running UI the op still answers,
    // with whatever the components hold.
    if (ui::UiModule* module = ui::UiModule::Current()) {
        module->UpdateLayout();
    }
    Json reply = Ok();
    reply["path"] = object.Path();
    reply["active"] = object.activeInHierarchy();
    reply["widgets"] = Widgets(object);
    return reply;
}

Json Pointer(const Json& command) {
    std::string error;
    auto x = NumberArgument(command, "x", -kFarthestPixel, kFarthestPixel, error);
    std::optional<double> y;
    std::optional<bool> down;
    if (x) {
        y = NumberArgument(command, "y", -kFarthestPixel, kFarthestPixel, error);
    }
    if (y) {
        down = FlagArgument(command, "down", error);
    }
    if (!down) {
        return Refused("pointer", error);
    }
    if (TouchOnlyRun()) {
        return Refused("pointer", "this run takes touch only (--touch-only); use touch");
    }
    int button = 0;
    if (command.contains("button")) {
        const auto name = TextArgument(command, "button", error);
        if (!name || (*name != "left" && *name != "right")) {
            return Refused("pointer", name ? "button must be \"left\" or \"right\"" : error);
        }
        button = *name == "right" ? 1 : 0;
    }
    engine::Input::SetMousePosition({static_cast<float>(*x), static_cast<float>(*y)});
    engine::Input::SetMouseButton(button, *down);
    return Ok();
}

}  // namespace

void AddWidgetOps(ControlProtocol& protocol) {
    protocol.Add("click", Click);
    protocol.Add("tap", Tap);
    protocol.Add("set_slider", SetSlider);
    protocol.Add("ui", Ui);
    protocol.Add("pointer", Pointer);
}

}  // namespace app
