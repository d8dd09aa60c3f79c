// Project commands.
#include "ProjectActions.h"

#include "EngineBinding.h"
#include "MainWindow.h"

#include <QFileInfo>
#include <QGuiApplication>

ProjectActions::ProjectActions(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

// A missing path, a folder or an empty name returns false before the engine is touched, so the
// current project and its name stay as they were.
bool ProjectActions::openProject(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // The wait cursor is pushed before the engine load and popped only after the pages are
    // refreshed, so it covers both steps; this pop matches exactly the one push made here.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    mainWindow_.engine()->project_load_wardrobe(mainWindow_.handles().project, EngineBinding::utf16(path));
    onProjectLoaded();
    mainWindow_.updateComponents();
    QGuiApplication::restoreOverrideCursor();
    // After a load the project counts as unmodified, and projectName() returns the absolute path.
    isModified_ = false;
    projectName_ = path;
    return true;
}

void ProjectActions::onProjectLoaded() {
    const EngineHandles& handles = mainWindow_.handles();
    mainWindow_.refreshPagesAfterUndo();
    // Each scene's camera is reset, then only the base page's scene is left rendering and that
    // page is shown.
    for (tess_scene scene : handles.scenes) mainWindow_.engine()->scene_camera_reset(scene);
    activateScene(handles.scene(PageIndex::Base));
    mainWindow_.showPage(PageIndex::Base);
}

void ProjectActions::activateScene(tess_scene scene) {
    EngineHandles& handles = mainWindow_.handles();
    handles.activeScene = scene;
    // kNoScene is not enabled, but the loop below still turns off every scene in the list, so
    // nothing renders.
    if (scene != ScenePanel::kNoScene) mainWindow_.engine()->scene_output_enable(scene, 1);
    for (tess_scene other : handles.scenes) {
        if (other != scene) mainWindow_.engine()->scene_output_enable(other, 0);
    }
}
