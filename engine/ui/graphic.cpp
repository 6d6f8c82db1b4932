#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_local.h"

namespace engine::ui {

void Graphic::SetColor(glm::vec4 color) {
    // The cached command holds the colour, so a real change needs a rebuild, while setting the
    // same value again costs nothing.
    if (color != m_color) {
        m_color = color;
        SetDirty();
    }
}

void Graphic::SetAlpha(float alpha) {
    SetColor(glm::vec4(glm::vec3(m_color), alpha));
}

void Graphic::SetTint(glm::vec4 tint) {
    if (tint != m_tint) {
        m_tint = tint;
        SetDirty();
    }
}

void Graphic::SetDirty() {
    m_cache->dirty = true;
    detail::NoteLayoutChange();
}

RectTransform& Graphic::rectTransform() const {
    return RequireRect(gameObject());
}

bool Graphic::Rebuild(const detail::ScreenMapper& map, bool force) {
    Cache& cache = m_cache.value;
    if (!cache.dirty && !force) {
        return false;
    }
    cache.quads.clear();
    // Starts from a fresh command so that no texture or font of the previous build survives.
    cache.command = DrawCommand{};
    Build(map, rectTransform().layoutCache().rect, cache.quads, cache.command);
    // Set after Build, so this product replaces a colour Build may have written.
    cache.command.color = m_color * m_tint;
    cache.dirty = false;
    return true;
}

namespace {

// Whether `next` draws exactly as `last` does, so its quads can join `last`'s run.
bool Continues(const DrawCommand& last, const DrawCommand& next, bool clipped, glm::vec4 clip) {
    return last.kind == next.kind && last.texture == next.texture && last.font == next.font &&
           last.fontSize == next.fontSize && last.color == next.color && last.clipped == clipped &&
           (!clipped || last.clip == clip);
}

}  // namespace

void Graphic::Emit(DrawList& list, bool clipped, glm::vec4 clip) const {
    const Cache& cache = m_cache.value;
    if (cache.quads.empty() || cache.command.color.a <= 0.0f) {
        return;
    }
    const auto count = static_cast<std::uint32_t>(cache.quads.size());
    if (!list.commands.empty() && Continues(list.commands.back(), cache.command, clipped, clip) &&
        list.commands.back().firstQuad + list.commands.back().quadCount == list.quads.size()) {
        // Drawn the same way as the graphic before it: one command carries both.
        list.commands.back().quadCount += count;
    } else {
        DrawCommand& command = list.commands.emplace_back(cache.command);
        command.clipped = clipped;
        command.clip = clip;
        command.firstQuad = static_cast<std::uint32_t>(list.quads.size());
        command.quadCount = count;
    }
    list.quads.insert(list.quads.end(), cache.quads.begin(), cache.quads.end());
}

void Graphic::Awake() {
    RequireRect(gameObject());
}

void Graphic::OnEnable() {
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->graphics.Add(*this);
    }
    auto& cache = rectTransform().layoutCache();
    // The first graphic enabled on an object holds this slot; later ones leave it alone until it
    // is given up.
    if (!cache.graphic) {
        cache.graphic = this;
    }
    SetDirty();
}

void Graphic::OnDisable() {
    detail::NoteLayoutChange();
    if (auto* registries = detail::RegistriesOfCurrent()) {
        registries->graphics.Remove(*this);
    }
    auto& cache = rectTransform().layoutCache();
    if (cache.graphic == this) {
        cache.graphic = nullptr;
        // Another graphic of the object takes over.
        for (const auto& component : gameObject().components()) {
            auto* other = ComponentAs<Graphic>(component.get());
            if (other && other != this && other->isActiveAndEnabled()) {
                cache.graphic = other;
                break;
            }
        }
    }
}

}  // namespace engine::ui
