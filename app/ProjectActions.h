// The project commands of the main window and the choice of the scene that renders.
#pragma once

#include "tessarine.h"

#include <QObject>
#include <QString>

class MainWindow;

class ProjectActions final : public QObject {
    Q_OBJECT
public:
    explicit ProjectActions(MainWindow& mainWindow);

    bool isModified() const { return isModified_; }
    void setModified(bool modified) { isModified_ = modified; }
    // The current project file (absolute); empty for a project never saved.
    const QString& projectName() const { return projectName_; }

    // Loads fileName into the engine's project; false when it is empty or does not exist.
    bool openProject(const QString& fileName);

    // Makes scene the one that renders (ScenePanel::kNoScene: none); every other scene stops.
    void activateScene(tess_scene scene);

private:
    void onProjectLoaded();

    MainWindow& mainWindow_;
    bool isModified_ = false;
    QString projectName_;
};
