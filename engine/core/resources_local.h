#pragma once
// The current engine's resource makers and what they made.
// Included by engine/core sources only.

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/resources.h"

namespace engine::detail {

struct Resource {
    Resources::Maker make;
    Ref<GameObject> made;
};

struct ResourcesState {
    std::map<std::string, Resource, std::less<>> byName;
};

ResourcesState& CurrentResources();  // the current engine's; asserts without one

}  // namespace engine::detail
