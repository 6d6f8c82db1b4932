#pragma once
// The kind of GL context a window is opened with: desktop OpenGL in its core profile, or
// OpenGL ES (what phones have). A render device names the one it needs; the window asks the
// system for it and refuses to open when the system has none.

#include <string>

namespace engine::platform {

struct GlContextVersion {
    bool embedded = false;  // OpenGL ES rather than desktop OpenGL
    int major = 3;
    int minor = 3;

    // "OpenGL 3.3" or "OpenGL ES 3.0", as messages name it.
    std::string Describe() const {
        return std::string(embedded ? "OpenGL ES " : "OpenGL ") + std::to_string(major) + "." +
               std::to_string(minor);
    }
};

}  // namespace engine::platform
