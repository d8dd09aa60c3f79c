// The estimate's lines as CSV for spreadsheets: group, name, quantity, unit, price, sum and whether
// the price is missing, then the subtotal, markup, VAT and total rows; comma separated, numbers with
// a point, UTF-8 with a byte-order mark, CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>

class Estimate;

class EstimateCsv final {
public:
    static QByteArray toCsv(const Estimate& estimate);
    // Writes the file completely or leaves an existing one as it was; false with the reason.
    static bool save(const Estimate& estimate, const QString& path, QString* error = nullptr);
};
