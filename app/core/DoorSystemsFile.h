// The door systems file "DoorSystems.txt" in the application-data folder: the user's own systems
// after the shipped ones, read with a message that names the line and the fault.
#pragma once

#include "core/DoorSystemList.h"

#include <QString>

class DoorSystemsFile final {
public:
    static const QString kFileName;  // "DoorSystems.txt"

    // The file in the user's application-data folder.
    static QString defaultPath();

    // The shipped systems followed by those of `path` (none where there is no such file). False
    // with the reason in `error` when the file cannot be read or holds a fault; `systems` is then
    // the shipped ones alone.
    static bool load(const QString& path, std::vector<DoorSystem>& systems, QString* error = nullptr);
    // The user's words for a fault of the file `path`.
    static QString message(const QString& path, const DoorSystemList::Error& error);
};
