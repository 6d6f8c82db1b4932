/*
 * Sends "objects" commands through the control protocol to a small scene and checks the JSON that
 * comes back. The operation is registered on a protocol made for the test, so parsing, lookup and
 * reply are exercised together. Good commands are compared as flattened text rows, while refused
 * ones need a false "ok" and an error that names the operation.
 */
#include "app/objects_op.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace app {
namespace {

using engine::GameObject;

// An empty component is enough: the listing shows its type name, "Marker", after Transform.
class Marker : public engine::ComponentOf<Marker> {};

GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = GameObject::Create(std::move(name));
    child.transform().SetParent(&parent.transform());
    return child;
}

// Each listed object as "path active components..." so a table row reads like the reply.
std::vector<std::string> Listed(const Json& reply) {
    std::vector<std::string> listed;
    // Rows keep the order of the reply, so comparing them also checks the order of objects and of
    // components.
    for (const Json& object : reply["objects"]) {
        std::string line = object["path"].get<std::string>() +
                           (object["active"].get<bool>() ? " active" : " inactive");
        for (const Json& type : object["components"]) {
            line += " " + type.get<std::string>();
        }
        listed.push_back(line);
    }
    return listed;
}

TEST(ObjectsOp, ListsLiveObjectsAtAndUnderAPath) {
    engine::Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& window = Child(canvas, "winPause(Clone)");
    window.AddComponent<Marker>();
    GameObject& panel = Child(window, "Panel");
    Child(panel, "btnResume");
    // Only the panel is switched off, but btnResume under it must be listed as inactive as well:
    // the flag tells the state in the scene, not the object's own setting.
    panel.SetActive(false);
    Child(GameObject::Create("TopPanel"), "btnBack");
    // The doomed button must be missing from the full listing at once, with no frame run in
    // between.
    engine::Destroy(Child(canvas, "btnDoomed"));
    ControlProtocol protocol;
    AddObjectsOp(protocol);

    struct Case {
        std::string command;
        std::vector<std::string> listed;
    };
    // Parents come before their children, and each root is followed by its whole subtree. A path
    // picks the matching object together with everything under it, so "winPause" lists three rows
    // and "Panel/btnResume" one.
    const std::vector<Case> cases{
        {R"({"op":"objects"})",
         {"Canvas active Transform", "Canvas/winPause(Clone) active Transform Marker",
          "Canvas/winPause(Clone)/Panel inactive Transform",
          "Canvas/winPause(Clone)/Panel/btnResume inactive Transform", "TopPanel active Transform",
          "TopPanel/btnBack active Transform"}},
        {R"({"op":"objects","path":"winPause"})",
         {"Canvas/winPause(Clone) active Transform Marker",
          "Canvas/winPause(Clone)/Panel inactive Transform",
          "Canvas/winPause(Clone)/Panel/btnResume inactive Transform"}},
        {R"({"op":"objects","path":"Panel/btnResume"})",
         {"Canvas/winPause(Clone)/Panel/btnResume inactive Transform"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Json reply = *protocol.Handle(c.command);
        EXPECT_EQ(reply["ok"], true);
        EXPECT_EQ(Listed(reply), c.listed);
    }

    // The four refusals differ: an object being destroyed, a button that exists under TopPanel but
    // not under Canvas, a path that is not text, and an empty path. Finding nothing is thus an
    // error, not an empty list.
    for (const char* refused :
         {R"({"op":"objects","path":"btnDoomed"})", R"({"op":"objects","path":"Canvas/btnBack"})",
          R"({"op":"objects","path":7})", R"({"op":"objects","path":""})"}) {
        SCOPED_TRACE(refused);
        Json reply = *protocol.Handle(refused);
        EXPECT_EQ(reply["ok"], false);
        // The prefix tells the reader of a reply which operation refused; the rest of the wording
        // is left open.
        EXPECT_TRUE(reply["error"].get<std::string>().starts_with("objects: ")) << reply;
    }
}

}  // namespace
}  // namespace app
