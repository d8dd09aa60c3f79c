#pragma once

#include <QObject>

// The design session with the real engine and no window: deferred edits, notifications turned
// into signals, and the modified flag.
class DesignSessionTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deferredEditsAreAppliedOncePerRun();
    void notificationsBecomeSignals();
    void onlyAChangeOfTheUsersMarksTheDesignModified();
};
