// The application's main window: tool bar, main menu and the three editor pages, each showing one
// engine scene. It starts the engine's project and scenes into the design session, builds the
// pages and command objects around the session and connects them; the engine's notifications go
// to the session.
#pragma once

#include "core/EngineHandles.h"
#include "widgets/ScenePanel.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>

class DesignSession;
class DoorsPageActions;
class EditorPage;
class ElementContextMenu;
class WarningsStrip;
struct DesignWarning;
class CutList;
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
    static constexpr int kFirstActivationDelayMs = 400;

    // commandLineProject: an absolute path, opened after the first activation when the file exists.
    MainWindow(EngineBinding& engine, const QString& commandLineProject);
    ~MainWindow() override;

    // Why the engine's scenes could not be started; empty when they run.
    const QString& startupError() const { return startupError_; }

    const EngineBinding& engine() const { return engine_; }
    DesignSession& session() { return *session_; }
    EngineHandles& handles();
    const EngineHandles& handles() const;
    MenuActions& menuActions() { return *menu_; }
    ProjectActions& projectActions() { return *projectActions_; }
    GuiActions& guiActions() { return *guiActions_; }
    ScenePanel* scenePanel(PageIndex page) const;
    QTabWidget* pageControl() const { return pageControl_; }
    WarningsStrip* warningsStrip() const { return warningsStrip_; }
    ElementContextMenu* elementContextMenu() const { return contextMenu_; }
    SaveImageDialog* saveImageDialog() const { return saveImageDialog_.get(); }

    int currentPageIndex() const;
    void showPage(PageIndex page);

    void updateComponents();
    void updateTitle();

signals:
    // The work of the first activation (the command-line project) is done.
    void firstActivationHandled();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPages();
    void presizeScenePanels();
    void connectActions();

    void onPageChanged(int index);
    void onPageItem();
    void onViewMode();
    void onUnits();
    void onFirstActivation();
    void onAbout();
    void onSaveAsImage();
    void onPrint();
    void onCutList();
    void onDrawings(QWidget* parent);
    void onDoorsSheet(QWidget* parent);
    void onEstimate();
    void onSheetLayout(const CutList& list);
    void onSceneResized(tess_scene scene);
    void onWarningChosen(const DesignWarning& warning);
    void onElementProperties(bool door);
    void onSettings();

    EngineBinding& engine_;
    QString commandLineProject_;
    QString startupError_;
    std::unique_ptr<DesignSession> session_;
    unsigned long handCursor_ = 0;

    MenuActions* menu_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    WarningsStrip* warningsStrip_ = nullptr;
    ElementContextMenu* contextMenu_ = nullptr;
    std::array<EditorPage*, kEditorPageCount> pages_{};

    std::unique_ptr<ProjectActions> projectActions_;
    std::unique_ptr<GuiActions> guiActions_;
    std::unique_ptr<MainPageActions> mainPageActions_;
    std::unique_ptr<ObjectsPageActions> objectsPageActions_;
    std::unique_ptr<DoorsPageActions> doorsPageActions_;
    std::unique_ptr<SaveImageDialog> saveImageDialog_;  // created on first use
    std::unique_ptr<OnlineNotices> notices_;

    QTimer timerOnActivate_;
    bool activated_ = false;
    bool isFirstRun_ = false;
};
