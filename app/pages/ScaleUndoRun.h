// Texture-scale changes from a track bar: every change of one drag (or keyboard run) is sent with
// undo snapshots disabled, and the run's first change takes one snapshot before it, so that the
// whole run is one undo step. Changes sent without a snapshot raise no engine notification, so the
// project is marked modified here.
#pragma once

#include <functional>

class MainWindow;
class ScaleTrackBar;

namespace ScaleUndoRun {
// send: the engine call that applies the track bar's position.
void send(MainWindow& mainWindow, ScaleTrackBar& trackBar, const std::function<void()>& send);
}  // namespace ScaleUndoRun
