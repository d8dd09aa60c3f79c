// The project commands of the main window (new, open, save, save as, Collada and glTF exports, the
// prompt to save a changed project), the recent projects and the autosave copy with its recovery.
#pragma once

#include "core/RecentProjects.h"
#include "tessarine.h"

#include <QObject>
#include <QString>

#include <memory>

class Autosave;
class DesignSession;
class MenuActions;
class QFileDialog;
class QWidget;

class ProjectActions final : public QObject {
    Q_OBJECT
public:
    static const QString kNewProjectName;  // "Новый проект"

    // window: the parent of the file dialogs and questions.
    ProjectActions(DesignSession& session, MenuActions& menu, QWidget& window);
    // Stores the recent projects; removes this run's autosave copy.
    ~ProjectActions() override;

    bool isModified() const;
    void setModified(bool modified);
    // The current project file (absolute); empty for a project never saved.
    const QString& projectName() const { return projectName_; }

    // True when the project may be replaced or closed: it is clean, or the user saved it or chose
    // to discard the changes.
    bool canCloseProject();
    bool newProject();
    // Opens fileName; an empty name asks for one. False when nothing was opened.
    bool openProject(const QString& fileName = {});
    // Opens an example design as a new project: unnamed (saving asks for a name) and unchanged.
    bool openExample(const QString& fileName);
    // Saves under the project's name, asking for one when it has none or saveAs is set.
    bool saveProject(bool saveAs);
    bool exportCollada();
    bool exportGltf();

    const RecentProjects& recentProjects() const { return recent_; }
    void addRecentProject(const QString& fileName);
    void updateRecentProjects();
    void openRecentProject(int index);

    // Offers the copies left behind by runs that did not end normally; the first one accepted
    // is opened as a modified project.
    void offerRecovery();
    Autosave& autosave() { return *autosave_; }

signals:
    // Emitted when a file dialog of the project commands is about to run (for observers such as tests).
    void fileDialogOpened(QFileDialog* dialog);
    // The project's file changed: opened, saved under a new name, or a new project.
    void projectNameChanged();

private:
    void connectCommands();
    void setProjectName(const QString& fileName);
    // Reads fileName into the design; false when the engine refuses it (the design stays as it was).
    bool loadIntoProject(const QString& fileName);
    QString askFileName(bool save, const QString& objectName, const QString& filter, const QString& suffix,
                        const QString& presetFolder, const QString& presetName);
    QString defaultFolder() const;
    void reportFailure(const QString& text, const QString& fileName);
    // Asks for a file in a save dialog and writes the scene into it with one of the engine's exports.
    bool exportScene(const QString& dialogName, const QString& filter, const QString& suffix,
                     void (*exporter)(tess_project, const tess_char*));

    DesignSession& session_;
    MenuActions& menu_;
    QWidget& window_;
    QString projectName_;
    RecentProjects recent_;
    std::unique_ptr<Autosave> autosave_;
};
