#pragma once
// Templates: object trees kept outside every scene, from which Instantiate
// makes copies (windows, screens, models). A template runs no callback, is
// never found by Find or FindObjectOfType, can be changed at run time (the
// change shows in copies made afterwards) and lives for the whole run.
// Build a tree with Create and SetParent between templates.

#include <string>

#include "engine/core/game_object.h"

namespace engine {

class Templates {
public:
    static GameObject& Create(std::string name);
    static GameObject& Create(std::string name, Transform& parent);  // parent must be a template
};

}  // namespace engine
