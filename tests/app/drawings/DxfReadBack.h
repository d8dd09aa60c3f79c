// DXF files read back by ezdxf (read_dxf.py beside this file): per file the audit's error count,
// the outlines of layer CONTOUR and the circles, to compare with the panels they were made from.
#pragma once

#include "drawings/DrilledPanel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <algorithm>

inline QJsonObject readDxfBack(const QString& folder, QString* failure) {
    QProcess process;
    // Debian's interpreter, which has python3-ezdxf, not one found first on the path.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                              : QStringLiteral("python3");
    process.start(python, {QStringLiteral(MORVANE_TEST_DATA "/../app/drawings/read_dxf.py"), folder});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        *failure = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// The panel's holes as "layer x y r" lines, sorted, placed at origin (x0, 0).
inline QStringList expectedCircles(const DrilledPanel& panel, double x0 = 0) {
    QStringList lines;
    for (const DrillHole& h : panel.holes)
        lines << QStringLiteral("%1 %2 %3 %4").arg(h.layer()).arg(x0 + h.u, 0, 'f', 2).arg(h.v, 0, 'f', 2).arg(h.diameter / 2, 0, 'f', 2);
    lines.sort();
    return lines;
}

// The circles of a read-back file with x in x0 ... x1 in the same form.
inline QStringList readCircles(const QJsonObject& file, double x0 = -1e9, double x1 = 1e9) {
    QStringList lines;
    for (const QJsonValue& value : file.value(QStringLiteral("circles")).toArray()) {
        const QJsonArray c = value.toArray();
        if (c[0].toDouble() < x0 - 0.01 || c[0].toDouble() > x1 + 0.01) continue;
        lines << QStringLiteral("%1 %2 %3 %4").arg(c[3].toString()).arg(c[0].toDouble(), 0, 'f', 2).arg(c[1].toDouble(), 0, 'f', 2).arg(c[2].toDouble(), 0, 'f', 2);
    }
    lines.sort();
    return lines;
}

// Whether the file has a closed CONTOUR outline that is the rectangle x0, 0 to x0 + length, width.
inline bool hasOutline(const QJsonObject& file, double x0, double length, double width) {
    for (const QJsonValue& value : file.value(QStringLiteral("outlines")).toArray()) {
        const QJsonObject outline = value.toObject();
        const QJsonArray points = outline.value(QStringLiteral("points")).toArray();
        if (!outline.value(QStringLiteral("closed")).toBool() || points.size() != 4) continue;
        const double expected[4][2] = {{x0, 0}, {x0 + length, 0}, {x0 + length, width}, {x0, width}};
        bool same = true;
        for (int i = 0; i < 4; ++i) {
            const QJsonArray p = points[i].toArray();
            same = same && qAbs(p[0].toDouble() - expected[i][0]) < 0.001 && qAbs(p[1].toDouble() - expected[i][1]) < 0.001;
        }
        if (same) return true;
    }
    return false;
}
