#include "engine/core/resources.h"

#include "engine/core/assert.h"
#include "engine/core/resources_local.h"

namespace engine {

void Resources::Register(std::string name, Maker make) {
    KESTROVA_ASSERT(static_cast<bool>(make), "a resource needs a maker");
    detail::CurrentResources().byName[std::move(name)] = detail::Resource{std::move(make), {}};
}

const GameObject* Resources::Load(std::string_view name) {
    auto& byName = detail::CurrentResources().byName;
    const auto found = byName.find(name);
    if (found == byName.end()) {
        return nullptr;
    }
    detail::Resource& resource = found->second;
    if (!resource.made) {
        GameObject& made = resource.make();
        KESTROVA_ASSERT(made.isTemplate(), "a resource must be a template");
        resource.made = Ref<GameObject>(made);
    }
    return resource.made.get();
}

}  // namespace engine
