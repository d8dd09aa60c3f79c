// The widths of the sliding doors and how far neighbouring doors overlap, read from the parts the
// engine lists, for the doors page's caption.
#pragma once

#include "tessarine.h"

#include <QString>
#include <QVector>

class EngineBinding;

class DoorSizes final {
public:
    // The doors among the parts, ordered from left to right.
    static DoorSizes fromParts(const QVector<tess_part>& parts);
    static DoorSizes ofProject(const EngineBinding& engine, tess_project project);

    // Millimetres, left to right.
    const QVector<double>& widths() const { return widths_; }
    // Between each door and its right neighbour (0 where they do not meet), millimetres.
    const QVector<double>& overlaps() const { return overlaps_; }
    // "Ширина дверей: 1016, 1016, 1016 мм\nПерекрытие: 24 мм" (one figure when all overlaps agree);
    // empty without doors.
    QString text() const;

private:
    QVector<double> widths_;
    QVector<double> overlaps_;
};
