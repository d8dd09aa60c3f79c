// The stock file "SheetStock.txt" in the application-data folder: read with a message that names
// the line and the fault, written when the user has none so that there is one to edit.
#pragma once

#include "sheetlayout/SheetStockList.h"

#include <QString>

class SheetStockFile final {
public:
    static const QString kFileName;  // "SheetStock.txt"

    // The file in the user's application-data folder.
    static QString defaultPath();

    // The list in `path`; the defaults where there is no such file. False with the reason in
    // `error` when the file cannot be read or holds a fault; `list` is then the defaults.
    static bool load(const QString& path, SheetStockList& list, QString* error = nullptr);
    // Writes the defaults to `path` unless a file is there; false with the reason in `error`.
    static bool writeDefaultsIfMissing(const QString& path, QString* error = nullptr);
    // The user's words for a fault of the file `path`.
    static QString message(const QString& path, const SheetStockList::Error& error);
};
