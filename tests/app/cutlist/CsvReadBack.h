// Reads a CSV file back the way a spreadsheet program's importer does, with Python's csv module
// (UTF-8 with its byte-order mark, quoted fields, the given delimiter): rows of fields, or no rows
// when the reader fails.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVector>

inline QVector<QStringList> readCsvBack(const QString& path, QChar delimiter) {
    static const char* const kScript =
        "import csv, json, sys\n"
        "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
        "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
        "sys.stdout.write(json.dumps(rows))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path, QString(delimiter)});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) return {};
    QVector<QStringList> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray()) fields << field.toString();
        rows << fields;
    }
    return rows;
}
