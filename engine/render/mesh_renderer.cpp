/*
 * Keeps a renderer on the render module's list only while it is enabled; without a render module
 * both calls do nothing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_module.h"

namespace engine::render {

void MeshRenderer::OnEnable() {
    if (auto* module = Engine::Current().GetModule<RenderModule>()) {
        module->renderers().Add(*this);
    }
}

void MeshRenderer::OnDisable() {
    if (auto* module = Engine::Current().GetModule<RenderModule>()) {
        module->renderers().Remove(*this);
    }
}

}  // namespace engine::render
