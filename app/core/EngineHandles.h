// The engine objects the application holds for its whole run: one project, the scenes of the three
// editor pages and the page whose scene is active. The engine owns them all; they end with
// workspace_uninitialize.
#pragma once

#include "tessarine.h"

#include <array>

// A scene handle that names no scene.
inline constexpr tess_scene kNoScene = -1;

// The editor pages, in tab order; each has one scene.
enum class PageIndex { Base = 0, Interior = 1, Doors = 2 };
inline constexpr int kEditorPageCount = 3;

struct EngineHandles {
    tess_project project = 0;
    std::array<tess_scene, kEditorPageCount> scenes{kNoScene, kNoScene,
                                                    kNoScene};
    tess_scene activeScene = kNoScene;  // the scene of the page shown
    // The materials chosen on the pages; 0: no texture.
    tess_texture bodyTexture = 0;
    tess_texture backTexture = 0;
    tess_texture doorTexture = 0;

    tess_scene scene(PageIndex page) const { return scenes[static_cast<int>(page)]; }
};
