// Window-subsystem start-up on GLX: configuration choice with multisampling, the capability probe
// and the master context.
#include "win/glx_master.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#include "base/capabilities.h"
#include "base/log.h"
#include "base/static_storage.h"
#include "win/x_display.h"

namespace tess {

namespace {

// The probe tries at most this many sample counts, halving after each refusal: a driver maximum of
// 16 tries 16, 8 and 4; a maximum of 3 tries 3 and then 1, after which the count reaches 0 and the
// loop stops.
constexpr int kMultisampleAttempts = 3;

// An unmapped 1×1 top-level window with the visual of a configuration (X has no zero-size
// windows), destroyed with its holder.
class HiddenWindow {
public:
    // Without a visual for the configuration, the window and the colormap stay 0, so get() returns
    // 0 (which the callers treat as failure) and destroy() has nothing to free.
    HiddenWindow(Display* display, GLXFBConfig config) : display_(display) {
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
        if (!visual) return;
        const Window root = RootWindow(display, visual->screen);
        colormap_ = XCreateColormap(display, root, visual->visual, AllocNone);
        XSetWindowAttributes attributes{};
        attributes.colormap = colormap_;
        attributes.border_pixel = 0;
        window_ = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                CWColormap | CWBorderPixel, &attributes);
        XFree(visual);
    }
    ~HiddenWindow() { destroy(); }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    Window get() const { return window_; }
    // Can be called repeatedly: the handles are zeroed, so a second call frees nothing and returns
    // false. XSync makes the server process the destruction before the call returns.
    bool destroy() {
        const bool had_window = window_ != 0;
        if (window_) XDestroyWindow(display_, window_);
        if (colormap_) XFreeColormap(display_, colormap_);
        window_ = 0;
        colormap_ = 0;
        if (had_window) XSync(display_, False);
        return had_window;
    }

private:
    Display* display_;
    Window window_ = 0;
    Colormap colormap_ = 0;
};

// A GLX context destroyed with its holder (released first when it is current here).
class OwnedContext {
public:
    OwnedContext(Display* display, GLXContext context) : display_(display), context_(context) {}
    ~OwnedContext() { reset(); }
    OwnedContext(const OwnedContext&) = delete;
    OwnedContext& operator=(const OwnedContext&) = delete;

    GLXContext get() const { return context_; }
    void reset() {
        if (!context_) return;
        // The context is released before it is destroyed, so the calling thread is not left with a
        // destroyed context current.
        if (glXGetCurrentContext() == context_) glXMakeCurrent(display_, None, nullptr);
        glXDestroyContext(display_, context_);
        context_ = nullptr;
    }

private:
    Display* display_;
    GLXContext context_;
};

// Members are destroyed in reverse order (context, then window, then connection), so the X objects
// go while their connection is still open. This also holds when a failed start drops its local
// Master.
struct Master {
    std::unique_ptr<EngineDisplay> connection;
    std::unique_ptr<HiddenWindow> window;
    std::unique_ptr<OwnedContext> context;
    MasterGl gl;
    bool started = false;
};

// The master and the mutex that guards start and stop against the readers of master_gl(). Never
// destroyed: the connection and the context are closed by the shutdown, which may run from an exit
// handler, and a static destructor would close them in no particular order with the registry of
// connections.
struct MasterState {
    std::mutex mutex;
    Master master;
};
MasterState& master_state() { return never_destroyed<MasterState>(); }
// Increased under the mutex on every successful start and never reset, so contexts from an earlier
// start carry an older number.
unsigned g_generation = 0;
// Raised by each successful SceneContext::create and lowered by each reset of a non-null context.
std::atomic<int> g_live_scene_contexts{0};

// Gives 0 when the query does not write the value.
int config_attribute(Display* display, GLXFBConfig config, int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
}

// The first of the matching configurations that has exactly 8 bits per channel, preferring the
// screen's default depth; else the first match. `samples` 0 asks for a plain configuration.
GLXFBConfig choose_config(Display* display, int screen, int samples) {
    // 11 attribute pairs always, plus 3 more with multisampling, make 28 ints; with the closing
    // None that is 29, which fits in 32.
    int attributes[32];
    int n = 0;
    auto add = [&](int name, int value) {
        attributes[n++] = name;
        attributes[n++] = value;
    };
    add(GLX_X_RENDERABLE, True);
    add(GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT);
    add(GLX_RENDER_TYPE, GLX_RGBA_BIT);
    add(GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR);
    add(GLX_DOUBLEBUFFER, True);
    add(GLX_RED_SIZE, 8);
    add(GLX_GREEN_SIZE, 8);
    add(GLX_BLUE_SIZE, 8);
    add(GLX_ALPHA_SIZE, 8);
    add(GLX_DEPTH_SIZE, 16);
    add(GLX_STENCIL_SIZE, 0);
    if (samples > 0) {
        add(GLX_CONFIG_CAVEAT, GLX_NONE);  // full acceleration
        add(GLX_SAMPLE_BUFFERS, 1);
        add(GLX_SAMPLES, samples);
    }
    attributes[n] = None;

    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, attributes, &count);
    if (!configs) return nullptr;
    auto exact = [&](GLXFBConfig c) {
        return config_attribute(display, c, GLX_RED_SIZE) == 8 && config_attribute(display, c, GLX_GREEN_SIZE) == 8 &&
               config_attribute(display, c, GLX_BLUE_SIZE) == 8 && config_attribute(display, c, GLX_ALPHA_SIZE) == 8;
    };
    auto default_depth = [&](GLXFBConfig c) {
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, c);
        const bool same = visual && visual->depth == DefaultDepth(display, screen);
        if (visual) XFree(visual);
        return same;
    };
    // Three levels of preference: the first exact match at the default depth, otherwise the first
    // exact match, otherwise the first match; no match at all gives null. The `!found` condition
    // stops each loop at its first hit.
    GLXFBConfig chosen = count > 0 ? configs[0] : nullptr;
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        if (exact(configs[i]) && default_depth(configs[i])) chosen = configs[i], found = true;
    for (int i = 0; i < count && !found; ++i)
        if (exact(configs[i])) chosen = configs[i], found = true;
    XFree(configs);
    return chosen;
}

