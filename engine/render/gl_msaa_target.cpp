#include <initializer_list>

#include "engine/render/gl_msaa_target_local.h"

namespace engine::render {
namespace {

GLuint ColourStore(glm::ivec2 size, int samples) {
    GLuint store = 0;
    glGenRenderbuffers(1, &store);
    glBindRenderbuffer(GL_RENDERBUFFER, store);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    return store;
}

bool Complete(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Blit(GLuint from, GLuint to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

bool GlMsaaTarget::Ensure(glm::ivec2 size, int samples, bool resolveFirst,
                          std::uint64_t* storesMade) {
    if (samples == 0) {
        Drop();
        return true;
    }
    if (m_fbo != 0 && m_size == size && m_samples == samples && m_resolveFirst == resolveFirst) {
        return true;
    }
    Drop();
    m_colour = ColourStore(size, samples);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    *storesMade += 2;
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    bool complete = Complete(m_fbo);
    if (complete && resolveFirst) {
        m_resolveColour = ColourStore(size, 0);
        ++*storesMade;
        glGenFramebuffers(1, &m_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_resolveColour);
        complete = Complete(m_resolveFbo);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Drop();
        return false;
    }
    m_size = size;
    m_samples = samples;
    m_resolveFirst = resolveFirst;
    return true;
}

void GlMsaaTarget::Present() const {
    if (m_fbo == 0) {
        return;
    }
    if (m_resolveFbo != 0) {
        Blit(m_fbo, m_resolveFbo, m_size);
        Blit(m_resolveFbo, 0, m_size);
    } else {
        Blit(m_fbo, 0, m_size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMsaaTarget::Drop() {
    for (GLuint* fbo : {&m_fbo, &m_resolveFbo}) {
        if (*fbo != 0) {
            glDeleteFramebuffers(1, fbo);
        }
        *fbo = 0;
    }
    for (GLuint* store : {&m_colour, &m_depth, &m_resolveColour}) {
        if (*store != 0) {
            glDeleteRenderbuffers(1, store);
        }
        *store = 0;
    }
    m_size = glm::ivec2(0);
    m_samples = 0;
}

}  // namespace engine::render
