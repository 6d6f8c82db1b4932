#pragma once
// The UI module's draw list drawn by the render module: image commands sample
// the texture their sprite names (added with RenderModule::AddTexture; plain
// white when there is none), glyph commands the glyph atlas, which asks the
// command's font to rasterise what it has not seen.

#include <vector>

#include "engine/render/render_device.h"

namespace engine::ui {
struct DrawList;
class SpriteRegistry;
}  // namespace engine::ui

namespace engine::render {

class RenderModule;

void AppendUiDrawList(const ui::DrawList& list, const ui::SpriteRegistry& sprites,
                      RenderModule& render, std::vector<UiQuad>& quads);

// Draws the installed UI module's list every frame over the scene, and keeps the
// UI's screen the size of the window.
void DrawUiModule(RenderModule& render);

}  // namespace engine::render
