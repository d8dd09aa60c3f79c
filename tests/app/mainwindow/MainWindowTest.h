/*
 * Declares the Qt Test class that drives the main window over a freshly loaded engine; init loads
 * the engine, cleanup drops the window and then the engine, and createWindow builds and shows the
 * window, optionally with a project named as on the command line.
 */
#pragma once
#include <QObject>

#include <memory>

class EngineBinding;
class MainWindow;

class MainWindowTest final : public QObject {
    Q_OBJECT
public:
    MainWindowTest();
    ~MainWindowTest() override;

private Q_SLOTS:
    void init();
    void cleanup();

    void startupShowsThreePagesWithTheWardrobeDrawn();
    void switchingPagesRendersOnlyTheVisibleScene();
    void undoAndRedoFollowTheEngine();
    void helperTimerRecordsOneUndoStep();
    void viewModeItems();
    void viewButtonsTurnAndFitTheActiveScene();
    void unitItems_data();
    void unitItems();
    void unitChangeKeepsTheFocusedEditAndItsCaret();
    void notificationsAboveFiveChangeNothing();
    void commandLineProjectOpens();
    void missingCommandLineProjectIsReported();
    void captionsAndShortcuts();
    void aboutDialog();
    void keyboardFocusMovesBetweenSceneAndEdits();

private:
    void createWindow(const QString& commandLineProject = {});

    /* Declared before window_, so on destruction the window always goes first, matching the order
       in cleanup. */
    std::unique_ptr<EngineBinding> engine_;
    std::unique_ptr<MainWindow> window_;
};
