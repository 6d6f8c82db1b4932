#include "engine/render/gl_skinning.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>

#include "engine/render/gl_program_local.h"

namespace engine::render {
namespace {

// Bones a row of the bone texture holds: three texels (the rows of a 3x4 matrix) each.
constexpr int kBonesPerRow = 512;
// What eyes give back of the night's light at full strength: the green-gold of a night hunter.
constexpr glm::vec3 kEyeShine{0.55f, 0.75f, 0.35f};

// What both passes read to place a skinned vertex: its bones and weights, the
// instance's placement, tint and pose, and the bone texture. skin() blends the
// vertex's bones; model() is the instance's placement.
constexpr const char* kBoneLookup = R"(
layout(location = 3) in uvec4 aBones;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iPose;  // first bone, coat variant
uniform sampler2D uBones;
mat4 bone(uint i) {
    int index = int(iPose.x + 0.5) + int(i);
    ivec2 at = ivec2((index % 512) * 3, index / 512);
    vec4 r0 = texelFetch(uBones, at, 0);
    vec4 r1 = texelFetch(uBones, at + ivec2(1, 0), 0);
    vec4 r2 = texelFetch(uBones, at + ivec2(2, 0), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
mat4 skin() {
    return bone(aBones.x) * aWeights.x + bone(aBones.y) * aWeights.y +
           bone(aBones.z) * aWeights.z + bone(aBones.w) * aWeights.w;
}
mat4 model() {
    return mat4(iModel0, iModel1, iModel2, iModel3);
}
)";

constexpr const char* kSkinnedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uLight;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vUvLayer;
out vec3 vTint;
out float vOpacity;
out vec4 vLight;
void main() {
    mat4 blended = skin();
    mat4 placement = model();
    vec4 world = placement * (blended * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    vNormal = mat3(placement) * (mat3(blended) * aNormal);
    vUvLayer = vec3(aUv, iPose.y);
    vTint = iTint.rgb;
    vOpacity = iTint.a;
    vLight = uLight * world;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kSkinnedFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vUvLayer;
in vec3 vTint;
in float vOpacity;
in vec4 vLight;
uniform sampler2DArray uCoat;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uEyeShine;
out vec4 fragColour;
void main() {
    if (faded(vOpacity)) discard;
    vec3 n = normalize(vNormal);
    vec4 coat = texture(uCoat, vUvLayer);
    vec3 albedo = coat.rgb * vTint;
    vec3 toSun = -normalize(uSunDirection);
    vec3 toEye = normalize(uEye - vWorld);
    // Fur lets light round the terminator: a wrapped diffuse term.
    float sun = max((dot(n, toSun) + 0.25) / 1.25, 0.0);
    float skyLight = 0.6 + 0.4 * n.y;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    float gloss = pow(max(dot(n, normalize(toSun + toEye)), 0.0), 24.0) * 0.12;
    float shade = lit(vLight);
    vec3 colour = albedo * (uAmbient * skyLight + uSunColour * sun * shade) +
                  uSunColour * gloss * shade + (uAmbient + albedo) * rim * 0.18;
    // The coat's alpha is 0 on the eyes: in the dark they catch what light there is.
    colour += uEyeShine * (1.0 - coat.a);
    float d = uFogDensity * length(vWorld - uEye);
    colour = mix(colour, uFogColour, clamp(1.0 - exp(-d * d), 0.0, 1.0));
    fragColour = vec4(colour, 1.0);
}
)";

constexpr const char* kSkinnedShadowFragment = R"(
in float vOpacity;
void main() {
    if (faded(vOpacity)) discard;
}
)";

constexpr const char* kSkinnedShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLight;
out float vOpacity;
void main() {
    vOpacity = iTint.a;
    gl_Position = uLight * model() * (skin() * vec4(aPosition, 1.0));
}
)";

GLuint Program(std::initializer_list<const char*> vertex,
               std::initializer_list<const char*> fragment, std::string* error) {
    const GLuint program = gl_program::Link(vertex, fragment, error);
    if (!program) {
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uShadowMap"), 0);
    glUniform1i(glGetUniformLocation(program, "uCoat"), 1);
    glUniform1i(glGetUniformLocation(program, "uBones"), 2);
    glUseProgram(0);
    return program;
}

}  // namespace

GlSkinning::~GlSkinning() {
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        Release(static_cast<int>(i));
    }
    glDeleteTextures(1, &m_bones);
    glDeleteProgram(m_scene);
    glDeleteProgram(m_shadow);
}

bool GlSkinning::Init(const char* header, std::string* error) {
    m_scene = Program(
        {header, kBoneLookup, kSkinnedVertex},
        {header, gl_program::kShadowLookup, gl_program::kFadeScatter, kSkinnedFragment}, error);
    m_shadow = m_scene ? Program({header, kBoneLookup, kSkinnedShadowVertex},
                                 {header, gl_program::kFadeScatter, kSkinnedShadowFragment}, error)
                       : 0;
    if (!m_shadow) {
        return false;
    }
    glGenTextures(1, &m_bones);
    glBindTexture(GL_TEXTURE_2D, m_bones);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

int GlSkinning::Create(const SkinnedModel& source) {
    Model m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(source.vertices.size() * sizeof(SkinnedVertex)),
                 source.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SkinnedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          gl_program::Offset(offsetof(SkinnedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          gl_program::Offset(offsetof(SkinnedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          gl_program::Offset(offsetof(SkinnedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride,
                           gl_program::Offset(offsetof(SkinnedVertex, bones)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          gl_program::Offset(offsetof(SkinnedVertex, weights)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(source.indices.size() * sizeof(std::uint32_t)),
                 source.indices.data(), GL_STATIC_DRAW);
    for (GLuint i = 5; i <= 10; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(source.indices.size());

    glGenTextures(1, &m.coat);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m.coat);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (source.coats.empty()) {
        const std::uint8_t grey[4] = {150, 140, 120, 255};
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    } else {
        const glm::ivec2 size = source.coats.front().size;
        const auto layers = static_cast<GLsizei>(source.coats.size());
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size.x, size.y, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        for (GLsizei layer = 0; layer < layers; ++layer) {
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, size.x, size.y, 1, GL_RGBA,
                            GL_UNSIGNED_BYTE,
                            source.coats[static_cast<std::size_t>(layer)].rgba.data());
        }
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The charts' padding covers four mip levels; below that the coat would bleed.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 3);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    m_models.push_back(m);
    return static_cast<int>(m_models.size()) - 1;
}

void GlSkinning::Release(int model) {
    if (model < 0 || static_cast<std::size_t>(model) >= m_models.size()) {
        return;
    }
    Model& m = m_models[static_cast<std::size_t>(model)];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteTextures(1, &m.coat);
    m = Model{};
}

void GlSkinning::UploadBones(std::span<const glm::mat4> palette) {
    const int rows =
        std::max(1, static_cast<int>((palette.size() + kBonesPerRow - 1) / kBonesPerRow));
    m_rows.assign(static_cast<std::size_t>(rows * kBonesPerRow * 12), 0.0f);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        float* out = m_rows.data() + i * 12;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                out[r * 4 + c] = palette[i][c][r];
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, m_bones);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (rows > m_boneRows) {
        m_boneRows = std::max(rows, m_boneRows * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBonesPerRow * 3, m_boneRows, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBonesPerRow * 3, rows, GL_RGBA, GL_FLOAT,
                    m_rows.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlSkinning::BeginShadowPass(const glm::mat4& lightViewProjection) {
    glUseProgram(m_shadow);
    glUniformMatrix4fv(glGetUniformLocation(m_shadow, "uLight"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
}

void GlSkinning::BeginScenePass(const SceneUniforms& u, GLuint shadowMap, int shadowSize) {
    glUseProgram(m_scene);
    const auto at = [&](const char* name) { return glGetUniformLocation(m_scene, name); };
    const glm::mat4 viewProjection = u.projection * u.view;
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(at("uLight"), 1, GL_FALSE, glm::value_ptr(u.lightViewProjection));
    const glm::vec3 sun = glm::normalize(u.look.sunDirection);
    glUniform3fv(at("uSunDirection"), 1, glm::value_ptr(sun));
    glUniform3fv(at("uSunColour"), 1, glm::value_ptr(u.look.sunColour));
    glUniform3fv(at("uAmbient"), 1, glm::value_ptr(u.look.ambient));
    glUniform3fv(at("uFogColour"), 1, glm::value_ptr(u.look.skyHorizon));
    glUniform3fv(at("uEye"), 1, glm::value_ptr(u.eye));
    glUniform1f(at("uFogDensity"), u.look.fogDensity);
    glUniform3fv(at("uEyeShine"), 1, glm::value_ptr(kEyeShine * u.look.eyeShine));
    const bool shadows = u.shadows && shadowMap != 0 && shadowSize > 0;
    glUniform1i(at("uShadows"), shadows ? 1 : 0);
    glUniform1f(at("uShadowTexel"), shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f);
}

void GlSkinning::Draw(int model, GLuint instances, const DrawBatch& batch, bool shadowPass,
                      GLuint callerProgram) {
    if (model < 0 || static_cast<std::size_t>(model) >= m_models.size()) {
        return;
    }
    const Model& m = m_models[static_cast<std::size_t>(model)];
    glUseProgram(shadowPass ? m_shadow : m_scene);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m.coat);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, m_bones);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    gl_program::PointInstances(batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.count));
    glUseProgram(callerProgram);
}

}  // namespace engine::render
