#pragma once
// The model templates a mission places, by the asset names the campaign and the
// catalogue give them (a target's `animals`, an animal's `characterObject`).
// The scene's content fills it once per run; the templates live for the run.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace game {

class ModelTemplates : public engine::Asset {
public:
    void Add(std::string name, engine::GameObject& model);  // a name is added once
    // Null, with an error line naming the model, when no template has that name.
    engine::GameObject* Find(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> m_models;
};

}  // namespace game
