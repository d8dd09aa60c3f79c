// The engine's start-up sequence, run while the main window is created: the hand cursor, the
// project, the notification target, one scene per editor page and its camera (scroll bars hidden).
#pragma once

#include "core/EngineHandles.h"

#include <QString>

#include <array>

class EngineBinding;
class ScenePanel;

class EngineStartup final {
public:
    // How long a scene's thread may take to set up its window before start-up gives up.
    static constexpr int kSceneTimeoutMs = 10000;

    // Fills handles; returns the message for the user when a scene did not start, else empty.
    static QString run(const EngineBinding& engine, unsigned long mainWindow, unsigned long handCursor,
                       const std::array<ScenePanel*, kEditorPageCount>& panels, EngineHandles& handles);

    // Waits at most kSceneTimeoutMs for the scene's thread to set up its window.
    static bool waitUntilInitialized(const EngineBinding& engine, tess_scene scene);
};
