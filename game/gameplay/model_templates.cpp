/*
 * Keeps model objects by name: Add fills the map, and Find and Contains search it directly by
 * string_view, which the map's std::less<> comparator allows.
 */
#include "game/gameplay/model_templates.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace game {

void ModelTemplates::Add(std::string name, engine::GameObject& model) {
    KESTROVA_ASSERT(!m_models.contains(name), "a model template is added once: " + name);
    m_models.emplace(std::move(name), engine::Ref<engine::GameObject>(model));
}

engine::GameObject* ModelTemplates::Find(std::string_view name) const {
    const auto found = m_models.find(name);
    // An entry whose reference is empty counts as missing, so Find can return null for a name that
    // Contains still reports.
    if (found == m_models.end() || !found->second) {
        engine::Debug::LogError("no model template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    return found->second.get();
}

bool ModelTemplates::Contains(std::string_view name) const {
    return m_models.contains(name);
}

}  // namespace game
