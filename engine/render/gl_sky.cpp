#include "engine/render/gl_sky.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program_local.h"

namespace engine::render {
namespace {

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uTowardsSun;
uniform vec3 uSunColour;
uniform vec3 uTowardsMoon;
uniform float uMoon;
uniform float uStars;
uniform float uClouds;
uniform float uTime;
out vec4 fragColour;

// Points of light fixed on the sky, a few in every patch, twinkling slowly.
float stars(vec3 dir) {
    vec2 polar = vec2(atan(dir.z, dir.x), asin(clamp(dir.y, -1.0, 1.0))) * 160.0;
    vec2 cell = floor(polar);
    float chance = hash(cell);
    if (chance < 0.985) return 0.0;
    vec2 centre = cell + 0.5 + (vec2(hash(cell + 17.0), hash(cell + 31.0)) - 0.5) * 0.6;
    float spot = 1.0 - smoothstep(0.05, 0.35, length(polar - centre));
    float twinkle = 0.75 + 0.25 * sin(uTime * (1.0 + 3.0 * chance) + chance * 90.0);
    return spot * twinkle * (chance - 0.985) * 66.0;
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = max(dir.y, 0.0);
    vec3 colour = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(up, 0.6))
                               : mix(uSkyHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    // Above the horizon: the stars, the moon and the sun, then what cloud there is over them.
    float open = smoothstep(-0.02, 0.04, dir.y);
    colour += vec3(0.85, 0.9, 1.0) * stars(dir) * uStars * open;
    float moon = dot(dir, normalize(uTowardsMoon));
    colour += vec3(0.86, 0.9, 1.0) * uMoon *
              (smoothstep(0.99955, 0.9997, moon) * 1.1 + pow(max(moon, 0.0), 60.0) * 0.12) * open;
    float sun = max(dot(dir, normalize(uTowardsSun)), 0.0);
    colour += uSunColour * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
    vec2 drift = dir.xz / (up + 0.15) * 1.6 + vec2(uTime * 0.01, 0.0);
    float cloud = noise(drift) * 0.6 + noise(drift * 2.7) * 0.3 + noise(drift * 6.1) * 0.1;
    float cover = smoothstep(1.0 - uClouds, 1.25 - uClouds * 0.6, cloud) * uClouds * open;
    colour = mix(colour, uSkyHorizon * 0.92, cover);
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

GlSky::~GlSky() {
    glDeleteProgram(m_program);
    glDeleteVertexArrays(1, &m_vao);
}

bool GlSky::Init(const char* header, std::string* error) {
    m_program = gl_program::Link({header, kSkyVertex},
                                 {header, gl_program::kValueNoise, kSkyFragment}, error);
    if (!m_program) {
        return false;
    }
    glGenVertexArrays(1, &m_vao);
    return true;
}

void GlSky::Draw(const SceneUniforms& u) {
    const glm::mat4 inverse = glm::inverse(u.projection * u.view);
    glUseProgram(m_program);
    const auto at = [&](const char* name) { return glGetUniformLocation(m_program, name); };
    glUniformMatrix4fv(at("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(at("uSkyTop"), 1, glm::value_ptr(u.look.skyTop));
    glUniform3fv(at("uSkyHorizon"), 1, glm::value_ptr(u.look.skyHorizon));
    glUniform3fv(at("uGround"), 1, glm::value_ptr(u.look.groundColour));
    glUniform3fv(at("uTowardsSun"), 1, glm::value_ptr(u.look.towardsSun));
    glUniform3fv(at("uTowardsMoon"), 1, glm::value_ptr(u.look.towardsMoon));
    // The disc shows only while the sun gives light; the moon has its own brightness.
    glUniform3fv(at("uSunColour"), 1,
                 glm::value_ptr(u.look.towardsSun.y > -0.05f ? u.look.sunColour : glm::vec3(0.0f)));
    glUniform1f(at("uMoon"), u.look.moonBrightness);
    glUniform1f(at("uStars"), u.look.starBrightness);
    glUniform1f(at("uClouds"), u.look.cloudCover);
    glUniform1f(at("uTime"), u.seconds);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::render
