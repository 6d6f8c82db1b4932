#include "engine/render/gl_water.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_program_local.h"

namespace engine::render {
namespace {

constexpr const char* kWaterVertex = R"(
uniform mat4 uViewProjection;
out vec3 vWorld;
out float vDepth;
out vec4 vTint;
void main() {
    vec4 world = model() * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vDepth = aColour.r;
    vTint = iTint;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kWaterFragment = R"(
in vec3 vWorld;
in float vDepth;
in vec4 vTint;
uniform vec3 uEye;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform float uFogDensity;
uniform vec2 uWind;
uniform float uTime;
uniform float uRain;
out vec4 fragColour;

// The slope of the surface: long swells along the wind, short crossing chop, and where it
// rains, rings spreading from drops that land at random in a grid of cells.
vec2 slope(vec2 p) {
    vec2 d1 = uWind;
    vec2 d2 = vec2(-uWind.y, uWind.x) * 0.8 + uWind * 0.6;
    vec2 g = d1 * cos(dot(p, d1) * 0.9 - uTime * 1.7) * 0.09;
    g += d2 * cos(dot(p, d2) * 2.3 - uTime * 2.9) * 0.05;
    g += vec2(0.7, -0.7) * cos(dot(p, vec2(0.7, -0.7)) * 5.1 - uTime * 4.3) * 0.025;
    if (uRain > 0.0) {
        vec2 cell = floor(p * 1.5);
        vec2 local = fract(p * 1.5) - 0.5;
        float start = hash(cell) * 2.0;
        float age = fract(uTime * 0.8 + start);
        vec2 offset = local - (vec2(hash(cell + 5.0), hash(cell + 9.0)) - 0.5) * 0.4;
        float r = length(offset);
        float ring = sin((r - age * 0.5) * 40.0) * (1.0 - age) * smoothstep(0.45, 0.0, r);
        g += offset / max(r, 0.001) * ring * 0.12 * uRain;
    }
    return g;
}
void main() {
    vec3 n = normalize(vec3(-slope(vWorld.xz).x, 1.0, -slope(vWorld.xz).y));
    vec3 toEye = normalize(uEye - vWorld);
    if (toEye.y < 0.0) n.y = -n.y;
    float facing = clamp(abs(dot(n, toEye)), 0.0, 1.0);
    float fresnel = 0.03 + 0.97 * pow(1.0 - facing, 5.0);
    vec3 mirrored = reflect(-toEye, n);
    vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(mirrored.y, 0.0, 1.0), 0.6));
    vec3 toLight = -normalize(uSunDirection);
    vec3 deep = vTint.rgb * (uAmbient + uSunColour * max(toLight.y, 0.0)) * 0.8;
    vec3 colour = mix(deep, sky, fresnel);
    colour += uSunColour * pow(max(dot(mirrored, toLight), 0.0), 180.0) * 1.5;
    // A lighter band where the water thins out against the shore.
    float shore = 1.0 - smoothstep(0.0, 0.35, vDepth);
    colour = mix(colour, (uAmbient + uSunColour * 0.6) * vec3(0.78, 0.80, 0.74), shore * 0.55);
    float d = uFogDensity * length(vWorld - uEye);
    colour = mix(colour, uSkyHorizon, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    // The bed shows through the shallows; deep water shows only the surface.
    float opacity = mix(0.35, vTint.a, smoothstep(0.1, 1.6, vDepth));
    opacity = max(opacity, fresnel) * smoothstep(-0.02, 0.04, vDepth);
    fragColour = vec4(colour, opacity);
}
)";

}  // namespace

GlWater::~GlWater() {
    glDeleteProgram(m_program);
}

bool GlWater::Init(const char* header, const char* instanceInputs, std::string* error) {
    m_program = gl_program::Link({header, instanceInputs, kWaterVertex},
                                 {header, gl_program::kValueNoise, kWaterFragment}, error);
    return m_program != 0;
}

void GlWater::Begin(const SceneUniforms& u) {
    glUseProgram(m_program);
    const auto at = [&](const char* name) { return glGetUniformLocation(m_program, name); };
    const glm::mat4 viewProjection = u.projection * u.view;
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at("uEye"), 1, glm::value_ptr(u.eye));
    glUniform3fv(at("uSkyTop"), 1, glm::value_ptr(u.look.skyTop));
    glUniform3fv(at("uSkyHorizon"), 1, glm::value_ptr(u.look.skyHorizon));
    glUniform3fv(at("uSunDirection"), 1, glm::value_ptr(u.look.sunDirection));
    glUniform3fv(at("uSunColour"), 1, glm::value_ptr(u.look.sunColour));
    glUniform3fv(at("uAmbient"), 1, glm::value_ptr(u.look.ambient));
    glUniform1f(at("uFogDensity"), u.look.fogDensity);
    glUniform2fv(at("uWind"), 1, glm::value_ptr(u.look.wind));
    glUniform1f(at("uTime"), u.seconds);
    glUniform1f(at("uRain"), u.look.wetness);
    glEnable(GL_BLEND);
    // The colour is mixed by the opacity; the picture's own alpha stays as it is.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Both faces: seen from below (a camera in the water) the surface still shows.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

void GlWater::End() {
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

}  // namespace engine::render
