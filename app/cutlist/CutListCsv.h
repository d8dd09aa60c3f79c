// The cut list as a CSV file for spreadsheets and panel-saw programs: a preset of columns, the
// separator, the decimal mark and the unit the user picks; UTF-8 with a byte-order mark so that
// spreadsheets show the Russian names.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

class CutList;

class CutListCsv final {
public:
    enum class Preset {
        Generic,    // every column, Russian headings
        Optimizer,  // Length,Width,Qty,Label,Enabled,Material (cut sizes, commas left out of labels)
        EdgeBands,  // Description,Length,Width,Qty,Rotate,Material and the four band columns
    };
    enum class Unit { Millimetres, Inches };

    struct Options {
        Preset preset = Preset::Generic;
        QChar separator = QLatin1Char(',');
        QChar decimalMark = QLatin1Char('.');
        Unit unit = Unit::Millimetres;
    };

    // The file's bytes: the byte-order mark, a heading row and one row per panel, CRLF line ends.
    static QByteArray toCsv(const CutList& list, const Options& options);
    // Writes the file completely or leaves an existing one as it was; false on failure, with the
    // reason in error.
    static bool save(const CutList& list, const QString& path, const Options& options, QString* error = nullptr);

    static QStringList presetNames();  // in the order of Preset
    // A length in the option's unit and decimal mark: millimetres to 0.1, inches to 0.001.
    static QString number(double millimetres, const Options& options);
};
