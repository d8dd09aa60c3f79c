// Stored settings of the scenes and the main window.
#include "mainwindow/GuiSettings.h"

#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "widgets/WindowPlacement.h"

namespace GuiSettings {

bool load(MainWindow& window) {
    AppSettings settings;
    bool firstRun = false;
    if (settings.isOpen()) {
        firstRun = !settings.hasFirstRun();
        settings.setFirstRunDone();
        const EngineBinding& engine = window.engine();
        const auto& scenes = window.handles().scenes;
        const int mode = settings.viewMode();
        for (tess_scene scene : scenes) engine->scene_set_viewmode(scene, mode);
        const int units = settings.currentUnits();
        const bool visible = settings.currentUnitsVisible();
        for (tess_scene scene : scenes) engine->scene_set_measure_unit(scene, units);
        for (tess_scene scene : scenes) engine->scene_set_dim_visible(scene, visible ? 1 : 0);
        settings.sync();
    }
    WindowPlacement::load(window, settings);
    return firstRun;
}

void save(const MainWindow& window) {
    AppSettings settings;
    const EngineBinding& engine = window.engine();
    const tess_scene base = window.handles().scene(PageIndex::Base);
    settings.setViewMode(engine->scene_get_viewmode(base));
    settings.setCurrentUnits(engine->scene_get_measure_unit(base));
    settings.setCurrentUnitsVisible(engine->scene_get_dim_visible(base) != 0);
    WindowPlacement::save(window, settings);
    settings.sync();
}

}  // namespace GuiSettings
