// What the update information file says compared with this application's version.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct UpdateInfo final {
    static constexpr int kChangeLineCount = 5;

    enum class Outcome {
        Failed,  // nothing usable came: no text, or no readable version in it
        Latest,  // this version is the newest one
        Newer,   // version and changes describe a newer version
    };

    Outcome outcome = Outcome::Failed;
    QString version;
    QStringList changes;  // up to five, each "• " + a line of the file

    // Reads the file's text (UTF-16 lines: version, release date, changes) against
    // currentVersion ("1.25"); versions are compared as numbers with a point.
    static UpdateInfo read(const QString& text, const QString& currentVersion);
};
