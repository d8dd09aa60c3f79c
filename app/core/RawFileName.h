// A file named by bytes that need not be UTF-8 (legal on Linux, and what the command line may
// bring). Qt and the engine take names as text, which cannot carry such bytes, so such a file is
// reached through the /proc/self/fd link of a descriptor this object holds open.
#pragma once

#include <QByteArray>
#include <QString>

class RawFileName final {
public:
    explicit RawFileName(QByteArray bytes);
    // Closes the descriptors and removes a stand-in that was not put in place.
    ~RawFileName();
    RawFileName(const RawFileName&) = delete;
    RawFileName& operator=(const RawFileName&) = delete;

    // Whether the bytes are the encoding of a text name, as every ordinary name is.
    bool isText() const;
    // The name as text, absolute; bytes that are not UTF-8 show as U+FFFD.
    QString text() const;
    // A name that reads this file: text(), or a link to the file opened here. Empty when the file
    // cannot be opened, with the reason in error.
    QString forReading(QString* error);
    // A name to write this file under: text(), or a stand-in with the same extension in the same
    // folder (reached through a link to the folder) that finishWriting() moves over the file.
    // Empty when the folder cannot be opened, with the reason in error.
    QString forWriting(QString* error);
    // Puts a written stand-in in place of the file in one step; true when there is none.
    bool finishWriting(QString* error);

private:
    static QString linkOf(int descriptor);

    QByteArray bytes_;
    int file_ = -1;
    int folder_ = -1;
    QByteArray standIn_;  // its name inside folder_
};
