#include "engine/render/ui_drawing.h"

#include "engine/render/render_module.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite_registry.h"
#include "engine/ui/ui_module.h"

namespace engine::render {

// Appends in list order and leaves quads already in the vector alone.
void AppendUiDrawList(const ui::DrawList& list, const ui::SpriteRegistry& sprites,
                      RenderModule& render, std::vector<UiQuad>& quads) {
    for (const ui::DrawCommand& command : list.commands) {
        UiQuad base;
        base.colour = command.color;
        base.clipped = command.clipped;
        base.clip = command.clip;
        if (command.kind == ui::DrawKind::Image) {
            base.texture =
                command.texture == 0 ? 0 : render.FindTexture(sprites.TextureName(command.texture));
        } else {
            base.texture = render.glyphTexture();
        }
        for (std::uint32_t i = 0; i < command.quadCount; ++i) {
            const ui::DrawQuad& source = list.quads[command.firstQuad + i];
            UiQuad quad = base;
            quad.corners = source.corners;
            if (command.kind == ui::DrawKind::Image) {
                // The UI's uv run from the bottom; textures are stored from the top row.
                quad.uvMin = {source.uvMin.x, 1.0f - source.uvMin.y};
                // This is a flip, not a sort: a v range of 0.25 to 1 becomes 0.75 to 0, so uvMin.y
                // may exceed uvMax.y. Each value stays with its own corner.
                quad.uvMax = {source.uvMax.x, 1.0f - source.uvMax.y};
            } else {
                if (command.font == nullptr) {
                    continue;
                }
                const ui::Font& font = *command.font;
                const float size = command.fontSize;
                const std::uint32_t glyph = source.glyph;
                auto found = render.glyphs().Find(&font, glyph, size, [&] {
                    const ui::Font::Bitmap bitmap = font.Rasterize(glyph, size);
                    return GlyphBitmap{bitmap.width, bitmap.height, bitmap.pixels};
                });
                // A glyph without a place in the atlas or without ink adds no quad; the rest of
                // the command still draws.
                if (!found || found->empty) {
                    continue;
                }
                // Atlas rows run from the top, the quad's corners from the bottom.
                quad.uvMin = {found->uvMin.x, found->uvMax.y};
                quad.uvMax = {found->uvMax.x, found->uvMin.y};
            }
            quads.push_back(quad);
        }
    }
}

void DrawUiModule(RenderModule& render) {
    render.SetUiSource([&render](glm::ivec2 screen, std::vector<UiQuad>& quads) {
        ui::UiModule* module = ui::UiModule::Current();
        if (module == nullptr) {
            return;
        }
        // Laid out for this size from the next frame on; a resize costs one frame.
        if (module->screenSize() != glm::vec2(screen)) {
            module->SetScreenSize(glm::vec2(screen));
        }
        if (render.buildsFrames()) {
            AppendUiDrawList(module->drawList(), module->sprites(), render, quads);
        }
    });
}

}  // namespace engine::render
