#pragma once
// The GL device's water: the surface moves with ripples (rings where rain falls), mirrors the
// sky by a fresnel blend over its depth colour, shows the bed through the shallows and lightens
// to a band where it meets the shore. The mesh's vertex colour carries the water's depth there.
// Only the GL device includes this; it needs the device's context current.

#include <epoxy/gl.h>

#include <string>

#include "engine/render/render_device.h"

namespace engine::render {

class GlWater {
public:
    GlWater() = default;
    ~GlWater();
    GlWater(const GlWater&) = delete;
    GlWater& operator=(const GlWater&) = delete;

    bool Init(const char* header, const char* instanceInputs, std::string* error);
    // Makes the water program current with the pass's uniforms; the caller binds the mesh and
    // its instances and draws. Blending on, depth writes off, both faces, until End.
    void Begin(const SceneUniforms& uniforms);
    void End();

private:
    GLuint m_program = 0;
};

}  // namespace engine::render
