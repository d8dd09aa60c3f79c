// Stores and restores a top-level window's state, position and size as WindowGeometrySettings
// under a name, by default its object name; a place that lies on no current screen, or does not
// fit one, is brought back onto a screen.
#pragma once

#include <QString>

class AppSettings;
class QWidget;

namespace WindowPlacement {

// Centres window on the primary screen, then applies what settings hold for it; with nothing
// stored, the window first takes 90 % of the primary screen's free area (maximised when that is
// below its minimum size). Call before the window is shown.
void load(QWidget& window, AppSettings& settings);
// Applies what settings hold under name: a stored maximised (or minimised) state; otherwise the
// stored size and, when stored, the stored position brought onto the screen. A window that does
// not fit the screen is maximised.
void restore(QWidget& window, const AppSettings& settings, const QString& name);
// Writes the state; in the normal state also the position and size, otherwise the earlier normal
// place stays as it was.
void save(const QWidget& window, AppSettings& settings);
void save(const QWidget& window, AppSettings& settings, const QString& name);

}  // namespace WindowPlacement
