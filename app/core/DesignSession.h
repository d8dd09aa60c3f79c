// The design being edited: the engine binding with the project and scenes the application holds,
// the dimension unit and view mode of the scenes, the active scene, the modified flag and the
// grouping of small edits into one undo step. It turns the engine's notifications into signals;
// pages and commands take the session and subscribe.
#pragma once

#include "core/EngineHandles.h"

#include <QObject>
#include <QTimer>

#include <functional>

class EngineBinding;

class DesignSession final : public QObject {
    Q_OBJECT
public:
    // A deferred edit: a run of small changes waits this long for the next one before it becomes
    // one undo step.
    enum class DeferredEdit { None = 0, Snapshot = 1, MoveSelection = 2 };
    static constexpr int kDeferredEditDelayMs = 800;
    // Where a dragged element's or material's tooltip stands from the pointer, in pixels.
    static constexpr int kTooltipOffset = 16;

    explicit DesignSession(const EngineBinding& engine, QObject* parent = nullptr);

    const EngineBinding& engine() const { return engine_; }
    EngineHandles& handles() { return handles_; }
    const EngineHandles& handles() const { return handles_; }
    tess_project project() const { return handles_.project; }

    // The dimension unit of the scenes (0 millimetres, 1 centimetres, 2 inches) and whether the
    // dimension lines show; read from the carcass scene.
    int units() const;
    bool unitsVisible() const;
    // unit < 0 hides the dimension lines and keeps the unit.
    void setUnits(int unit);
    int viewMode() const;
    void setViewMode(int mode);

    // Makes scene the one that renders (kNoScene: none); every other scene stops.
    void activateScene(tess_scene scene);

    bool isModified() const { return modified_; }
    void setModified(bool modified);

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    // The design changed in the engine without a notification of its own: every page reads it again.
    void announceDesignChanged() { emit designChanged(); }
    // A project was loaded, recovered or started anew: the cameras start over and every page
    // reads the design again.
    void designLoaded();

    // Applies a change that must not record an undo state of its own (a step of a texture-scale
    // drag); runStart: the first change of a run, which records the state before it, so that the
    // whole run is one undo step. Marks the design modified, as such changes raise no notification.
    void applyInRun(bool runStart, const std::function<void()>& change);

    // Defers edit until no further call came for the delay; a pending edit of another kind is
    // applied at once first.
    void deferEdit(DeferredEdit kind, std::function<void()> apply);
    // Records an undo state once the current run of small edits has ended.
    void deferSnapshot();
    bool isEditPending(DeferredEdit kind) const;
    // Applies the pending edit now.
    void applyPendingEdit();
    // Drops the pending edit when it is of kind.
    void cancelPendingEdit(DeferredEdit kind);
    // Drops the pending edit, whatever its kind.
    void discardPendingEdit() { cancelPendingEdit(deferredKind_); }

    // Handles one of the engine's notifications (TESS_EVENT_...).
    void handleNotification(int code);

signals:
    void selectionChanged();
    // A right click in a scene selected what lay under the pointer (or cleared the selection).
    void contextMenuRequested();
    // The design changed in the engine: a new undo state, an undo or redo (from the menu or inside
    // a scene), or a load. Every page reads the engine again.
    void designChanged();
    // A project was loaded or started anew (after designChanged).
    void designReplaced();
    void unitsChanged();
    void viewModeChanged();
    void modifiedChanged(bool modified);
    // A notification has been handled completely (observers such as tests wait for it).
    void notificationHandled(int code);

private:
    void markChangedByEngine();

    const EngineBinding& engine_;
    EngineHandles handles_;
    bool modified_ = false;
    QTimer deferredTimer_;
    DeferredEdit deferredKind_ = DeferredEdit::None;
    std::function<void()> deferredApply_;
};
