/*
 * Builds a small scene of live, inactive, template and doomed objects, then checks which of them a
 * written path finds. Each path is parsed first and then matched against the scene, and the hits
 * are compared by their full paths. A second test covers text that must not parse at all.
 */
#include "app/object_path.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace app {
namespace {

using engine::GameObject;

// The object is created as a root and then moved under its parent, so its path starts with the
// parent's path.
GameObject& Child(GameObject& parent, std::string name) {
    GameObject& child = GameObject::Create(std::move(name));
    child.transform().SetParent(&parent.transform());
    return child;
}

TEST(ObjectPath, MatchesTheEndOfLivePathsOnly) {
    engine::Engine engine;
    // A window made from a template, with an inactive panel and a button further down.
    GameObject& winPauseTemplate = engine::Templates::Create("winPause");
    engine::Templates::Create("btnHome", winPauseTemplate.transform());

    GameObject& canvas = GameObject::Create("Canvas");
    // The copy is named "winPause(Clone)", which is why the table tries the name with and without
    // that suffix.
    GameObject& window = engine::Instantiate(winPauseTemplate, &canvas.transform());
    GameObject& panel = Child(window, "Panel");
    Child(panel, "btnResume");
    // Switching off the panel leaves btnResume under it findable, as the table expects.
    panel.SetActive(false);
    Child(GameObject::Create("TopPanel"), "btnBack");
    GameObject& hiddenWindow = GameObject::Create("winLevelUp");
    Child(hiddenWindow, "btnNext");
    hiddenWindow.SetActive(false);
    GameObject& doomed = Child(canvas, "btnBack");
    // No frame is run after this, so the search has to leave the object out as soon as its
    // destruction is requested.
    engine::Destroy(doomed);

    struct Case {
        std::string path;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases{
        {"btnHome", {"Canvas/winPause(Clone)/btnHome"}},
        {"winPause/btnHome", {"Canvas/winPause(Clone)/btnHome"}},
        {"winPause(Clone)/btnHome", {"Canvas/winPause(Clone)/btnHome"}},
        {"Canvas/winPause/btnHome", {"Canvas/winPause(Clone)/btnHome"}},
        {"Canvas/btnHome", {}},                  // the end of the path, not any ancestor
        {"inPause/btnHome", {}},                 // whole names only
        {"winPause(Clone)(Clone)/btnHome", {}},  // the suffix is dropped, never added
        {"Panel/btnResume", {"Canvas/winPause(Clone)/Panel/btnResume"}},  // inactive too
        {"winLevelUp/btnNext", {"winLevelUp/btnNext"}},                   // under an inactive root
        {"btnBack", {"TopPanel/btnBack"}},  // not the one being destroyed
        {"Other/Canvas/winPause/btnHome", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto path = ObjectPath::Parse(c.path, error);
        // This ends the test on failure, because the path is dereferenced below.
        ASSERT_TRUE(path) << c.path << ": " << error;
        std::vector<std::string> found;
        for (const auto& object : path->FindAll()) {
            found.push_back(object->Path());
        }
        // Comparing whole lists also catches extra hits, such as a second btnBack.
        EXPECT_EQ(found, c.found) << c.path;
    }
}

TEST(ObjectPath, RefusesEmptyNames) {
    // Each text has an empty name somewhere: "a/" splits into "a" and nothing, "a//b" has one in
    // the middle. A refusal must also fill in the error.
    for (std::string text : {"", "/", "a/", "/a", "a//b"}) {
        std::string error;
        EXPECT_FALSE(ObjectPath::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace app
