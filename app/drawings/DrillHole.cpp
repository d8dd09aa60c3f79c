/*
 * Builds a hole's DXF layer name from where it enters, its diameter and its depth, rounded to
 * hundredths.
 */
#include "drawings/DrillHole.h"

#include <cmath>

QString DrillHole::layer() const {
    auto number = [](double value) { return QString::number(std::round(value * 100) / 100, 'g', 8); };
    const QString name = QStringLiteral("DRILL_%1_%2_%3")
                             .arg(inFace() ? QStringLiteral("V") : QStringLiteral("H"), number(diameter), number(depth));
    return side == FaceB ? name + QStringLiteral("_B") : name;
}
