#pragma once
// The GL device's sky: one triangle over the screen at the far plane, coloured by the view
// direction: the sky's gradient, its clouds, the sun's and the moon's discs and the stars.
// Only the GL device includes this; it needs the device's context current.

#include <epoxy/gl.h>

#include <string>

#include "engine/render/render_device.h"

namespace engine::render {

class GlSky {
public:
    GlSky() = default;
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    bool Init(const char* header, std::string* error);
    // Behind everything drawn after it; leaves depth as it found it and no program current.
    void Draw(const SceneUniforms& uniforms);

private:
    GLuint m_program = 0;
    GLuint m_vao = 0;
};

}  // namespace engine::render
