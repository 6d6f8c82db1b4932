/*
 * Answers the "objects" command by walking the live objects and describing each one that the
 * optional path lets through. Bad arguments and a path without matches are refused, while a
 * command without a path succeeds even when the list is empty.
 */
#include "app/objects_op.h"

#include "app/control_arguments.h"
#include "app/object_path.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace app {
namespace {

Json Describe(const engine::GameObject& object) {
    Json types = Json::array();
    for (const auto& component : object.components()) {
        // typeid needs the object itself, not its handle, to give the component's actual type.
        const engine::Component& held = *component;
        types.push_back(engine::TypeName(typeid(held)));
    }
    return {{"path", object.Path()},
            {"active", object.activeInHierarchy()},
            {"components", std::move(types)}};
}

Json Objects(const Json& command) {
    std::optional<ObjectPath> under;
    if (command.contains("path")) {
        std::string error;
        if (auto text = TextArgument(command, "path", error)) {
            // A missing text and a malformed path both leave the optional empty with the reason in
            // error, so one check covers them.
            under = ObjectPath::Parse(*text, error);
        }
        if (!under) {
            return Refused("objects", error);
        }
    }
    Json objects = Json::array();
    ForEachLiveObject([&](engine::GameObject& object, const std::vector<std::string_view>& names) {
        if (!under || under->MatchesAtOrAbove(names)) {
            objects.push_back(Describe(object));
        }
    });
    if (under && objects.empty()) {
        return Refused("objects", "nothing matches \"" + under->text() + "\"");
    }
    Json reply = Ok();
    reply["objects"] = std::move(objects);
    return reply;
}

}  // namespace

void AddObjectsOp(ControlProtocol& protocol) {
    protocol.Add("objects", Objects);
}

}  // namespace app
