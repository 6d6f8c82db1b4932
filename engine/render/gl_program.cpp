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
    return sum * 0.25;
}
)";

const char* const kFadeScatter = R"(
bool faded(float opacity) {
    return opacity < 1.0 &&
           fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453) >= opacity;
}
)";

}  // namespace engine::render::gl_program
