// Door widths and overlaps.
#include "core/DoorSizes.h"

#include "core/EngineBinding.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Rounded to whole millimetres for the caption.
QString millimetres(double value) { return QString::number(std::lround(value)); }

}  // namespace

DoorSizes DoorSizes::fromParts(const QVector<tess_part>& parts) {
    QVector<tess_part> doors;
    for (const tess_part& part : parts)
        if (part.kind == TESS_KIND_DOOR) doors << part;
    // Ordered by left edge, so widths and overlaps both run from left to right, whatever order the
    // engine lists the doors in.
    std::sort(doors.begin(), doors.end(), [](const tess_part& a, const tess_part& b) { return a.x < b.x; });
    DoorSizes sizes;
    for (qsizetype i = 0; i < doors.size(); ++i) {
        sizes.widths_ << doors[i].width;
        // The overlap is the previous door's right edge minus this door's left edge. With doors at
        // x 0 and 992, the first 1016 wide, it is 1016 − 992 = 24. A gap gives a negative value,
        // which is clamped to 0.
        if (i > 0) sizes.overlaps_ << std::max(0.0, doors[i - 1].x + doors[i - 1].width - doors[i].x);
    }
    return sizes;
}

DoorSizes DoorSizes::ofProject(const EngineBinding& engine, tess_project project) {
    QVector<tess_part> parts;
    const int count = engine->wardrobe_get_parts_count(project);
    for (int i = 0; i < count; ++i) {
        tess_part part{};
        // A part the engine fails to return is skipped, and the reading goes on with the next
        // index.
        if (engine->wardrobe_get_part(project, i, &part)) parts << part;
    }
    return fromParts(parts);
}

QString DoorSizes::text() const {
    if (widths_.isEmpty()) return {};
    QStringList widths;
    for (double width : widths_) widths << millimetres(width);
    QString text = QCoreApplication::translate("DoorSizes", "Ширина дверей: %1 мм").arg(widths.join(QStringLiteral(", ")));
    // A single door has no neighbour, so the caption has only the widths line.
    if (overlaps_.isEmpty()) return text;
    QStringList overlaps;
    for (double overlap : overlaps_) overlaps << millimetres(overlap);
    // The comparison uses the rounded texts, so overlaps of 23.8 and 24.2 both read "24" and
    // collapse to one figure.
    if (std::all_of(overlaps.begin(), overlaps.end(), [&](const QString& o) { return o == overlaps.front(); }))
        overlaps = QStringList{overlaps.front()};
    return text + QLatin1Char('\n') +
           QCoreApplication::translate("DoorSizes", "Перекрытие: %1 мм").arg(overlaps.join(QStringLiteral(", ")));
}
