#pragma once
// The sprites images can show, by name: each is a region of a texture with its
// size in pixels (which preserve-aspect uses). Textures are named; the draw
// list refers to them by a small number (0 is plain white, for images without
// a sprite). Content registers sprites at start, or registers how to make one
// so that it is painted the first time an image asks for it; an image naming a
// sprite that is neither draws plain white and logs one warning per name.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::ui {

struct Sprite {
    std::string name;
    std::string texture;    // the texture it is cut from; its own name when empty
    glm::vec2 size{0.0f};   // pixels; zero when unknown
    glm::vec2 uvMin{0.0f};  // region of the texture, 0..1
    glm::vec2 uvMax{1.0f};
    int textureId = 0;  // set by Register
};

class SpriteRegistry {
public:
    // Replaces a sprite of the same name, made or still to be made.
    const Sprite& Register(Sprite sprite);
    // `make` returns the sprite of that name (its texture ready to sample), or
    // nullopt when it has none; it runs once, on the first Find of the name.
    // Replaces a sprite of the same name, as Register does.
    using Maker = std::function<std::optional<Sprite>()>;
    void AddGenerated(std::string name, Maker make);
    // Registered or still to be made.
    bool Contains(std::string_view name) const;
    // None for an empty name; an unknown name warns once and reads as none.
    const Sprite* Find(std::string_view name);
    const std::string& TextureName(int textureId) const;  // "" for 0
    int TextureId(std::string_view texture);              // interns the name

private:
    // Found by a name's view, without a copy of it a lookup.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> m_sprites;
    std::unordered_map<std::string, Maker, NameHash, std::equal_to<>> m_makers;  // not made yet
    std::vector<std::string> m_textures{""};
    std::unordered_map<std::string, int> m_textureIds;
    std::unordered_set<std::string> m_warned;
};

}  // namespace engine::ui