// The largest sample count among the window configurations the driver offers.
int max_samples(Display* display, int screen) {
    // With no configurations the loop does not run and the result is 0; the array is freed only
    // when one came back.
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
    int best = 0;
    for (int i = 0; i < count; ++i) {
        if (!(config_attribute(display, configs[i], GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT)) continue;
        if (config_attribute(display, configs[i], GLX_SAMPLE_BUFFERS) < 1) continue;
        best = std::max(best, config_attribute(display, configs[i], GLX_SAMPLES));
    }
    if (configs) XFree(configs);
    return best;
}

// Matches only whole names in the space-separated list. A longer name that begins with `name` is
// skipped because the character after the match is neither a space nor the end, and the search
// then continues one character further on. A null list gives false.
bool has_extension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// An empty string instead of null, so the log never receives a null %s.
const char* gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// With the temporary context current: loads the extensions, logs the driver strings, records the
// capabilities and chooses the multisample configuration. Returns the configuration to keep.
GLXFBConfig probe(Display* display, int screen, GLXFBConfig plain) {
    // Set before glewInit, which reads it. glewInit needs the current context that the caller
    // provides.
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) log("Ошибка при вызове glewInit\n");
    const bool opengl_1_4 = GLEW_VERSION_1_4;
    if (!opengl_1_4) log("Open GL 1.4 не поддерживается\n");

    log("GL_VENDOR: %s\n", gl_string(GL_VENDOR));
    log("GL_RENDERER: %s\n", gl_string(GL_RENDERER));
    log("GL_VERSION: %s\n", gl_string(GL_VERSION));

    Capabilities& caps = capabilities();
    // Cleared first, so no value from an earlier start remains; the sample count stays at its
    // default unless a multisample configuration is chosen below.
    caps = Capabilities{};
    caps.opengl_1_4 = opengl_1_4;
    caps.multisample = has_extension(glXQueryExtensionsString(display, screen), "GLX_ARB_multisample");
    log("Поддержка Multisampling: %s\n", caps.multisample ? "присутствует" : "отсутствует");
    GLint texture_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture_size);
    caps.max_texture_size = texture_size;
    log("Максимальный размер текстуры %dx%d\n", texture_size, texture_size);
    // Two values: the width limit, then the height limit.
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    caps.max_viewport_width = viewport[0];
    caps.max_viewport_height = viewport[1];
    log("Максимальный размер вьюпорта %dx%d\n", viewport[0], viewport[1]);

    int major = 0, minor = 0;
    // Multisampling is tried only with GLX 1.3 or later: version 1.4 passes, while 1.2 falls back
    // to the plain configuration.
    const bool chooser = glXQueryVersion(display, &major, &minor) && (major > 1 || minor >= 3);
    if (!caps.multisample || !chooser) {
        log("Сглаживание MSAA не поддерживается аппаратурой\n");
        return plain;
    }
    int samples = max_samples(display, screen);
    for (int attempt = 0; attempt < kMultisampleAttempts && samples > 0; ++attempt, samples /= 2) {
        if (GLXFBConfig config = choose_config(display, screen, samples)) {
            caps.samples = samples;
            log("Выбран режим сглаживания: %d samples\n", samples);
            return config;
        }
    }
    return plain;
}

}  // namespace

