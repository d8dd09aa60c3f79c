// Texture-scale runs.
#include "pages/ScaleUndoRun.h"

#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProjectActions.h"
#include "widgets/ScaleTrackBar.h"

namespace ScaleUndoRun {

void send(MainWindow& mainWindow, ScaleTrackBar& trackBar, const std::function<void()>& send) {
    const EngineBinding& engine = mainWindow.engine();
    const tess_project project = mainWindow.handles().project;
    using Task = MainWindow::HelperTask;
    // Only the first change of a run takes this branch. Snapshots are enabled first so that the
    // snapshot task, run at once, records the state from before the change.
    if (trackBar.takeRunStart()) {
        engine->project_enable_snapshots(project, 1);
        // A pending task of another kind (a typed position) goes first, in its own undo step.
        if (mainWindow.helperTimerPendingOtherThan(Task::Snapshot)) mainWindow.runHelperTimerNow();
        mainWindow.startHelperTimer(Task::Snapshot);
        mainWindow.runHelperTimerNow();
    }
    // Snapshots are turned off around the engine call so the change adds no undo step of its own,
    // and they are turned back on afterwards.
    engine->project_enable_snapshots(project, 0);
    send();
    engine->project_enable_snapshots(project, 1);
    mainWindow.projectActions().setModified(true);
    // A task of another kind that was queued meanwhile runs now rather than being merged into the
    // scale run.
    if (mainWindow.helperTimerPendingOtherThan(Task::Snapshot)) mainWindow.runHelperTimerNow();
}

}  // namespace ScaleUndoRun
