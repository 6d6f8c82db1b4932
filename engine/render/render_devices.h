#pragma once
// The render devices a window can draw with, by name (the command line's --renderer): each
// names the GL context its window must be opened with and makes the device once that
// context is current. gl33 is the desktop's default, gles3 Android's.
//
//   const RenderDeviceKind* kind = FindRenderDeviceKind("gles3");
//   settings.context = kind->context;              // then open the window
//   auto device = kind->create(&error);            // null with error when the GL cannot

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/gl_context.h"
#include "engine/render/render_device.h"

namespace engine::render {

struct RenderDeviceKind {
    std::string_view name;
    platform::GlContextVersion context;
    // Needs a current context of that kind; null with *error saying why otherwise.
    std::unique_ptr<RenderDevice> (*create)(std::string* error) = nullptr;
};

// gl33 (desktop OpenGL 3.3 core), gles3 (OpenGL ES 3.0, as on phones).
std::span<const RenderDeviceKind> RenderDeviceKinds();
const RenderDeviceKind& DefaultRenderDeviceKind();
// Null for a name no device has.
const RenderDeviceKind* FindRenderDeviceKind(std::string_view name);
// "gl33, gles3": for messages that list the choices.
std::string RenderDeviceNames();

}  // namespace engine::render
