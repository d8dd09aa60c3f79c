// Applies the stored settings to the scenes and the main window at start and stores them at the
// end: view mode, dimension unit and visibility, first start, window placement.
#pragma once

class MainWindow;

namespace GuiSettings {

// Reads the settings into the three scenes and the window; returns whether this is the first
// start (no "FirstRun" stored yet), which it records.
bool load(MainWindow& window);
void save(const MainWindow& window);

}  // namespace GuiSettings
