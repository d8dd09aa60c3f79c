// The design session with the real engine and no window.
#include "app/core/DesignSessionTest.h"

#include "app/support/TestEnvironment.h"
#include "core/DesignSession.h"
#include "core/EngineBinding.h"

#include <QSignalSpy>
#include <QTest>

using Edit = DesignSession::DeferredEdit;

// A run of edits of one kind is applied once, after the pause; an edit of another kind, leaving
// the edit (applyPendingEdit) or a cancel end the run earlier.
void DesignSessionTest::deferredEditsAreAppliedOncePerRun() {
    EngineBinding engine;
    QVERIFY2(engine.load(TestEnvironment::runDir()), qPrintable(engine.failureMessage()));
    DesignSession session(engine);
    QStringList applied;
    const auto record = [&](const QString& what) { return [&applied, what] { applied << what; }; };

    for (int i = 0; i < 3; ++i) session.deferEdit(Edit::MoveSelection, record(QStringLiteral("move %1").arg(i)));
    QVERIFY(session.isEditPending(Edit::MoveSelection));
    QVERIFY(applied.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(applied, QStringList{QStringLiteral("move 2")}, 5 * DesignSession::kDeferredEditDelayMs);
    QVERIFY(!session.isEditPending(Edit::MoveSelection));

    applied.clear();
    session.deferEdit(Edit::MoveSelection, record(QStringLiteral("move")));
    session.deferEdit(Edit::Snapshot, record(QStringLiteral("snapshot")));
    QCOMPARE(applied, QStringList{QStringLiteral("move")});  // the other kind went first, at once
    session.cancelPendingEdit(Edit::MoveSelection);          // not the pending kind: kept
    QVERIFY(session.isEditPending(Edit::Snapshot));
    session.applyPendingEdit();
    session.applyPendingEdit();
    QCOMPARE(applied, (QStringList{QStringLiteral("move"), QStringLiteral("snapshot")}));

    session.deferEdit(Edit::MoveSelection, record(QStringLiteral("dropped")));
    session.cancelPendingEdit(Edit::MoveSelection);
    QTest::qWait(2 * DesignSession::kDeferredEditDelayMs);
    QCOMPARE(applied.size(), 2);
}

void DesignSessionTest::notificationsBecomeSignals() {
    EngineBinding engine;
    QVERIFY2(engine.load(TestEnvironment::runDir()), qPrintable(engine.failureMessage()));
    DesignSession session(engine);
    session.handles().project = engine->workspace_create_project();
    QSignalSpy selection(&session, &DesignSession::selectionChanged);
    QSignalSpy changed(&session, &DesignSession::designChanged);
    QSignalSpy handled(&session, &DesignSession::notificationHandled);

    session.handleNotification(TESS_EVENT_SELECTION_CHANGED);
    session.handleNotification(TESS_EVENT_SNAPSHOT_RECORDED);
    session.handleNotification(TESS_EVENT_WARDROBE_CHANGED);
    session.handleNotification(99);
    QCOMPARE(selection.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(handled.size(), 4);
    QCOMPARE(handled.at(3).at(0).toInt(), 99);

    // Undo and redo through the session, and a load, make every page read the design again.
    session.undo();
    session.redo();
    QSignalSpy replaced(&session, &DesignSession::designReplaced);
    session.designLoaded();
    QCOMPARE(changed.size(), 4);
    QCOMPARE(replaced.size(), 1);
}

void DesignSessionTest::onlyAChangeOfTheUsersMarksTheDesignModified() {
    EngineBinding engine;
    QVERIFY2(engine.load(TestEnvironment::runDir()), qPrintable(engine.failureMessage()));
    DesignSession session(engine);
    const tess_project project = engine->workspace_create_project();
    session.handles().project = project;
    QSignalSpy modified(&session, &DesignSession::modifiedChanged);

    // A history of one state is what a load leaves: its notification is no change.
    session.handleNotification(TESS_EVENT_SNAPSHOT_RECORDED);
    QVERIFY(!session.isModified());

    engine->project_enable_snapshots(project, 1);
    engine->project_make_snapshot(project);
    engine->wardrobe_resize(project, 2000, 2200, 16);
    QVERIFY(session.canUndo());
    session.handleNotification(TESS_EVENT_SNAPSHOT_RECORDED);
    QVERIFY(session.isModified());
    session.handleNotification(TESS_EVENT_SNAPSHOT_RECORDED);
    QCOMPARE(modified.size(), 1);  // announced once

    // A change that records no state of its own (a step of a scale drag) marks it too.
    session.setModified(false);
    session.applyInRun(true, [] {});
    QVERIFY(session.isModified());
    QCOMPARE(modified.size(), 3);
}
