/*
 * Builds at most one quad for a sprite or plain rectangle. The sprite is looked up by name at each
 * build, then the area is fitted to its proportions, and the fill cuts the fitted area rather than
 * the full rectangle.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_local.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

void Image::SetSprite(std::string name) {
    if (name != m_sprite) {
        m_sprite = std::move(name);
        SetDirty();
    }
}

void Image::SetPreserveAspect(bool on) {
    m_preserveAspect = on;
    SetDirty();
}

void Image::SetType(ImageType type) {
    m_type = type;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN is caught first because clamp would let it through, and it would then differ from the
    // stored value on each call.
    const float clamped = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (clamped != m_fillAmount) {
        m_fillAmount = clamped;
        SetDirty();
    }
}

void Image::Build(const detail::ScreenMapper& map, const Rect& rect, std::vector<DrawQuad>& quads,
                  DrawCommand& command) {
    command.kind = DrawKind::Image;
    const Sprite* sprite = nullptr;
    if (UiModule* module = UiModule::Current()) {
        sprite = module->sprites().Find(m_sprite);
    }
    Rect area = rect;
    glm::vec2 uvMin(0.0f), uvMax(1.0f);
    if (sprite) {
        command.texture = sprite->textureId;
        uvMin = sprite->uvMin;
        uvMax = sprite->uvMax;
        if (m_preserveAspect && sprite->size.x > 0 && sprite->size.y > 0 && rect.size.y > 0) {
            const float spriteAspect = sprite->size.x / sprite->size.y;
            glm::vec2 fitted = rect.size;
            // A rectangle wider than the sprite is limited by its height, otherwise by its width.
            // A square sprite in 200 x 100 becomes 100 x 100, with 50 left free on either side.
            if (rect.size.x / rect.size.y > spriteAspect) {
                fitted.x = rect.size.y * spriteAspect;
            } else {
                fitted.y = rect.size.x / spriteAspect;
            }
            area = Rect{rect.center() - fitted * 0.5f, fitted};
        }
    }
    if (m_type == ImageType::Filled) {
        if (m_fillAmount <= 0.0f) {
            return;
        }
        // Width and texture range shrink together, so the picture is cut off and not squeezed. At
        // 0.25 a width of 200 becomes 50, and a u range of 0.5 to 1 ends at 0.625.
        area.size.x *= m_fillAmount;
        uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * m_fillAmount;
    }
    DrawQuad quad;
    if (!detail::MapCorners(map, area, quad.corners)) {
        return;
    }
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quads.push_back(quad);
}

}  // namespace engine::ui
