#pragma once
// Resources: templates that a package or a game component asks for by name,
// as a game asks for the assets of its resources folder. Content registers
// how each is made (a window from its screen file); it is made the first time
// it is asked for and then kept, like every template, for the engine
// context's life.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"

namespace engine {

class Resources {
public:
    using Maker = std::function<GameObject&()>;
    // Replaces what the name stood for: the next Load makes it anew.
    static void Register(std::string name, Maker make);
    // The template, made now if need be; null when nothing is registered under the name.
    static const GameObject* Load(std::string_view name);
};

}  // namespace engine
