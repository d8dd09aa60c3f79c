// Autosave and recovery.
#include "core/Autosave.h"

#include "core/EngineBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace {
// A per-process counter, so two objects made in the same millisecond still get different ids.
int nextSerial() {
    static int serial = 0;
    return ++serial;
}
const QString kOriginalName = QStringLiteral("ProjectName");
const QString kSavedAt = QStringLiteral("SavedAt");
}  // namespace

QString Autosave::standardFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1String("/autosave");
}

// The id, pid then milliseconds then serial, names this run's .wprj, .ini and .lock files alike.
Autosave::Autosave(const EngineBinding& engine, tess_project project, const QString& folder, QObject* parent)
    : QObject(parent),
      engine_(engine),
      project_(project),
      folder_(folder.isEmpty() ? standardFolder() : folder),
      id_(QStringLiteral("%1-%2-%3")
              .arg(QCoreApplication::applicationPid())
              .arg(QDateTime::currentMSecsSinceEpoch())
              .arg(nextSerial())) {
    // Repeating: each timeout writes another copy for as long as the project stays modified.
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &Autosave::saveNow);
}

Autosave::~Autosave() { discard(); }

QString Autosave::path(const QString& id, const char* extension) const {
    return folder_ + QLatin1Char('/') + id + QLatin1String(extension);
}

QString Autosave::projectFile() const { return path(id_, ".wprj"); }

void Autosave::setIntervalSeconds(int seconds) {
    // A negative interval counts as 0; applying the current state again restarts or stops the
    // timer with the new interval.
    intervalSeconds_ = std::max(0, seconds);
    setProjectState(modified_, projectName_);
}

void Autosave::setProjectState(bool modified, const QString& projectName) {
    const bool wasModified = modified_;
    modified_ = modified;
    projectName_ = projectName;
    // A clean project loses its copy; an interval of 0 only stops the timer and keeps any copy
    // already written.
    if (!modified_ || intervalSeconds_ == 0) {
        timer_.stop();
        if (!modified_) discard();
        return;
    }
    const int interval = intervalSeconds_ * 1000;
    // The timer restarts only when idle, when the project has just become modified, or when the
    // interval changed, so further edits do not push back a countdown that is already running.
    if (!timer_.isActive() || !wasModified || timer_.interval() != interval) timer_.start(interval);
}

bool Autosave::lockOwnCopy() {
    if (lock_) return true;
    if (!QDir().mkpath(folder_)) return false;
    auto lock = std::make_unique<QLockFile>(path(id_, ".lock"));
    // With a stale time of 0, age alone never makes the lock stale, however long this run lasts.
    lock->setStaleLockTime(0);
    // tryLock(0) does not wait; when another holder has the lock, saveNow gives up without
    // writing.
    if (!lock->tryLock(0)) return false;
    // Kept for the rest of the run, so later saves return at the first check of lockOwnCopy.
    lock_ = std::move(lock);
    return true;
}

bool Autosave::saveNow() {
    if (!lockOwnCopy()) return false;
    const QString file = projectFile();
    const QFileInfo before(file);
    const bool existed = before.exists();
    const QDateTime previous = existed ? before.lastModified() : QDateTime();
    engine_->project_save_wardrobe(project_, EngineBinding::utf16(file));
    // The engine writes a new file and renames it over the old one, or leaves the old one.
    const QFileInfo after(file);
    // A copy counts as written only when the file exists and, if an older one was there, its time
    // or size has changed; an unchanged file means the engine kept the old copy.
    if (!after.exists() || (existed && after.lastModified() == previous && after.size() == before.size())) {
        return false;  // an older copy, if any, stays as the best there is
    }
    // The metadata is written only after a new copy; findAbandoned reads the name and the ISO time
    // from it.
    QSettings meta(path(id_, ".ini"), QSettings::IniFormat);
    meta.setValue(kOriginalName, projectName_);
    meta.setValue(kSavedAt, QDateTime::currentDateTime().toString(Qt::ISODate));
    meta.sync();
    emit saved();
    // saved() is emitted even when writing the metadata failed; only the return value reports
    // that.
    return meta.status() == QSettings::NoError;
}

void Autosave::discard() {
    // Removing files that are not there is harmless, so the destructor may discard when nothing
    // was ever saved.
    QFile::remove(projectFile());
    QFile::remove(path(id_, ".ini"));
    lock_.reset();  // unlocking removes the lock file
}

std::vector<Autosave::Abandoned> Autosave::findAbandoned() const {
    std::vector<Abandoned> found;
    const QDir dir(folder_);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.wprj")}, QDir::Files)) {
        const QString id = info.completeBaseName();
        // This run's own copy is never offered as abandoned.
        if (id == id_) continue;
        // Shared, so every copy of an Abandoned value holds the same lock, which is released when
        // the last copy goes.
        auto claim = std::make_shared<QLockFile>(path(id, ".lock"));
        claim->setStaleLockTime(0);
        // A live run holds its lock, and so does a run that offers the copy; one that ended
        // without removing its copy left a stale lock, which tryLock takes over.
        if (!claim->tryLock(0)) continue;
        QSettings meta(path(id, ".ini"), QSettings::IniFormat);
        QDateTime savedAt = QDateTime::fromString(meta.value(kSavedAt).toString(), Qt::ISODate);
        // A missing or unreadable SavedAt falls back to the file's modification time.
        if (!savedAt.isValid()) savedAt = info.lastModified();
        found.push_back({info.absoluteFilePath(), meta.value(kOriginalName).toString(), savedAt, id, std::move(claim)});
    }
    std::sort(found.begin(), found.end(), [](const Abandoned& a, const Abandoned& b) { return a.savedAt > b.savedAt; });
    return found;
}

void Autosave::remove(const Abandoned& copy) const {
    QFile::remove(copy.projectFile);
    QFile::remove(path(copy.id, ".ini"));
    // The lock goes last, so that no other run finds the copy unclaimed while it is removed.
    if (copy.claim && copy.claim->isLocked()) {
        copy.claim->unlock();
    } else {
        // Without a held claim the lock file is deleted directly instead.
        QFile::remove(path(copy.id, ".lock"));
    }
}
