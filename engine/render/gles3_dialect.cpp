// OpenGL ES 3.0, as phones offer it. GLSL ES gives fragment shaders no default precision for
// floats, and none for shadow and array samplers in either stage; the game's lighting, fog
// and bone matrices want full precision everywhere, as on the desktop.

#include "engine/render/gl_dialect_local.h"

namespace engine::render {

const GlDialect kGles30{
    .context = {.embedded = true, .major = 3, .minor = 0},
    .shaderHeader =
        "#version 300 es\n"
        "precision highp float;\n"
        "precision highp int;\n"
        "precision highp sampler2D;\n"
        "precision highp sampler2DArray;\n"
        "precision highp sampler2DShadow;\n",
    .resolveBeforeWindow = true,
};

}  // namespace engine::render
