/*
 * Sets up a framebuffer object with RGBA8 colour and depth-stencil renderbuffers, and keeps it
 * bound for drawing while the object lives. When multisampling is requested and available, a
 * second single-sampled buffer receives the resolved samples. read() blits into that buffer, reads
 * RGBA bytes and rebinds the drawing buffer. The destructor binds framebuffer 0 and deletes both
 * buffers.
 */
#include "win/tile_framebuffer.h"

#include <algorithm>

namespace tess {

// Both storages share one sample count; 0 requests ordinary storage. The framebuffer stays bound
// on return, so the status check and later drawing target it.
bool TILE_FRAMEBUFFER::Buffer::create(int width, int height, int samples) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Names are zeroed, so a second call deletes nothing.
void TILE_FRAMEBUFFER::Buffer::destroy() {
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    framebuffer = colour = depth = 0;
}

TILE_FRAMEBUFFER::TILE_FRAMEBUFFER(int width, int height, int samples) : width_(width), height_(height) {
    if (!(GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object) || width <= 0 || height <= 0) return;
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // Example: a request for 8 samples with GL_MAX_SAMPLES 4 uses 4. A request for 1 gives 0,
    // which means single-sampled.
    const int used = samples > 1 ? std::min(samples, static_cast<int>(max_samples)) : 0;
    multisampled_ = used > 1;
    complete_ = draw_.create(width, height, multisampled_ ? used : 0);
    if (complete_ && multisampled_) {
        complete_ = resolve_.create(width, height, 0);
        // Creating resolve_ bound it, so draw_ is rebound for drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, draw_.framebuffer);
    }
    if (!complete_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        resolve_.destroy();
        draw_.destroy();
    }
}

TILE_FRAMEBUFFER::~TILE_FRAMEBUFFER() {
    if (!complete_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    resolve_.destroy();
    draw_.destroy();
}

// pixels must hold width*height*4 bytes. Rows are multiples of four bytes, so the default pack
// alignment adds no padding.
void TILE_FRAMEBUFFER::read(uint8_t* pixels) {
    if (multisampled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, draw_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.framebuffer);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_.framebuffer);
    }
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The blit left separate read and draw bindings; this restores draw_ on both.
    if (multisampled_) glBindFramebuffer(GL_FRAMEBUFFER, draw_.framebuffer);
}

}  // namespace tess
