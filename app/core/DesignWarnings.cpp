/*
 * Builds the warnings for a design from the parts the engine lists, then from the carcass size.
 * `fromEngine` reads the parts and the size through the binding and hands them to `check`. `check`
 * adds at most one warning for each carcass dimension, then walks the parts in index order, so
 * each warning's part index matches the engine's list. A door is checked only against the door
 * limits. A drawer, hanger or shoe holder is checked against the clear width of the compartment it
 * stands in.
 */
#include "core/DesignWarnings.h"

#include "core/EngineBinding.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Every comparison below widens its bound by this much, so a size that differs from a limit only
// by the engine's rounding raises no warning.
constexpr double kTolerance = 0.5;  // mm: the engine's own rounding never counts as a fault

// Whole millimetres for the messages: 599.6 reads as "600".
QString mm(double value) { return QString::number(std::lround(value)); }

// The elements that stand in one compartment and need its width.
QString elementName(int kind) {
    // Only these three kinds get a name; every other kind yields an empty name and is skipped by
    // `check`.
    switch (kind) {
    case TESS_KIND_DRAWER: return QCoreApplication::translate("DesignWarnings", "Ящик выдвижной");
    case TESS_KIND_HANGER: return QCoreApplication::translate("DesignWarnings", "Выдвижная вешалка");
    case TESS_KIND_SHOE_HOLDER: return QCoreApplication::translate("DesignWarnings", "Держатель для обуви");
    default: return {};
    }
}

// A drawer needs at least `kMinDrawerWidth`, however narrow the drawer itself is. A 200 mm drawer
// needs 250 mm, a 400 mm one needs 400 mm.
double neededWidth(const tess_part& part) {
    return part.kind == TESS_KIND_DRAWER ? std::max(part.width, DesignWarnings::kMinDrawerWidth) : part.width;
}

// The clear width between the nearest upright boards (side walls and partitions) left and right of
// the element's middle at its height; 0 when it has none on a side (it then stands in no
// compartment of the carcass).
double compartmentWidth(const QVector<tess_part>& parts, const tess_part& element) {
    // The element's horizontal middle decides which boards count as left and which as right.
    const double middle = element.x + element.width / 2;
    double left = -std::numeric_limits<double>::infinity();
    double right = std::numeric_limits<double>::infinity();
    for (const tess_part& board : parts) {
        if (board.kind != TESS_KIND_WALL_VERTICAL && board.kind != TESS_KIND_PARTITION) continue;
        // A board counts only when its vertical span overlaps the element's. Spans that just touch
        // at an edge do not count, because both comparisons are strict.
        const bool beside = board.y < element.y + element.height && board.y + board.height > element.y;
        if (!beside) continue;
        // Of the boards ending left of the middle, the one ending furthest right wins. Of those
        // starting right of it, the one starting furthest left wins, so the nearest board on each
        // side bounds the compartment.
        if (board.x + board.width <= middle + kTolerance) left = std::max(left, board.x + board.width);
        if (board.x >= middle - kTolerance) right = std::min(right, board.x);
    }
    // With a left board ending at 18 and a right one starting at 918, the width is 900. With no
    // board on one side, that bound stays infinite and 0 is returned.
    return std::isfinite(left) && std::isfinite(right) ? right - left : 0;
}

void checkCarcass(QVector<DesignWarning>& warnings, DesignWarning::Kind kind, const QString& what, double value,
                  double minimum, double maximum) {
    // A value of 0 or less is never reported. Within the range widened by the tolerance there is
    // no warning either: a width of 599.6 passes because the minimum becomes 599.5.
    if (value <= 0 || (value >= minimum - kTolerance && value <= maximum + kTolerance)) return;
    // -1 as the part index marks the warning as the carcass's own.
    warnings.append({kind, -1,
                     QCoreApplication::translate("DesignWarnings", "%1 корпуса %2 мм вне обычных размеров (%3–%4 мм)")
                         .arg(what, mm(value), mm(minimum), mm(maximum))});
}

}  // namespace

QVector<DesignWarning> DesignWarnings::check(const QVector<tess_part>& parts, const Carcass& carcass,
                                             const Limits& limits) {
    QVector<DesignWarning> warnings;
    checkCarcass(warnings, DesignWarning::Kind::CarcassWidth, QCoreApplication::translate("DesignWarnings", "Ширина"), carcass.width, kMinWidth, kMaxWidth);
    checkCarcass(warnings, DesignWarning::Kind::CarcassHeight, QCoreApplication::translate("DesignWarnings", "Высота"), carcass.height, kMinHeight, kMaxHeight);
    checkCarcass(warnings, DesignWarning::Kind::CarcassDepth, QCoreApplication::translate("DesignWarnings", "Глубина"), carcass.depth, kMinDepth, kMaxDepth);

    // Doors are numbered 1, 2, … in the order the engine lists them, for the message only. The
    // warning itself keeps the part index `i`.
    int door = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const tess_part& part = parts[i];
        if (part.kind == TESS_KIND_DOOR) {
            ++door;
            // The branches exclude each other, so one door yields at most one warning.
            if (part.width < limits.minDoorWidth - kTolerance) {
                warnings.append({DesignWarning::Kind::DoorTooNarrow, i,
                                 QCoreApplication::translate("DesignWarnings", "Дверь %1: ширина %2 мм меньше наименьшей (%3 мм)")
                                     .arg(door)
                                     .arg(mm(part.width), mm(limits.minDoorWidth))});
            } else if (part.width > limits.maxDoorWidth + kTolerance) {
                warnings.append({DesignWarning::Kind::DoorTooWide, i,
                                 QCoreApplication::translate("DesignWarnings", "Дверь %1: ширина %2 мм больше наибольшей (%3 мм)")
                                     .arg(door)
                                     .arg(mm(part.width), mm(limits.maxDoorWidth))});
            }
            // Doors never take the compartment check.
            continue;
        }
        const QString name = elementName(part.kind);
        if (name.isEmpty()) continue;
        const double compartment = compartmentWidth(parts, part);
        const double needed = neededWidth(part);
        // A compartment width of 0 means no compartment was found, and then no warning is given.
        if (compartment > 0 && needed > compartment + kTolerance) {
            warnings.append({DesignWarning::Kind::CompartmentTooNarrow, i,
                             QCoreApplication::translate("DesignWarnings", "Отделение шириной %1 мм уже, чем нужно элементу «%2» (%3 мм)")
                                 .arg(mm(compartment), name, mm(needed))});
        }
    }
    return warnings;
}

QVector<DesignWarning> DesignWarnings::fromEngine(const EngineBinding& engine, tess_project project,
                                                  const Limits& limits) {
    QVector<tess_part> parts;
    // Reading stops at the first part the engine fails to return, so only the parts before it are
    // checked.
    const int count = engine->wardrobe_get_parts_count(project);
    for (int i = 0; i < count; ++i) {
        tess_part part{};
        if (!engine->wardrobe_get_part(project, i, &part)) break;
        parts.append(part);
    }
    Carcass carcass;
    double thickness = 0;
    // The call fills four values. Only the carcass's width, height and depth go into `check`.
    engine->wardrobe_get_size(project, &carcass.width, &carcass.height, &carcass.depth, &thickness);
    return check(parts, carcass, limits);
}
