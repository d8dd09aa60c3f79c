// Keeps a copy of a modified project in the application's own data folder, so that a crash or a
// killed session costs at most one interval of work, and offers copies left behind by runs that
// did not end normally. Each process writes its own copy, guarded by a lock file held for the
// whole run; a copy whose lock is no longer held belongs to a run that is gone. A run that offers
// such a copy takes over its lock until its user has decided, so that two runs never offer the
// same copy.
#pragma once

#include "tessarine.h"

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class EngineBinding;

class Autosave final : public QObject {
    Q_OBJECT
public:
    // A copy left behind by another run, claimed by this one while the value or a copy of it
    // lives.
    struct Abandoned {
        QString projectFile;   // the copy of the design
        QString originalName;  // the project file it was made from; empty for an unnamed project
        QDateTime savedAt;
        QString id;
        std::shared_ptr<QLockFile> claim;  // the copy's lock, held by this run
    };

    // folder: where the copies are kept; empty: the standard one.
    Autosave(const EngineBinding& engine, tess_project project, const QString& folder = {}, QObject* parent = nullptr);
    ~Autosave() override;

    static QString standardFolder();
    const QString& folder() const { return folder_; }
    // The copy this process writes.
    QString projectFile() const;

    // Seconds between copies while the project is modified; 0 turns autosave off.
    void setIntervalSeconds(int seconds);
    // Starts the interval when the project becomes modified, stops it and removes the copy when
    // it is clean (saved, or opened fresh).
    void setProjectState(bool modified, const QString& projectName);
    // Writes the copy now (atomically, through the engine's safe save); false when it failed.
    bool saveNow();
    // Removes this process's copy.
    void discard();

    // Copies whose runs are gone and that no other run has claimed, newest first; each claimed
    // until the last copy of its value is gone.
    std::vector<Abandoned> findAbandoned() const;
    // Removes an abandoned copy and its lock.
    void remove(const Abandoned& copy) const;

signals:
    void saved();

private:
    QString path(const QString& id, const char* extension) const;
    bool lockOwnCopy();

    const EngineBinding& engine_;
    tess_project project_;
    QString folder_;
    QString id_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
    int intervalSeconds_ = 0;
    bool modified_ = false;
    QString projectName_;
};
