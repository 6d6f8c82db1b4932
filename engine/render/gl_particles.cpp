#include "engine/render/gl_particles.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program_local.h"

namespace engine::render {
namespace {

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in vec4 iStretch;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    vec3 centre = iPositionSize.xyz;
    float size = iPositionSize.w;
    vec3 toEye = normalize(uEye - centre);
    vec3 along = iStretch.xyz;
    bool streak = dot(along, along) > 0.0;
    if (!streak) {
        vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), toEye) + vec3(1e-4, 0.0, 0.0));
        along = cross(toEye, side) * size;
    }
    vec3 side = normalize(cross(along, toEye)) * size;
    vec3 world = centre + side * corner.x + along * corner.y;
    vCorner = streak ? vec2(corner.x, 0.0) : corner;
    vColour = iColour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
uniform vec3 uLight;
out vec4 fragColour;
void main() {
    float edge = 1.0 - smoothstep(0.25, 0.5, length(vCorner));
    fragColour = vec4(vColour.rgb * uLight, vColour.a * edge);
}
)";

}  // namespace

GlParticles::~GlParticles() {
    glDeleteProgram(m_program);
    glDeleteVertexArrays(static_cast<GLsizei>(kSlots), m_vaos.data());
    glDeleteBuffers(static_cast<GLsizei>(kSlots), m_buffers.data());
}

bool GlParticles::Init(const char* header, std::string* error) {
    m_program = gl_program::Link({header, kParticleVertex}, {header, kParticleFragment}, error);
    if (!m_program) {
        return false;
    }
    glGenVertexArrays(static_cast<GLsizei>(kSlots), m_vaos.data());
    glGenBuffers(static_cast<GLsizei>(kSlots), m_buffers.data());
    for (std::size_t i = 0; i < kSlots; ++i) {
        glBindVertexArray(m_vaos[i]);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[i]);
        const auto attribute = [](GLuint index, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  gl_program::Offset(offset));
            glVertexAttribDivisor(index, 1);
        };
        attribute(0, offsetof(ParticleInstance, positionSize));
        attribute(1, offsetof(ParticleInstance, colour));
        attribute(2, offsetof(ParticleInstance, stretch));
    }
    glBindVertexArray(0);
    return true;
}

bool GlParticles::Draw(const SceneUniforms& u, std::span<const ParticleInstance> particles,
                       std::size_t slot) {
    if (particles.empty()) {
        return false;
    }
    slot %= kSlots;
    glBindVertexArray(m_vaos[slot]);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[slot]);
    const auto bytes = static_cast<GLsizeiptr>(particles.size_bytes());
    bool grown = false;
    if (bytes > m_capacity[slot]) {
        m_capacity[slot] = std::max(bytes, m_capacity[slot] * 2);
        glBufferData(GL_ARRAY_BUFFER, m_capacity[slot], nullptr, GL_STREAM_DRAW);
        grown = true;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles.data());
    glUseProgram(m_program);
    const auto at = [&](const char* name) { return glGetUniformLocation(m_program, name); };
    const glm::mat4 viewProjection = u.projection * u.view;
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at("uEye"), 1, glm::value_ptr(u.eye));
    // Lit as a surface facing up: dust at night is as dark as the ground it rose from.
    const glm::vec3 light =
        u.look.ambient + u.look.sunColour * std::max(-glm::normalize(u.look.sunDirection).y, 0.0f);
    glUniform3fv(at("uLight"), 1, glm::value_ptr(light));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return grown;
}

}  // namespace engine::render
