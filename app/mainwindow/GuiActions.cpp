// Menu and button state.
#include "mainwindow/GuiActions.h"

#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"

#include <QAction>

GuiActions::GuiActions(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

void GuiActions::updateComponents() {
    const EngineBinding& engine = mainWindow_.engine();
    const EngineHandles& handles = mainWindow_.handles();
    MenuActions& menu = mainWindow_.menuActions();
    const tess_scene base = handles.scene(PageIndex::Base);

    const int page = mainWindow_.currentPageIndex();
    for (int i = 0; i < static_cast<int>(menu.pages.size()); ++i) menu.pages[i]->setChecked(i == page);

    const int mode = engine->scene_get_viewmode(base);
    for (int i = 0; i < static_cast<int>(menu.viewModes.size()); ++i) menu.viewModes[i]->setChecked(i == mode);

    currentUnits_ = engine->scene_get_measure_unit(base);
    const bool visible = engine->scene_get_dim_visible(base) != 0;
    menu.hideUnits->setChecked(!visible);
    for (int i = 0; i < static_cast<int>(menu.showUnits.size()); ++i) {
        menu.showUnits[i]->setChecked(visible && currentUnits_ == i);
    }

    menu.undo->setEnabled(engine->project_can_undo(handles.project) != 0);
    menu.redo->setEnabled(engine->project_can_redo(handles.project) != 0);
    menu.buttonUndo->setEnabled(menu.undo->isEnabled());
    menu.buttonRedo->setEnabled(menu.redo->isEnabled());
}
