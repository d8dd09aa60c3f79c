// Stores and restores a top-level window's state, position and size under its object name
// ("<name>_WS", "_L", "_T", "_W", "_H"); a place that lies on no current screen, or does not fit
// one, is brought back onto a screen.
#pragma once

class AppSettings;
class QWidget;

namespace WindowPlacement {

// Window states as stored: 0 normal, 1 minimised, 2 maximised (minimised windows are stored as 2).
enum StoredState { kNormal = 0, kMinimised = 1, kMaximised = 2 };

// Centres window on the primary screen, then applies what settings hold for it. Call before the
// window is shown.
void load(QWidget& window, AppSettings& settings);
// Writes the state; in the normal state also the position and size, otherwise the earlier normal
// place stays as it was.
void save(const QWidget& window, AppSettings& settings);

}  // namespace WindowPlacement
