// Stored settings of the scenes and the main window.
#include "mainwindow/GuiSettings.h"

#include "core/AppSettings.h"
#include "core/DesignSession.h"
#include "widgets/WindowPlacement.h"

namespace GuiSettings {

// When the settings store does not open, the session is left as it is and the result is false, but
// the window placement is still loaded.
bool load(DesignSession& session, QWidget& window) {
    AppSettings settings;
    bool firstRun = false;
    if (settings.isOpen()) {
        // The flag is read before setFirstRunDone records it, so only the first start returns
        // true.
        firstRun = !settings.hasFirstRun();
        settings.setFirstRunDone();
        session.setViewMode(settings.viewMode());
        session.setUnits(settings.currentUnits());
        // A stored "hidden" state is applied as unit −1, after the stored unit has been set.
        if (!settings.currentUnitsVisible()) session.setUnits(-1);
        settings.sync();
    }
    WindowPlacement::load(window, settings);
    return firstRun;
}

// This writes without checking whether the store opened, unlike load.
void save(const DesignSession& session, const QWidget& window) {
    AppSettings settings;
    settings.setViewMode(session.viewMode());
    settings.setCurrentUnits(session.units());
    settings.setCurrentUnitsVisible(session.unitsVisible());
    WindowPlacement::save(window, settings);
    settings.sync();
}

}  // namespace GuiSettings
