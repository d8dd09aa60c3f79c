// The application's main window: tool bar, main menu and the three editor pages, each showing one
// engine scene. It starts the engine's project and scenes, owns the five action objects, receives
// the engine's notifications and keeps menus and buttons in step with the engine.
#pragma once

#include "core/EngineHandles.h"
#include "widgets/ScenePanel.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

class DoorsPageActions;
class EditorPage;
class EngineBinding;
class GuiActions;
class MainPageActions;
class MenuActions;
class ObjectsPageActions;
class OnlineNotices;
class ProjectActions;
class QTabWidget;
class SaveImageDialog;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // Deferred work of the helper timer, which groups a run of small edits into one undo step.
    enum class HelperTask { None = 0, Snapshot = 1, MoveSelection = 2 };
    static constexpr int kHelperDelayMs = 800;
    static constexpr int kFirstActivationDelayMs = 400;

    // commandLineProject: an absolute path, opened after the first activation when the file exists.
    MainWindow(EngineBinding& engine, const QString& commandLineProject);
    ~MainWindow() override;

    // Why the engine's scenes could not be started; empty when they run.
    const QString& startupError() const { return startupError_; }

    const EngineBinding& engine() const { return engine_; }
    EngineHandles& handles() { return handles_; }
    const EngineHandles& handles() const { return handles_; }
    MenuActions& menuActions() { return *menu_; }
    ProjectActions& projectActions() { return *projectActions_; }
    GuiActions& guiActions() { return *guiActions_; }
    ScenePanel* scenePanel(PageIndex page) const;
    QTabWidget* pageControl() const { return pageControl_; }
    SaveImageDialog* saveImageDialog() const { return saveImageDialog_.get(); }

    int currentPageIndex() const;
    void showPage(PageIndex page);

    void updateComponents();
    // The carcass and doors pages read the engine again (after undo, redo or loading).
    void refreshPagesAfterUndo();
    void startHelperTimer(HelperTask task);
    // Whether the helper timer is waiting with a task other than task.
    bool helperTimerPendingOtherThan(HelperTask task) const;
    // Runs the helper timer's task at once.
    void runHelperTimerNow() { onHelperTimer(); }
    // Drops the pending task when it is task.
    void cancelHelperTimer(HelperTask task);

signals:
    // An engine notification has been handled (for observers such as tests).
    void engineNotificationHandled(int code);
    // The work of the first activation (the command-line project) is done.
    void firstActivationHandled();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPages();
    void presizeScenePanels();
    void connectActions();

    void onEngineNotification(int code);
    void onPageChanged(int index);
    void onPageItem();
    void onUndo();
    void onRedo();
    void onViewMode();
    void onUnits();
    void onHelperTimer();
    void onFirstActivation();
    void onAbout();
    void onSaveAsImage();
    void onPrint();
    void onCutList();
    void onSceneResized(tess_scene scene);

    EngineBinding& engine_;
    QString commandLineProject_;
    QString startupError_;
    EngineHandles handles_;
    unsigned long handCursor_ = 0;

    MenuActions* menu_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    std::array<EditorPage*, kEditorPageCount> pages_{};

    std::unique_ptr<ProjectActions> projectActions_;
    std::unique_ptr<GuiActions> guiActions_;
    std::unique_ptr<MainPageActions> mainPageActions_;
    std::unique_ptr<ObjectsPageActions> objectsPageActions_;
    std::unique_ptr<DoorsPageActions> doorsPageActions_;
    std::unique_ptr<SaveImageDialog> saveImageDialog_;  // created on first use
    std::unique_ptr<OnlineNotices> notices_;

    QTimer timerHelper_;
    HelperTask helperTask_ = HelperTask::None;
    QTimer timerOnActivate_;
    bool activated_ = false;
};
