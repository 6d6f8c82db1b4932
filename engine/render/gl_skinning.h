#pragma once
// The GL device's skinned models: their buffers, coats and shaders, and the
// frame's bone matrices in a float texture that every instance reads from its
// own first bone on, so a herd of one kind is one instanced draw. Only the GL
// device includes this; it needs the device's context current.

#include <epoxy/gl.h>

#include <span>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/skinned_model.h"

namespace engine::render {

class GlSkinning {
public:
    GlSkinning() = default;
    ~GlSkinning();
    GlSkinning(const GlSkinning&) = delete;
    GlSkinning& operator=(const GlSkinning&) = delete;

    bool Init(const char* header, std::string* error);
    // The model's number among the skinned ones.
    int Create(const SkinnedModel& model);
    void Release(int model);
    void UploadBones(std::span<const glm::mat4> palette);
    void BeginShadowPass(const glm::mat4& lightViewProjection);
    void BeginScenePass(const SceneUniforms& uniforms, GLuint shadowMap, int shadowSize);
    // Draws the run with the pass begun last; the caller's program is current again after.
    void Draw(int model, GLuint instances, const DrawBatch& batch, bool shadowPass,
              GLuint callerProgram);

private:
    struct Model {
        GLuint vao = 0, vertices = 0, indices = 0, coat = 0;
        GLsizei indexCount = 0;
    };
    GLuint m_scene = 0, m_shadow = 0;
    GLuint m_bones = 0;
    int m_boneRows = 0;  // the texture's height
    std::vector<float> m_rows;
    std::vector<Model> m_models;
};

}  // namespace engine::render
