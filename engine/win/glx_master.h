// The window subsystem's start-up on GLX: the frame-buffer configuration every engine window uses,
// the hidden master window whose context stays current on the host thread for the engine's life,
// the capability probe, and the contexts of scene windows, which share lists with the master.
#pragma once

// Xlib and GLX handle types, declared here so that this header pulls in no X macros.
typedef struct _XDisplay Display;
typedef struct __GLXcontextRec* GLXContext;
typedef struct __GLXFBConfigRec* GLXFBConfig;

namespace tess {

// Runs the start-up once on the calling (host) thread and logs every step. Without an X server
// or a usable configuration the subsystem stays down and scene windows fail to start.
void start_window_subsystem();
// Releases the master context, window and connection; true when the hidden window was destroyed.
// Every scene context must be gone before.
bool stop_window_subsystem();
bool window_subsystem_started();

// What scene windows need from the master, valid between start and stop.
struct MasterGl {
    Display* display = nullptr;  // the host thread's engine connection, shared by every engine context
    GLXFBConfig config = nullptr;
    GLXContext context = nullptr;
    int config_id = 0;              // GLX_FBCONFIG_ID of the chosen configuration
    unsigned long visual_id = 0;    // its X visual
    unsigned generation = 0;        // changes with every start, so stale contexts are recognised
};
// Null while the subsystem is down.
const MasterGl* master_gl();

// A scene's OpenGL context, created on the host thread with the master's configuration and the
// master as share list, made current on the scene's thread. Destroyed with its holder unless the
// subsystem was restarted in between.
class SceneContext {
public:
    SceneContext() = default;
    ~SceneContext() { reset(); }
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Creates the context; `shared` tells whether list sharing with the master worked.
    bool create(bool& shared);
    void reset();
    GLXContext get() const { return context_; }
    explicit operator bool() const { return context_ != nullptr; }

private:
    GLXContext context_ = nullptr;
    unsigned generation_ = 0;
};

// Number of scene contexts alive in the process (leak checks).
int live_scene_contexts();

// Waits until the calling thread's current context finished its commands; nothing without one.
void finish_rendering();

}  // namespace tess
