// A real OpenGL context for tests that upload textures or compile display lists without starting
// the engine's window subsystem: a hidden window on its own X connection with a GLX context that is
// current on the creating thread for the object's life.
#pragma once

#include <memory>

namespace tess::test {

class GlContext {
public:
    GlContext();
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const;  // false when there is no X server or no usable visual

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tess::test
