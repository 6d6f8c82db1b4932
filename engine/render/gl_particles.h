#pragma once
// The GL device's particles: one instanced draw of quads that face the camera (or run along a
// drop's fall), soft-edged, lit by the scene's light, blended over the scene without hiding it.
// Only the GL device includes this; it needs the device's context current.

#include <epoxy/gl.h>

#include <array>
#include <span>
#include <string>

#include "engine/render/particles.h"
#include "engine/render/render_device.h"

namespace engine::render {

class GlParticles {
public:
    GlParticles() = default;
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    bool Init(const char* header, std::string* error);
    // `slot`: the frame in flight, whose instance store is free to write. Returns whether it
    // made a new store (a frame with more specks than any before).
    bool Draw(const SceneUniforms& uniforms, std::span<const ParticleInstance> particles,
              std::size_t slot);

    static constexpr std::size_t kSlots = 2;

private:
    GLuint m_program = 0;
    std::array<GLuint, kSlots> m_vaos{};
    std::array<GLuint, kSlots> m_buffers{};
    std::array<GLsizeiptr, kSlots> m_capacity{};
};

}  // namespace engine::render
