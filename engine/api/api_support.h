// What every exported entry point shares: handle conversions and the guard that keeps exceptions
// from crossing the C interface.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "api/workspace.h"
#include "base/log.h"

namespace tess {

// Handles carry an engine object's address; 0 is none.
template <typename T>
T* from_handle(int64_t handle) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(handle));
}
template <typename T>
int64_t to_handle(T* object) {
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(object));
}

// The project behind a handle when the workspace owns it; null for 0, a foreign or stale handle,
// and any handle before initialisation or after shutdown.
inline PROJECT* known_project(int64_t handle) {
    WORKSPACE* ws = workspace();
    PROJECT* project = from_handle<PROJECT>(handle);
    return ws && project && ws->owns_project(project) ? project : nullptr;
}

class SCENEVIEW;
class WINDOW;
struct TEXTURE_BINDING;

// The texture binding behind a handle that a project of the workspace gave out; null for 0, a
// handle no project gave out and any handle outside the workspace's lifetime. The handle is only
// compared, never followed, until it is found. project_texture: the same among one project's.
const TEXTURE_BINDING* known_texture(int64_t handle);
const TEXTURE_BINDING* project_texture(const PROJECT& project, int64_t handle);

// The scene behind a handle, kept alive for the duration of the call; null for 0, a scene the
// workspace does not know (its window thread has ended) and any handle outside the workspace's
// lifetime. known_sceneview: the same, null too when the window is not a scene view.
std::shared_ptr<WINDOW> known_scene(int64_t handle);
std::shared_ptr<SCENEVIEW> known_sceneview(int64_t handle);

// Runs an entry point's body; an escaping exception becomes a log line and the fallback result.
template <typename Result, typename Body>
Result guarded(const char* export_name, Result fallback, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        log("%s FAILED -> %s\n", export_name, error.what());
    } catch (...) {
        log("%s FAILED\n", export_name);
    }
    return fallback;
}

template <typename Body>
void guarded_void(const char* export_name, Body&& body) {
    guarded(export_name, 0, [&] {
        body();
        return 0;
    });
}

}  // namespace tess
