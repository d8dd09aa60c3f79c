// The engine's start-up sequence.
#include "widgets/EngineStartup.h"

#include "core/EngineBinding.h"
#include "platform/EngineNotificationFilter.h"
#include "widgets/ScenePanel.h"
#include "platform/Xcb.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QCoreApplication>

namespace {
constexpr int kPollMs = 5;  // fine enough not to delay the start by most of a poll per scene
// Doors are shown on the carcass and doors pages, hidden on the interior page.
constexpr std::array<int, kEditorPageCount> kShowDoors{1, 0, 1};
}  // namespace

bool EngineStartup::waitUntilInitialized(const EngineBinding& engine, tess_scene scene) {
    QDeadlineTimer deadline(kSceneTimeoutMs);
    while (!engine->scene_is_initialized(scene)) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

QString EngineStartup::run(const EngineBinding& engine, unsigned long mainWindow, unsigned long handCursor,
                           const std::array<ScenePanel*, kEditorPageCount>& panels, EngineHandles& handles) {
    engine->workspace_set_cursor_handpoint(handCursor);
    handles.project = engine->workspace_create_project();
    engine->project_set_notification_target(handles.project, mainWindow, EngineNotificationFilter::kMessage);

    std::array<unsigned long, kEditorPageCount> parents{};
    for (int page = 0; page < kEditorPageCount; ++page) parents[page] = panels[page]->nativeWindow();
    // The scene threads create their windows inside the panels on their own connections.
    Xcb::sync();

    for (int page = 0; page < kEditorPageCount; ++page) {
        const tess_scene scene = engine->workspace_create_scene(parents[page]);
        if (scene == 0 || !waitUntilInitialized(engine, scene)) {
            return QCoreApplication::translate("EngineStartup", "Не удалось запустить трёхмерный вид страницы «%1» за %2 с.\n"
                                  "Приложение будет закрыто.")
                .arg(panels[page]->accessibleName())
                .arg(kSceneTimeoutMs / 1000);
        }
        handles.scenes[page] = scene;
        engine->scene_set_project(scene, handles.project);
        engine->scene_show_doors(scene, kShowDoors[page]);
        panels[page]->setScene(scene);
    }
    for (tess_scene scene : handles.scenes) engine->scene_camera_reset(scene);
    // No scroll bars: the middle button pans, Home and the view buttons bring the wardrobe back.
    return {};
}
