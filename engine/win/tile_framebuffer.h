// An off-screen frame buffer for snapshot tiles, bound while it lives. The window's own buffers
// keep no pixels where another window covers the scene (the pixel ownership test), so tiles read
// from them show holes wherever a dialog lies over it.
#pragma once

#include <GL/glew.h>

#include <cstdint>

namespace tess {

class TILE_FRAMEBUFFER {
public:
    // width × height pixels with `samples` samples each (0 or 1: one); needs OpenGL 3.0 or
    // ARB_framebuffer_object, else it stays incomplete and the window's buffers stay bound.
    TILE_FRAMEBUFFER(int width, int height, int samples);
    ~TILE_FRAMEBUFFER();  // binds the window's buffers again
    TILE_FRAMEBUFFER(const TILE_FRAMEBUFFER&) = delete;
    TILE_FRAMEBUFFER& operator=(const TILE_FRAMEBUFFER&) = delete;

    bool complete() const { return complete_; }
    // The width × height pixels drawn, RGBA, bottom row first (samples resolved first).
    void read(uint8_t* pixels);

private:
    // One frame buffer with its colour and depth storage.
    struct Buffer {
        GLuint framebuffer = 0, colour = 0, depth = 0;
        bool create(int width, int height, int samples);
        void destroy();
    };

    int width_ = 0, height_ = 0;
    Buffer draw_;
    Buffer resolve_;  // single-sampled copy of a multisampled draw_, read from
    bool multisampled_ = false;
    bool complete_ = false;
};

}  // namespace tess
