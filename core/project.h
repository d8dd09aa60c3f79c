// The engine's document: the wardrobe being designed with its undo history, the textures it uses,
// and the host window that is told about every change.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/texture.h"
#include "core/traced_lock.h"

namespace tess {

class WORKSPACE;

class PROJECT {
public:
    explicit PROJECT(WORKSPACE& workspace);
    ~PROJECT();
    PROJECT(const PROJECT&) = delete;
    PROJECT& operator=(const PROJECT&) = delete;

    // Sends `code` to the host window unless there is none or notifications are suppressed.
    void notify(int code);
    void set_notification_target(unsigned long window, uint32_t message);

    WORKSPACE& workspace;
    TracedLock lock;
    int snapshots_enabled = 1;
    int notify_suppressed = 0;
    unsigned long notify_window = 0;  // X11 window id; 0 for none
    uint32_t notify_message = 0;
    TEXTURE_REGISTRY textures;  // every texture loaded for this project, by path
    // One record per successful project_load_texture; their addresses are the host's texture
    // handles, so records are never removed while the project lives.
    std::vector<std::unique_ptr<TEXTURE_BINDING>> bindings;
};

}  // namespace tess
