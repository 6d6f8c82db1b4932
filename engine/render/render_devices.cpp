#include "engine/render/render_devices.h"

#include <algorithm>
#include <array>

#include "engine/render/gl_dialect_local.h"

namespace engine::render {
namespace {

const std::array<RenderDeviceKind, 2> kKinds{{
    {"gl33", kDesktopGl33.context,
     [](std::string* error) { return CreateGlDevice(kDesktopGl33, error); }},
    {"gles3", kGles30.context, [](std::string* error) { return CreateGlDevice(kGles30, error); }},
}};

}  // namespace

std::span<const RenderDeviceKind> RenderDeviceKinds() {
    return kKinds;
}

const RenderDeviceKind& DefaultRenderDeviceKind() {
#if defined(__ANDROID__)
    return kKinds[1];  // a phone has OpenGL ES only
#else
    return kKinds.front();
#endif
}

const RenderDeviceKind* FindRenderDeviceKind(std::string_view name) {
    const auto found =
        std::find_if(kKinds.begin(), kKinds.end(),
                     [&](const RenderDeviceKind& kind) { return kind.name == name; });
    return found == kKinds.end() ? nullptr : &*found;
}

std::string RenderDeviceNames() {
    std::string names;
    for (const RenderDeviceKind& kind : kKinds) {
        names += (names.empty() ? "" : ", ") + std::string(kind.name);
    }
    return names;
}

}  // namespace engine::render
