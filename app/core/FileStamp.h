// What identifies one written version of a file, to tell whether a writer that reports nothing
// (the engine's save and export) wrote it.
#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// A safe save replaces the file, so its inode changes; an overwrite in place changes its time or
// size.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileStamp of(const QString& fileName) {
        FileStamp stamp;
        struct stat info {};
        if (::stat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return stamp;
        stamp.exists = true;
        stamp.device = info.st_dev;
        stamp.inode = info.st_ino;
        stamp.size = info.st_size;
        stamp.modified = info.st_mtim;
        return stamp;
    }
    // Whether after shows a file written since this stamp was taken.
    bool isRewrittenIn(const FileStamp& after) const {
        if (!after.exists) return false;
        if (!exists) return true;
        return after.device != device || after.inode != inode || after.size != size ||
               after.modified.tv_sec != modified.tv_sec || after.modified.tv_nsec != modified.tv_nsec;
    }
};
