#pragma once
// Graphic: the base of everything the UI draws (images, text labels). A
// graphic has a colour (alpha included), a raycast-target flag (pointer hits
// land on it, and it covers what is behind it) and its own enabled flag: a
// disabled graphic draws nothing and catches no pointer while its object
// stays active. A selectable's colour tint multiplies the colour when drawn.
//
// Its geometry is kept between frames and rebuilt only when the graphic or
// its rectangle changed.

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/transient.h"

namespace engine::ui {

namespace detail {
struct ScreenMapper;
}

class Graphic : public Component {
public:
    glm::vec4 color() const { return m_color; }
    void SetColor(glm::vec4 color);
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha);
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    glm::vec4 tint() const { return m_tint; }
    void SetTint(glm::vec4 tint);  // set by a selectable's colour tint

    RectTransform& rectTransform() const;
    void SetDirty();

    // The quads of its geometry as last built (a text's glyphs), so a tool or a test can
    // tell a label that draws from one that lays out to nothing.
    std::size_t quadCount() const { return m_cache.value.quads.size(); }

    // For the UI module: brings the geometry up to date and appends it.
    bool needsRebuild() const { return m_cache.value.dirty; }
    bool Rebuild(const detail::ScreenMapper& map, bool force);
    void Emit(DrawList& list, bool clipped, glm::vec4 clip) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Fills `quads` in screen pixels and sets the command's kind, texture, font.
    virtual void Build(const detail::ScreenMapper& map, const Rect& rect,
                       std::vector<DrawQuad>& quads, DrawCommand& command) = 0;

private:
    struct Cache {
        std::vector<DrawQuad> quads;
        DrawCommand command;
        bool dirty = true;
    };
    glm::vec4 m_color{1.0f};
    glm::vec4 m_tint{1.0f};
    bool m_raycastTarget = true;
    Transient<Cache> m_cache;
};

}  // namespace engine::ui
