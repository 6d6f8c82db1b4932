#pragma once
// Reads a screen file (content/data/ui/<name>.json) and checks it as all
// content is checked: one message naming the file, the path in the tree and
// the member, for example
//   content/ui/hud.json: children[3].children[0].text.key: unknown text key "hud.lvl"
//
// The file is one object, the screen's root:
//   {"name": "winExit", "canvas": {"sortingOrder": 10},
//    "children": [{"name": "btnYes", "style": "menu.button",
//                  "rect": {"anchor": [0.5, 0], "offset": [-220, 60], "size": [380, 120]},
//                  "children": [{"name": "Text", "style": "menu.label",
//                                "text": {"key": "exit.yes", "fontSize": 44}}]}]}
// A node's members: "name" (its object's name: the name code and tools use),
// "style" (a style of the style sheet, whose widget members it takes unless it
// gives its own), "rect" (anchor, pivot, size, offset, scale; or anchorMin and
// anchorMax; left out, the node fills its parent), "active", "canvas" (the root
// of a window), "image", "text", "button", "slider", "inputField", "repeat"
// and "children". See screen_file.h for what each holds.

#include <optional>
#include <string>
#include <string_view>

#include "content/screen_contracts.h"
#include "content/screen_file.h"
#include "content/ui_styles.h"
#include "engine/core/texts.h"

namespace content {

std::optional<std::string> LoadScreen(std::string_view text, std::string_view file,
                                      const ScreenContract& contract, const UiStyles& styles,
                                      const engine::TextTable& english, ScreenFile& screen);

// The nodes at a part's path (more than one when the path is ambiguous).
std::vector<const ScreenNode*> NodesAt(const ScreenNode& root, std::string_view path);

}  // namespace content
