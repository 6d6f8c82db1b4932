#pragma once
// The two GL dialects the GL device speaks: desktop OpenGL 3.3 core and OpenGL ES 3.0. The
// device, its calls and its shader sources are the same for both (it uses only what ES 3.0
// has); a dialect gives the line the sources are compiled under and what the window's
// framebuffer can take. Only the GL device's own files include this.

#include <memory>
#include <string>

#include "engine/platform/gl_context.h"
#include "engine/render/render_device.h"

namespace engine::render {

struct GlDialect {
    platform::GlContextVersion context;  // the least the device needs
    // Put before every shader source: the version line and, for ES, the default precisions.
    const char* shaderHeader = "";
    // A multisampled frame is resolved into a store of its own format before it is copied to
    // the window: ES blits a multisampled store only into one of the same format, and a
    // phone's window is often RGB or 16-bit.
    bool resolveBeforeWindow = false;
};

extern const GlDialect kDesktopGl33;  // gl_device.cpp
extern const GlDialect kGles30;       // gles3_dialect.cpp

// Needs a context of the dialect's kind current on this thread; null with *error otherwise.
std::unique_ptr<RenderDevice> CreateGlDevice(const GlDialect& dialect, std::string* error);

}  // namespace engine::render
