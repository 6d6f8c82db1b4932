#pragma once
// The multisampled store a frame is drawn into when its quality asks for multisampling
// (render buffers: the colour and the depth), and its way to the window. Only the GL device
// includes this; it needs the device's context current.

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::render {

class GlMsaaTarget {
public:
    GlMsaaTarget() = default;
    ~GlMsaaTarget() { Drop(); }
    GlMsaaTarget(const GlMsaaTarget&) = delete;
    GlMsaaTarget& operator=(const GlMsaaTarget&) = delete;

    // Keeps the stores for this size and sample count, making them anew when either changed
    // (each store made counts in *storesMade); samples 0 drops them. With resolveFirst the frame
    // is resolved into a single-sampled store of its own format before the window gets it.
    // False, with nothing kept, when the driver cannot multisample such a store.
    bool Ensure(glm::ivec2 size, int samples, bool resolveFirst, std::uint64_t* storesMade);
    // What the scene is drawn into: 0 (the window's own) without multisampling.
    GLuint framebuffer() const { return m_fbo; }
    // Resolves the frame into the window's framebuffer (0); it is left bound.
    void Present() const;
    void Drop();

private:
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
    GLuint m_resolveFbo = 0, m_resolveColour = 0;  // with resolveFirst
    glm::ivec2 m_size{0};
    int m_samples = 0;
    bool m_resolveFirst = false;
};

}  // namespace engine::render
