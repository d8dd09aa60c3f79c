/*
 * Renders the project into an image through an engine scene whose parent is a native Qt window
 * that is never shown, and builds the carcass dimensions text for a quote. take sizes that window
 * to half the picture in each direction, lets the X server create it, starts a scene in it, loads
 * the project with doors shown and dimensions hidden, shoots it, and destroys the scene whether or
 * not the shot succeeded. dimensions reads the carcass size and widens it to the span of all the
 * parts.
 */
#include "estimate/QuotePicture.h"

#include "core/EngineBinding.h"
#include "estimate/EstimatePrint.h"
#include "picture/SceneShot.h"
#include "platform/Xcb.h"
#include "widgets/EngineStartup.h"

#include <QWidget>

#include <algorithm>

QImage QuotePicture::take(const EngineBinding& engine, tess_project project, QWidget* progressParent) {
    // The camera fits the wardrobe to its window's proportions, which are the picture's.
    QWidget panel;
    panel.setAttribute(Qt::WA_NativeWindow);
    // Half of 1600×1200 is 800×600, the same 4:3 ratio, so the camera's fit matches the picture
    // that SceneShot then takes at full size.
    panel.resize(kWidth / 2, kHeight / 2);
    // Asking for winId creates the native window; its X id becomes the scene's parent.
    const unsigned long parent = panel.winId();
    // The engine uses the window id on the X server, so the window must exist there before the
    // scene is created.
    Xcb::sync();
    const tess_scene scene = engine->workspace_create_scene(parent);
    // No scene means a null image, and there is nothing to destroy.
    if (scene == 0) return {};
    QImage picture;
    // If the scene never finishes starting, picture stays null, but the scene is still destroyed
    // below.
    if (EngineStartup::waitUntilInitialized(engine, scene)) {
        engine->scene_set_project(scene, project);
        engine->scene_set_viewmode(scene, 3);
        engine->scene_show_doors(scene, 1);
        engine->scene_set_dim_visible(scene, 0);
        engine->scene_camera_reset(scene);
        picture = SceneShot::take(engine, scene, QSize(kWidth, kHeight), progressParent);
    }
    // This runs before panel leaves scope, so the scene goes before its parent window does.
    engine->scene_destroy(scene);
    return picture;
}

QString QuotePicture::dimensions(const EngineBinding& engine, tess_project project) {
    double width = 0, height = 0, depth = 0, thickness = 0;
    engine->wardrobe_get_size(project, &width, &height, &depth, &thickness);
    // The side sections widen the carcass: the width is that of all the parts.
    double left = 0, right = 0;
    bool any = false;
    const int count = engine->wardrobe_get_parts_count(project);
    for (int i = 0; i < count; ++i) {
        // Parts that the engine does not return are skipped and do not count toward the span.
        tess_part part{};
        if (!engine->wardrobe_get_part(project, i, &part)) continue;
        // The first readable part sets both ends. For example, a side section at x −300 with width
        // 300 and the carcass part at x 0 with width 1200 give left −300, right 1200 and a span of
        // 1500.
        left = any ? std::min(left, part.x) : part.x;
        right = any ? std::max(right, part.x + part.width) : part.x + part.width;
        any = true;
    }
    // With no readable parts the carcass width stands; max keeps the result from ever being
    // narrower than the carcass.
    if (any) width = std::max(width, right - left);
    return EstimatePrint::dimensionsText(width, height, depth);
}
