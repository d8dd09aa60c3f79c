/*
 * Declares a QtTest suite for the main window's project commands. QtTest calls init before and
 * cleanup after each test slot. Each slot ending in _data fills the rows for the slot of the same
 * name.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class EngineBinding;
class MainWindow;

class ProjectCommandsTest final : public QObject {
    Q_OBJECT
public:
    ProjectCommandsTest();
    /* Declared here and defined elsewhere because unique_ptr can only delete EngineBinding and
       MainWindow where they are complete types. The forward declarations are enough for this
       header. */
    ~ProjectCommandsTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void saveOfANewProjectOffersNewProjectName();
    void saveOfANamedProjectWritesWithoutADialog();
    /* QtTest runs changePrompt once for each row added here. */
    void changePrompt_data();
    void changePrompt();
    void freshlyOpenedProjectClosesWithoutAPrompt();
    void openDialogAndCollada();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void namedPathThatIsNoFileIsReported_data();
    void namedPathThatIsNoFileIsReported();
    void unwritableTargetsChangeNothing();
    void recentProjectsMenu();
    void recentProjectsAreStoredAndStaleOnesDropped();
    void autosaveCopiesTheEditedDesignAndGoesWithTheSave();
    void autosaveOfALiveRunIsNotOffered();
    void anAbandonedCopyIsOfferedByOneRunAtATime();
    void recentProjectsOfTwoRunsAreMerged();

private:
    void createWindow();
    QString writeProject(const QString& name, double width);
    double fileWidth(const QString& file);
    double projectWidth();
    void edit(double width);

    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QTemporaryDir> dir_;
};
