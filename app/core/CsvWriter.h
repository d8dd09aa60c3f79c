// The text of a CSV file as spreadsheets read it: fields quoted where they must be, rows ended by
// CR LF, the whole in UTF-8 after a byte-order mark. Numbers are written with a decimal point
// whatever the locale.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

class CsvWriter final {
public:
    explicit CsvWriter(QChar separator = QLatin1Char(','));

    void addRow(const QStringList& fields);
    // The byte-order mark and the rows added so far.
    QByteArray bytes() const;

    // The text as it is when it holds neither the separator, a quote nor a line break; otherwise
    // in quotes, its quotes doubled.
    static QString field(const QString& text, QChar separator);
    // At most `decimals` decimals with a point, trailing zeros dropped, never "-0".
    static QString number(double value, int decimals);

private:
    QChar separator_;
    QString text_;
};
