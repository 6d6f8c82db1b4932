#include "app/widget_ops.h"

#include "app/control_arguments.h"
#include "app/control_protocol.h"
#include "app/object_path.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Ref;

// The widgets an object carries. Buttons, sliders, labels and images come with the UI
// module; until then no object carries any, and the ops say so.
//   CarriesButton: an active, interactable button; PressButton runs its click listeners.
//   CarriesSlider: a slider; MoveSlider sets its value and raises its value-changed action.
bool CarriesButton(const GameObject&) {
    return false;
}
bool CarriesSlider(const GameObject&) {
    return false;
}
void PressButton(GameObject&) {}
void MoveSlider(GameObject&, double) {}

// Slider values are floats.
constexpr double kLargestValue = 3.4e38;

struct Found {
    std::optional<ObjectPath> path;
    std::vector<Ref<GameObject>> objects;
    std::string error;
};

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

// The one object among `found` that has the widget; an error naming the candidates otherwise.
Ref<GameObject> TheOneWith(const Found& found, std::string_view widget,
                           bool (*carries)(const GameObject&), std::string& error) {
    std::vector<Ref<GameObject>> carrying;
    for (const auto& object : found.objects) {
        if (carries(*object)) {
            carrying.push_back(object);
        }
    }
    if (carrying.size() == 1) {
        return carrying.front();
    }
    const std::string& path = found.path->text();
    error = carrying.empty() ? "no " + std::string(widget) + " matches \"" + path +
                                   "\"; objects that match: " + DescribeCandidates(found.objects)
                             : std::to_string(carrying.size()) + " " + std::string(widget) +
                                   "s match \"" + path + "\": " + DescribeCandidates(carrying);
    return {};
}

Json Click(const Json& command) {
    Found found = FindByPath(command);
    if (found.objects.empty()) {
        return Refused("click", found.error);
    }
    std::string error;
    Ref<GameObject> button = TheOneWith(found, "active, interactable button", CarriesButton, error);
    if (!button) {
        return Refused("click", error);
    }
    PressButton(*button);
    return Ok();
}

Json SetSlider(const Json& command) {
    std::string error;
    auto value = NumberArgument(command, "value", -kLargestValue, kLargestValue, error);
    if (!value) {
        return Refused("set_slider", error);
    }
    Found found = FindByPath(command);
    if (found.objects.empty()) {
        return Refused("set_slider", found.error);
    }
    Ref<GameObject> slider = TheOneWith(found, "slider", CarriesSlider, error);
    if (!slider) {
        return Refused("set_slider", error);
    }
    MoveSlider(*slider, *value);
    return Ok();
}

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
    Json reply = Ok();
    reply["path"] = object.Path();
    reply["active"] = object.activeInHierarchy();
    return reply;
}

}  // namespace

void AddWidgetOps(ControlProtocol& protocol) {
    protocol.Add("click", Click);
    protocol.Add("set_slider", SetSlider);
    protocol.Add("ui", Ui);
}

}  // namespace app
