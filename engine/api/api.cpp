// The exported C interface. Every entry point checks its handles, takes the locks it needs and
// never lets an exception escape.
#define TESSARINE_BUILDING 1
#include "tessarine.h"

#include <string>

#include "api/api_support.h"
#include "api/workspace.h"
#include "base/bounds.h"
#include "base/defaults.h"
#include "base/log.h"
#include "base/text.h"
#include "document/project.h"

using namespace tess;


extern "C" {

// Runs initialize() inside guarded, with 0 as the fallback. In a build with TESSARINE_OPEN_LOG it
// then opens the log file named by the core::log_path workspace value, but only if a workspace
// exists and has that value; the result of initialize() is returned either way.
int workspace_initialize(void) {
    return guarded("workspace_initialize", 0, [] {
        const int result = initialize();
#ifdef TESSARINE_OPEN_LOG
        std::string path;
        if (workspace() && workspace()->get_value("core::log_path", path)) open_log_file(path);
#endif
        return result;
    });
}

// Returns what shutdown() returns, or the fallback 0 from guarded.
int workspace_uninitialize(void) { return guarded("workspace_uninitialize", 0, [] { return shutdown(); }); }

// Gives the null handle 0 when there is no workspace.
tess_project workspace_create_project(void) {
    return guarded("workspace_create_project", tess_project{0}, [] {
        WORKSPACE* ws = workspace();
        return ws ? to_handle(ws->create_project()) : tess_project{0};
    });
}

// For a known name it returns 1 and copies the value into buffer through copy_to_wide, with
// buffer_chars as the buffer's size. With no workspace, or a name the workspace does not know, it
// logs the name, returns 0 and leaves buffer untouched.
int workspace_get_value(const tess_char* name, tess_char* buffer, int buffer_chars) {
    return guarded("workspace_get_value", 0, [&] {
        const std::string key = from_wide(name);
        std::string value;
        WORKSPACE* ws = workspace();
        if (!ws || !ws->get_value(key, value)) {
            log("workspace_get_value(%s) FAILED -> неверное имя параметра!\n", key.c_str());
            return 0;
        }
        log("workspace_get_value(%s) => %s\n", key.c_str(), value.c_str());
        copy_to_wide(value, buffer, buffer_chars);
        return 1;
    });
}

// Returns 1 only when a workspace exists and reports the feature, so before initialisation every
// feature reads as 0.
int workspace_is_feature_supported(const tess_char* name) {
    return guarded("workspace_is_feature_supported", 0, [&] {
        WORKSPACE* ws = workspace();
        return ws && ws->is_feature_supported(from_wide(name)) ? 1 : 0;
    });
}

// known_project gives null for a handle the workspace does not own, and such a handle is ignored.
void project_set_notification_target(tess_project project, unsigned long window, uint32_t message) {
    guarded_void("project_set_notification_target", [&] {
        if (PROJECT* p = known_project(project)) p->set_notification_target(window, message);
    });
}

// Outside the workspace's lifetime the defaults are left alone: initialisation resets them anyway.
void settings_set_depth(double depth) {
    guarded_void("settings_set_depth", [&] {
        if (!workspace()) return;
        // A depth that bounds::is_length rejects is logged and refused, and the stored default
        // stays as it was.
        if (!bounds::is_length(depth))
            return bounds::refuse("settings_set_depth", "недопустимая глубина %g", depth);
        defaults().depth = depth;
    });
}
// These getters skip the workspace check and the guarded wrapper, and return whatever defaults()
// currently holds.
double settings_get_depth(void) { return defaults().depth; }
double settings_get_thickness_default(void) { return defaults().thickness; }

}  // extern "C"
