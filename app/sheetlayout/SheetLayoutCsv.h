// The placements of the sheet layout as CSV: one row a part on a sheet with its board, sheet,
// number, name, position from the sheet's corner, size as laid and whether it is turned.
// UTF-8 with a byte-order mark, comma, decimal point, millimetres, CRLF.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

struct MaterialSheets;

class SheetLayoutCsv final {
public:
    static QByteArray toCsv(const QVector<MaterialSheets>& groups);
    // Writes the file completely or leaves an existing one as it was; false with the reason.
    static bool save(const QVector<MaterialSheets>& groups, const QString& path, QString* error = nullptr);
};