// Does nothing once started. Everything is built in the local `m`; each failure returns early, and
// the destructor of `m` frees what was built. Only a complete start is moved into the shared
// state.
void start_window_subsystem() {
    std::lock_guard guard(master_state().mutex);
    if (master_state().master.started) return;
    Master m;
    log("Регистрация оконного класса\n");
    m.connection = std::make_unique<EngineDisplay>();
    Display* display = m.connection->get();
    if (!display) {
        log("Невозможно установить формат пикселей %d\n", 0);
        return;
    }
    const int screen = DefaultScreen(display);
    GLXFBConfig config = choose_config(display, screen, 0);
    if (!config) {
        log("Невозможно установить формат пикселей %d\n", 0);
        return;
    }
    {
        // This window and context exist only so that a context is current during the probe. Both
        // go at the end of the block, the context first.
        HiddenWindow temporary_window(display, config);
        OwnedContext temporary(display, glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True));
        if (!temporary_window.get() || !temporary.get() ||
            !glXMakeCurrent(display, temporary_window.get(), temporary.get())) {
            log("Невозможно установить формат пикселей %d\n", config_attribute(display, config, GLX_FBCONFIG_ID));
            return;
        }
        // May swap the plain configuration for a multisample one, which the master window and
        // context below then use.
        config = probe(display, screen, config);
    }

    m.window = std::make_unique<HiddenWindow>(display, config);
    m.context = std::make_unique<OwnedContext>(
        display, glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True));
    // On success this context stays current on the calling thread.
    if (!m.window->get() || !m.context->get() || !glXMakeCurrent(display, m.window->get(), m.context->get())) {
        log("Невозможно установить формат пикселей %d\n", config_attribute(display, config, GLX_FBCONFIG_ID));
        return;
    }
    m.gl.display = display;
    m.gl.config = config;
    m.gl.context = m.context->get();
    m.gl.config_id = config_attribute(display, config, GLX_FBCONFIG_ID);
    m.gl.visual_id = static_cast<unsigned long>(config_attribute(display, config, GLX_VISUAL_ID));
    m.gl.generation = ++g_generation;
    m.started = true;
    // The previous master in the state is never started here, so the assignment replaces an empty
    // one.
    master_state().master = std::move(m);
    log("Оконная подсистема инициализирована\n\n");
}

// Order matters: the context is released and destroyed first, then the window, then the
// connection. The state is then reset to an empty Master, so `started` becomes false and
// master_gl() returns null.
bool stop_window_subsystem() {
    std::lock_guard guard(master_state().mutex);
    if (!master_state().master.started) return false;
    master_state().master.context.reset();
    const bool destroyed = master_state().master.window->destroy();
    master_state().master.window.reset();
    master_state().master.connection.reset();
    master_state().master = Master{};
    return destroyed;
}

bool window_subsystem_started() {
    std::lock_guard guard(master_state().mutex);
    return master_state().master.started;
}

const MasterGl* master_gl() {
    std::lock_guard guard(master_state().mutex);
    return master_state().master.started ? &master_state().master.gl : nullptr;
}

// reset() locks the same non-recursive mutex, so it runs before the lock is taken here. Sharing
// lists with the master is tried first; if that fails, an unshared context is made, and `shared`
// reports which of the two happened.
bool SceneContext::create(bool& shared) {
    reset();
    shared = false;
    std::lock_guard guard(master_state().mutex);
    if (!master_state().master.started) return false;
    const MasterGl& gl = master_state().master.gl;
    context_ = glXCreateNewContext(gl.display, gl.config, GLX_RGBA_TYPE, gl.context, True);
    shared = context_ != nullptr;
    if (!context_) context_ = glXCreateNewContext(gl.display, gl.config, GLX_RGBA_TYPE, nullptr, True);
    if (!context_) return false;
    generation_ = gl.generation;
    ++g_live_scene_contexts;
    return true;
}

// The handle is always dropped and the count lowered. The context is destroyed only when it
// belongs to the current start; otherwise its connection is already closed.
void SceneContext::reset() {
    if (!context_) return;
    std::lock_guard guard(master_state().mutex);
    // A context of an earlier start went with its connection.
    if (master_state().master.started && master_state().master.gl.generation == generation_) {
        if (glXGetCurrentContext() == context_) glXMakeCurrent(master_state().master.gl.display, None, nullptr);
        glXDestroyContext(master_state().master.gl.display, context_);
    }
    context_ = nullptr;
    --g_live_scene_contexts;
}

// Read without the mutex; the counter is atomic.
int live_scene_contexts() { return g_live_scene_contexts.load(); }

// glFinish is called only when this thread has a current context.
void finish_rendering() {
    if (glXGetCurrentContext()) glFinish();
}

}  // namespace tess
