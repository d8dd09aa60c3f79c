// The door maker's sheet as CSV: one row per door, profile, infill, fitting and total, told apart
// by the "Раздел" column; comma, decimal point, millimetres, UTF-8 with a byte-order mark, CRLF.
// Names stay Russian whatever the interface's language.
#pragma once

#include <QByteArray>
#include <QString>

class DoorSheet;

class DoorSheetCsv final {
public:
    static QByteArray toCsv(const DoorSheet& sheet);
    // Writes the file completely or leaves an existing one as it was.
    static bool save(const DoorSheet& sheet, const QString& path, QString* error = nullptr);
};
