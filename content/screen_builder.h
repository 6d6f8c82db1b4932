#pragma once
// Makes the objects of a screen file (see screen_loader.h): one game object
// per node (and per element of a repeated node), with its rectangle and its
// widgets, the texts in the run's language. The game's code then binds what it
// needs by name, as its components' fields name the objects:
//
//   const BuiltScreen screen = BuildScreen("main_menu", {});
//   game::MainMenu& menu = screen.root().AddComponent<game::MainMenu>();
//   menu.CoinText = screen.Get<engine::ui::Text>("CoinText");
//   screen.OnClick("Play", menu, &game::MainMenu::Play);  // every button whose onClick is "Play"
//
// A name the screen's entry of screen_contracts.cpp does not declare is a
// programming error that asserts: what the code binds is what the files are
// checked for when they load.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/screen_contracts.h"
#include "content/screen_file.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"

namespace content {

// Where a screen's objects are made: under a parent (under a template they are
// templates, under a scene object scene objects), or, with none, as a root of
// their own: a template, or an object of the scene being built.
struct ScreenPlace {
    engine::Transform* parent = nullptr;
    bool asTemplate = true;
};

// The number of elements of each repeated node whose count the code gives.
using ScreenCounts = std::map<std::string, int, std::less<>>;

class BuiltScreen {
public:
    engine::GameObject& root() const { return *m_root; }

    // The one object at a declared path.
    engine::GameObject& Find(std::string_view path) const;
    template <class Widget>
    Widget& Get(std::string_view path) const {
        Widget* widget = Find(path).GetComponent<Widget>().get();
        KESTROVA_ASSERT(widget != nullptr, "a screen object lacks the widget its part declares");
        return *widget;
    }
    // The elements made of a repeated node ("MapPlace{i}"), in order.
    const std::vector<engine::GameObject*>& Elements(std::string_view node) const;
    // The object at `path` below an element of `node`; "node/path" is declared.
    engine::GameObject& FindIn(std::string_view node, engine::GameObject& element,
                               std::string_view path) const;
    template <class Widget>
    Widget& GetIn(std::string_view node, engine::GameObject& element, std::string_view path) const {
        Widget* widget = FindIn(node, element, path).GetComponent<Widget>().get();
        KESTROVA_ASSERT(widget != nullptr, "a screen object lacks the widget its part declares");
        return *widget;
    }

    // Adds the handler to every button of the screen whose onClick names the action.
    template <class Owner>
    void OnClick(std::string_view action, Owner& owner, void (Owner::*handler)()) const {
        for (engine::ui::Button* button : ButtonsFor(action)) {
            button->onClick.AddListener(&owner, handler);
        }
    }

private:
    friend BuiltScreen BuildScreen(std::string_view, ScreenPlace, const ScreenCounts&);
    std::vector<engine::ui::Button*> ButtonsFor(std::string_view action) const;

    const ScreenContract* m_contract = nullptr;
    engine::Ref<engine::GameObject> m_root;
    std::map<std::string, std::vector<engine::GameObject*>, std::less<>> m_elements;
    std::vector<std::pair<std::string, engine::Ref<engine::ui::Button>>> m_actions;
};

// The screen of that name from the run's UI content (ui_content.h).
BuiltScreen BuildScreen(std::string_view screen, ScreenPlace place,
                        const ScreenCounts& counts = {});

}  // namespace content
