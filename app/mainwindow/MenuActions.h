// Every command of the main window as a QAction, created from one table (object name, caption,
// shortcut, icon), and the main menu and tool bar built from them.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QVector>

#include <array>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;

class MenuActions final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRecentProjectCount = 9;

    explicit MenuActions(QMainWindow* window);

    // "Файл"
    QAction* newProject;
    QAction* openProject;
    QMenu* recentProjects;
    std::array<QAction*, kRecentProjectCount> recentProject{};
    // "Открыть пример": data() holds the example's file name in the examples' folder
    QMenu* examples;
    QVector<QAction*> exampleItems;
    QAction* saveProject;
    QAction* saveProjectAs;
    QAction* saveAsImage;
    QAction* exportCollada;
    QAction* exportGltf;
    QAction* print;
    QAction* cutList;
    QAction* drawings;
    QAction* doorsSheet;
    QAction* estimate;
    QAction* sheetLayout;
    QAction* exit;
    // "Правка"
    QAction* undo;
    QAction* redo;
    QAction* settings;
    // "Вид": data() holds the tag (page index, unit or -1, view mode)
    std::array<QAction*, 3> pages{};
    QAction* hideUnits;
    std::array<QAction*, 3> showUnits{};
    std::array<QAction*, 4> viewModes{};
    // The camera of the page shown: the whole wardrobe in view, then the front, top and
    // three-quarter directions (data() holds the engine's preset). Their keys belong to the scene
    // (Home, 1, 7, 3): the menu only shows them.
    QAction* fitView;
    std::array<QAction*, 3> viewPresets{};
    // "Язык": data() holds the language ("ru", "en")
    std::array<QAction*, 2> languages{};
    // "Справка"
    QAction* userGuide;
    QAction* webHelp;
    QAction* webSamples;
    QAction* webSite;
    QAction* checkUpdates;
    QAction* webSupport;
    QAction* newFeatures;
    QAction* about;
    // Tool-bar buttons with their own captions; they share the handlers of the menu items.
    QAction* buttonNewProject;
    QAction* buttonOpenProject;
    QAction* buttonSaveProject;
    QAction* buttonPicture;  // the picture export
    QAction* buttonExportProject;  // the Collada export, captioned "3D-модель"
    QAction* buttonPrint;
    QAction* buttonCutList;
    QAction* buttonEstimate;
    QAction* buttonUndo;
    QAction* buttonRedo;
    QAction* buttonHelp;
    QMenu* popupMenuSave;

    QToolBar* toolBar;
    QToolBar* viewToolBar;  // the camera's buttons, beside the main tool bar

private:
    QAction* make(const char* objectName, const QString& caption, const QKeySequence& shortcut = {},
                  const char* icon = nullptr);
    void buildMenus(QMainWindow* window);
    void buildToolBar(QMainWindow* window);
    void buildViewToolBar(QMainWindow* window);

    QMainWindow* window_;
};
