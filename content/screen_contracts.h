#pragma once
// What the game's code takes from each screen file: the objects it binds by
// name to its components' fields (checked to be there, and of the kind the
// field holds, when the file loads), the actions its buttons may name, and the
// repeat counts it gives when it builds the screen. One entry per file of
// content/data/ui (the style sheet aside), by the file's name without ".json".

#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class PartKind { Object, Image, Text, Button, Slider, InputField };

struct ScreenPart {
    // "/"-separated names: the first names one object of the screen, each next one an
    // object below the one before. A repeated object is named as in its file, "MapPlace{i}".
    std::string path;
    PartKind kind = PartKind::Object;
};

struct ScreenContract {
    std::string name;
    bool canvas = false;  // a window or screen on a canvas of its own; else a panel of another
    std::vector<ScreenPart> parts;
    std::vector<std::string> actions;
    std::vector<std::string> counts;

    bool Declares(std::string_view path) const;
    bool Answers(std::string_view action) const;
};

const std::vector<ScreenContract>& ScreenContracts();
const ScreenContract& ContractOf(std::string_view screen);  // asserts that there is one

}  // namespace content
