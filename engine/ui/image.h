#pragma once
// Image: a sprite (by name, from the UI module's sprite registry) or a plain
// rectangle, tinted by the colour. Preserve-aspect fits the sprite's
// proportions inside the rectangle, centred. A filled image shows the part
// of itself from the left edge up to fillAmount of its width (bars).

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };

class Image final : public ComponentOf<Image, Graphic> {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string name);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on);
    ImageType type() const { return m_type; }
    void SetType(ImageType type);
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

protected:
    void Build(const detail::ScreenMapper& map, const Rect& rect, std::vector<DrawQuad>& quads,
               DrawCommand& command) override;

private:
    std::string m_sprite;
    bool m_preserveAspect = false;
    ImageType m_type = ImageType::Simple;
    float m_fillAmount = 1.0f;
};

}  // namespace engine::ui
