#include "engine/render/gl_program_local.h"
#include "engine/render/render_device.h"

namespace engine::render::gl_program {
namespace {

GLuint Compile(GLenum stage, std::initializer_list<const char*> parts, std::string* error) {
    std::string source;
    for (const char* p : parts) {
        source += p;
    }
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint Link(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
            std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        *error = std::string("shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void PointInstances(std::size_t first) {
    const std::size_t base = first * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            5 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, tint)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, pose)));
}

const char* const kShadowLookup = R"(
uniform int uShadows;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
float lit(vec4 light) {
    if (uShadows == 0) return 1.0;
    vec3 c = light.xyz / light.w * 0.5 + 0.5;
    if (c.z > 1.0 || c.x < 0.0 || c.x > 1.0 || c.y < 0.0 || c.y > 1.0) return 1.0;
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel;
        sum += texture(uShadowMap, vec3(c.xy + offset, c.z - 0.0015));
    }
    // Faded out towards the map's edges, so its reach never shows as a line on the ground.
    float edge = min(min(c.x, 1.0 - c.x), min(c.y, 1.0 - c.y));
    return mix(1.0, sum * 0.25, smoothstep(0.0, 0.15, edge));
}
)";

const char* const kFadeScatter = R"(
bool faded(float opacity) {
    return opacity < 1.0 &&
           fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453) >= opacity;
}
)";

const char* const kWindSway = R"(
uniform vec3 uWind;
uniform float uTime;
vec3 swayed(vec3 world, vec3 local) {
    if (int(aSurface.x + 0.5) != 1) return world;
    float height = max(local.y - aSurface.z, 0.0);
    vec2 towards = uWind.xy;
    // Gusts are fronts that travel downwind across the map; each plant flutters on its own.
    float front = dot(world.xz, towards) * 0.035 - uTime * 0.9;
    float gust = 0.55 + 0.45 * sin(front) * sin(front * 0.37 + 1.3);
    float flutter = 0.25 * sin(uTime * 2.3 + dot(world.xz, vec2(0.37, 0.21)));
    float bend = uWind.z * (gust + flutter) * height * height * aSurface.y;
    return world + vec3(towards.x * bend, -0.2 * abs(bend), towards.y * bend);
}
)";

const char* const kValueNoise = R"(
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
)";

const char* const kWetGround = R"(
uniform float uWetness;
uniform vec3 uPuddleSky;
vec3 wetted(vec3 colour, vec3 world, vec3 n, vec2 ground) {
    if (uWetness <= 0.0) return colour;
    colour *= 1.0 - 0.3 * uWetness;
    if (ground.y < 0.5) return colour;
    float hollow = ground.x + (noise(world.xz * 0.25) - 0.5) * 0.5;
    float puddle = uWetness * smoothstep(0.35, 0.55, hollow) * smoothstep(0.9, 0.98, n.y);
    return mix(colour, uPuddleSky, puddle * 0.75);
}
)";

}  // namespace engine::render::gl_program
