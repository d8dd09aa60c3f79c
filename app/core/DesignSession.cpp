// The design session.
#include "core/DesignSession.h"

#include "core/EngineBinding.h"

#include <utility>

DesignSession::DesignSession(const EngineBinding& engine, QObject* parent) : QObject(parent), engine_(engine) {
    // The single-shot timer holds one deferred edit and applies it once kDeferredEditDelayMs pass
    // without another deferEdit.
    deferredTimer_.setSingleShot(true);
    deferredTimer_.setInterval(kDeferredEditDelayMs);
    connect(&deferredTimer_, &QTimer::timeout, this, &DesignSession::applyPendingEdit);
}

// ---- Scenes --------------------------------------------------------------------------------------

int DesignSession::units() const { return engine_->scene_get_measure_unit(handles_.scene(PageIndex::Base)); }

bool DesignSession::unitsVisible() const {
    // The getters read the Base scene only, while the setters write every scene, so all scenes are
    // expected to agree.
    return engine_->scene_get_dim_visible(handles_.scene(PageIndex::Base)) != 0;
}

void DesignSession::setUnits(int unit) {
    for (tess_scene scene : handles_.scenes) {
        // A negative unit hides the dimensions and leaves each scene's measure unit as it was; 0
        // to 2 sets the unit and shows them.
        if (unit >= 0) engine_->scene_set_measure_unit(scene, unit);
        engine_->scene_set_dim_visible(scene, unit >= 0 ? 1 : 0);
    }
    emit unitsChanged();
}

int DesignSession::viewMode() const { return engine_->scene_get_viewmode(handles_.scene(PageIndex::Base)); }

void DesignSession::setViewMode(int mode) {
    for (tess_scene scene : handles_.scenes) engine_->scene_set_viewmode(scene, mode);
    emit viewModeChanged();
}

void DesignSession::activateScene(tess_scene scene) {
    handles_.activeScene = scene;
    // kNoScene turns output off on every scene and enables none.
    if (scene != kNoScene) engine_->scene_output_enable(scene, 1);
    for (tess_scene other : handles_.scenes) {
        if (other != scene) engine_->scene_output_enable(other, 0);
    }
}

// ---- Modified state and history ------------------------------------------------------------------

void DesignSession::setModified(bool modified) {
    const bool changed = modified_ != modified;
    modified_ = modified;
    // modifiedChanged fires only on a real change, so repeated setModified(true) emits once.
    if (changed) emit modifiedChanged(modified_);
}

bool DesignSession::canUndo() const { return engine_->project_can_undo(handles_.project) != 0; }

bool DesignSession::canRedo() const { return engine_->project_can_redo(handles_.project) != 0; }

void DesignSession::undo() {
    // A pending edit is applied first, so undo removes the latest change instead of leaving it to
    // be applied afterwards.
    applyPendingEdit();
    engine_->project_undo(handles_.project);
    emit designChanged();
}

void DesignSession::redo() {
    applyPendingEdit();
    engine_->project_redo(handles_.project);
    emit designChanged();
}

void DesignSession::designLoaded() {
    discardPendingEdit();
    for (tess_scene scene : handles_.scenes) engine_->scene_camera_reset(scene);
    emit designChanged();
    emit designReplaced();
}

void DesignSession::markChangedByEngine() {
    // A history of a single state is what a load leaves behind (its notification arrives after the
    // open has finished): that is no change of the user's.
    if (!canUndo() && !canRedo()) return;
    setModified(true);
}

// ---- Grouped edits -------------------------------------------------------------------------------

void DesignSession::applyInRun(bool runStart, const std::function<void()>& change) {
    const tess_project project = handles_.project;
    // The first change of a run makes one snapshot beforehand, so the whole run undoes as a single
    // step.
    if (runStart) {
        // A pending edit of another kind (a typed position) goes first, in its own undo step.
        if (isEditPending(DeferredEdit::MoveSelection)) applyPendingEdit();
        // A pending snapshot is dropped, since the snapshot made here already records the state.
        cancelPendingEdit(DeferredEdit::Snapshot);
        engine_->project_enable_snapshots(project, 1);
        engine_->project_make_snapshot(project);
    }
    // Snapshots are off while the change runs, so the engine records no step of its own for it,
    // and on again after.
    engine_->project_enable_snapshots(project, 0);
    change();
    engine_->project_enable_snapshots(project, 1);
    setModified(true);
}

void DesignSession::deferEdit(DeferredEdit kind, std::function<void()> apply) {
    // Only one deferred edit exists at a time: another kind flushes the old one first, while the
    // same kind replaces its closure and restarts the timer, so of three typed positions within
    // the delay only the third is applied.
    if (deferredKind_ != kind) applyPendingEdit();
    deferredKind_ = kind;
    deferredApply_ = std::move(apply);
    deferredTimer_.start();
}

void DesignSession::deferSnapshot() {
    deferEdit(DeferredEdit::Snapshot, [this] { engine_->project_make_snapshot(handles_.project); });
}

// None never counts as pending, so cancelPendingEdit(None) does nothing.
bool DesignSession::isEditPending(DeferredEdit kind) const { return kind != DeferredEdit::None && deferredKind_ == kind; }

void DesignSession::applyPendingEdit() {
    // The timer has stopped already when its timeout calls this.
    if (deferredKind_ == DeferredEdit::None) return;
    deferredTimer_.stop();
    deferredKind_ = DeferredEdit::None;
    // Cleared before the call, so an apply that defers again or reaches applyPendingEdit does not
    // run the same closure twice.
    const std::function<void()> apply = std::exchange(deferredApply_, nullptr);
    if (apply) apply();
}

void DesignSession::cancelPendingEdit(DeferredEdit kind) {
    if (!isEditPending(kind)) return;
    deferredTimer_.stop();
    deferredKind_ = DeferredEdit::None;
    // A cancelled edit is dropped without running.
    deferredApply_ = nullptr;
}

// ---- Notifications -------------------------------------------------------------------------------

void DesignSession::handleNotification(int code) {
    switch (code) {
    case TESS_EVENT_SELECTION_CHANGED:
        emit selectionChanged();
        break;
    case TESS_EVENT_SNAPSHOT_RECORDED:
        // A recorded snapshot marks the project modified, unless the history holds a single state,
        // and tells listeners the design changed.
        markChangedByEngine();
        emit designChanged();
        break;
    case TESS_EVENT_NEW_ELEMENT_DRAGGED:
    case TESS_EVENT_MATERIAL_DRAGGED:
        // While dragging, the tooltip follows at a fixed offset; a drop hides it.
        engine_->workspace_update_tooltip_position(kTooltipOffset, kTooltipOffset);
        break;
    case TESS_EVENT_NEW_ELEMENT_DROPPED:
    case TESS_EVENT_MATERIAL_DROPPED:
        engine_->workspace_tooltip_hide();
        break;
    case TESS_EVENT_CONTEXT_MENU:  // the selection's own notification came before it
        emit contextMenuRequested();
        break;
    default:  // 6 (the wardrobe changed) and unknown codes need nothing
        break;
    }
    // Emitted for every code, unknown ones included, after the specific handling.
    emit notificationHandled(code);
}
