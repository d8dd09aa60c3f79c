// A hidden window with a current GLX context for tests.
#include "engine/support/gl_context.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "win/x_display.h"

namespace tess::test {

// Fields stay zero or null until created, and the destructor frees only those that are set.
struct GlContext::Impl {
    Display* display = nullptr;
    Window window = 0;
    Colormap colormap = 0;
    GLXContext context = nullptr;
};

// Each failure returns early and leaves the later fields unset, so ok() reports false and the
// destructor skips them.
GlContext::GlContext() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.display = open_display_retrying();
    if (!s.display) return;
    // The attribute list is None-terminated and asks for a double-buffered RGBA visual with at
    // least 16 depth bits and 8 bits per colour.
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, 16, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8, None};
    XVisualInfo* visual = glXChooseVisual(s.display, DefaultScreen(s.display), attributes);
    if (!visual) return;
    const Window root = RootWindow(s.display, visual->screen);
    s.colormap = XCreateColormap(s.display, root, visual->visual, AllocNone);
    XSetWindowAttributes window_attributes{};
    window_attributes.colormap = s.colormap;
    // The 64×64 window is never mapped, so it stays hidden; it exists only to make the context
    // current.
    s.window = XCreateWindow(s.display, root, 0, 0, 64, 64, 0, visual->depth, InputOutput, visual->visual,
                             CWColormap, &window_attributes);
    // True requests direct rendering.
    s.context = glXCreateContext(s.display, visual, nullptr, True);
    XFree(visual);
    // GLEW loads its entry points from the current context, so glewInit must come after
    // glXMakeCurrent.
    if (!s.context || !glXMakeCurrent(s.display, s.window, s.context)) return;
    glewExperimental = GL_TRUE;
    glewInit();
}

GlContext::~GlContext() {
    Impl& s = *impl_;
    if (!s.display) return;
    if (s.context) {
        // The context is released from this thread before it is destroyed.
        glXMakeCurrent(s.display, None, nullptr);
        glXDestroyContext(s.display, s.context);
    }
    if (s.window) XDestroyWindow(s.display, s.window);
    if (s.colormap) XFreeColormap(s.display, s.colormap);
    XCloseDisplay(s.display);
}

// This is true only while this object's context is still the one current on the calling thread.
bool GlContext::ok() const { return impl_->context && glXGetCurrentContext() == impl_->context; }

}  // namespace tess::test
