// Applies the stored settings to the scenes and the main window at start and stores them at the
// end: view mode, dimension unit and visibility, first start, window placement.
#pragma once

class DesignSession;
class QWidget;

namespace GuiSettings {
// Reads the settings into the session's scenes and the window; returns whether this is the first
// start (no "FirstRun" stored yet), which it records.
bool load(DesignSession& session, QWidget& window);
void save(const DesignSession& session, const QWidget& window);
}  // namespace GuiSettings
