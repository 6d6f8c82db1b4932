#include "engine/ui/sprite_registry.h"

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine::ui {

const Sprite& SpriteRegistry::Register(Sprite sprite) {
    KESTROVA_ASSERT(!sprite.name.empty(), "a sprite needs a name");
    sprite.textureId = TextureId(sprite.texture.empty() ? sprite.name : sprite.texture);
    std::string name = sprite.name;
    m_makers.erase(name);
    return m_sprites.insert_or_assign(std::move(name), std::move(sprite)).first->second;
}

void SpriteRegistry::AddGenerated(std::string name, Maker make) {
    KESTROVA_ASSERT(!name.empty() && make, "a generated sprite needs a name and a maker");
    m_sprites.erase(name);
    m_makers.insert_or_assign(std::move(name), std::move(make));
}

bool SpriteRegistry::Contains(std::string_view name) const {
    const std::string key(name);
    return m_sprites.contains(key) || m_makers.contains(key);
}

const Sprite* SpriteRegistry::Find(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    if (auto found = m_sprites.find(name); found != m_sprites.end()) {
        return &found->second;
    }
    if (auto pending = m_makers.find(name); pending != m_makers.end()) {
        // Out of the table first: a maker that fails is not asked again.
        const Maker make = std::move(pending->second);
        m_makers.erase(pending);
        if (std::optional<Sprite> made = make()) {
            made->name = std::string(name);
            return &Register(std::move(*made));
        }
    }
    if (m_warned.emplace(name).second) {
        Debug::LogWarning("UI: no sprite named \"" + std::string(name) + "\"; drawn plain");
    }
    return nullptr;
}

// The reference points into a vector, so a later TextureId call that adds a name may invalidate
// it. An unknown or negative id makes at() throw.
const std::string& SpriteRegistry::TextureName(int textureId) const {
    return m_textures.at(static_cast<std::size_t>(textureId));
}

int SpriteRegistry::TextureId(std::string_view texture) {
    auto found = m_textureIds.find(std::string(texture));
    if (found != m_textureIds.end()) {
        return found->second;
    }
    // Ids are indices into m_textures, which starts with one entry, so the first new name gets 1.
    const int id = static_cast<int>(m_textures.size());
    m_textures.emplace_back(texture);
    m_textureIds.emplace(std::string(texture), id);
    return id;
}

}  // namespace engine::ui
