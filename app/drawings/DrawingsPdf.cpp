/*
 * Turns the parts into one PDF: two drawing sheets of the wardrobe, then the panel sheets.
 * wardrobeOf reduces the parts to bounding boxes in the engine's millimetres. View and the plan
 * and section lambdas map those boxes onto sheet millimetres, at one scale that fittingScale
 * chooses for the whole set. Sheet 1 has the doorless front with its chains, the plan below it,
 * and the side section either right of the front or below the plan. Sheet 2 has the front with
 * doors and their chains. Each of these two sheets gets a frame and title block, and the title
 * with its sheet counter is then handed on to PanelSheets.
 */
#include "drawings/DrawingsPdf.h"

#include "drawings/DrawingCanvas.h"
#include "drawings/PanelSheets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

// Sections: the wardrobe's geometry from its parts; the front; the plan; the side section; the
// sheets and the title block.

namespace {

constexpr double kLevel = 8;  // mm between dimension chains
// Denominators finest first; fittingScale takes the first that fits, so the order decides the
// result.
const QVector<int> kScales{10, 15, 20, 25, 40, 50, 75, 100};

struct Box {
    double x0, x1, y0, y1, z0, z1;  // z0 the rear, z1 the front
};

// x and y are the part's lowest corner and z its front face, with the depth running backwards: z =
// 600 with depth 560 gives z0 = 40, z1 = 600.
Box boxOf(const tess_part& p) { return {p.x, p.x + p.width, p.y, p.y + p.height, p.z - p.depth, p.z}; }

// What the drawings need of the wardrobe, in the engine's millimetres.
struct Wardrobe {
    QVector<CutListPart> parts;
    Box all{};            // everything but the doors
    double carcassLeft = 0, carcassRight = 0;  // the side walls' outer faces
    QVector<Box> verticals;  // side walls and partitions, left to right
    QVector<Box> doors;
};

// The flat board kinds; the compartment chains and the section use this to tell boards apart from
// drawers, rods and other fittings.
bool isBoard(int kind) {
    return kind == TESS_KIND_WALL_HORIZONTAL || kind == TESS_KIND_WALL_VERTICAL || kind == TESS_KIND_SHELF ||
           kind == TESS_KIND_PARTITION || kind == TESS_KIND_SIDE_SHELF_LEFT || kind == TESS_KIND_SIDE_SHELF_RIGHT;
}

Wardrobe wardrobeOf(const QVector<CutListPart>& parts) {
    Wardrobe w;
    w.parts = parts;
    bool first = true;
    for (const CutListPart& item : parts) {
        const Box b = boxOf(item.part);
        // Doors never widen all, so the front's chains measure the carcass without the door
        // leaves.
        if (item.part.kind == TESS_KIND_DOOR) {
            w.doors << b;
            continue;
        }
        // Verticals are collected before the back-panel skip below.
        if (item.part.kind == TESS_KIND_WALL_VERTICAL || item.part.kind == TESS_KIND_PARTITION) w.verticals << b;
        // The sizes are the carcass's: the thin back panel nailed on behind it is left out.
        if (item.part.kind == TESS_PART_BACK_PANEL) continue;
        // The first box seeds the union so that it does not start from a zero box pulled to the
        // origin; with no parts but doors, all stays all zeros.
        if (first) w.all = b;
        first = false;
        w.all = {std::min(w.all.x0, b.x0), std::max(w.all.x1, b.x1), std::min(w.all.y0, b.y0),
                 std::max(w.all.y1, b.y1), std::min(w.all.z0, b.z0), std::max(w.all.z1, b.z1)};
    }
    // compartments pairs neighbouring edges and the door code compares neighbours, so both lists
    // must run left to right.
    std::sort(w.verticals.begin(), w.verticals.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    std::sort(w.doors.begin(), w.doors.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    QVector<double> walls;
    for (const CutListPart& item : parts)
        if (item.part.kind == TESS_KIND_WALL_VERTICAL) walls << item.part.x << item.part.x + item.part.width;
    std::sort(walls.begin(), walls.end());
    // Without side walls the carcass faces fall back to the bounds of all.
    w.carcassLeft = walls.isEmpty() ? w.all.x0 : walls.first();
    w.carcassRight = walls.isEmpty() ? w.all.x1 : walls.last();
    return w;
}

// The compartments: the spaces between neighbouring vertical boards and the side sections, as x
// ranges.
QVector<QPair<double, double>> compartments(const Wardrobe& w) {
    // Pairs (0,1), (2,3), … of these edges are the gaps between consecutive boards. For all =
    // 0..1000 with verticals 0–16, 492–508 and 984–1000, the pairs are (0,0), (16,492), (508,984)
    // and (1000,1000); the 1 mm test drops the two empty ones.
    QVector<double> edges{w.all.x0};
    for (const Box& b : w.verticals) edges << b.x0 << b.x1;
    edges << w.all.x1;
    QVector<QPair<double, double>> spaces;
    for (int i = 0; i + 1 < edges.size(); i += 2) {
        if (edges[i + 1] - edges[i] > 1) spaces.append({edges[i], edges[i + 1]});
    }
    return spaces;
}

// Maps the engine's millimetres onto the sheet at a scale.
struct View {
    double scale = 20;
    double left = 0, top = 0;  // the sheet position of (originX, originY)
    double originX = 0, originY = 0;
    double x(double mm) const { return left + (mm - originX) / scale; }
    // The sheet's y grows downwards, so heights are flipped: with scale 20, originY 2400 and top
    // 50, mm 2000 maps to 50 + 400 / 20 = 70.
    double y(double mm) const { return top + (originY - mm) / scale; }  // the engine's y upwards
};

QRectF rectOf(const View& v, double x0, double x1, double y0, double y1) {
    // The top-left corner takes y1 because of that flip.
    return QRectF(QPointF(v.x(x0), v.y(y1)), QPointF(v.x(x1), v.y(y0)));
}

// --- the front ---

void drawFront(DrawingCanvas& c, const Wardrobe& w, const View& v, bool doors) {
    // Heights written on the front are measured from the lowest point of the carcass.
    const double floor = w.all.y0;
    for (const CutListPart& item : w.parts) {
        const tess_part& p = item.part;
        const Box b = boxOf(p);
        switch (p.kind) {
        case TESS_KIND_WALL_HORIZONTAL: case TESS_KIND_WALL_VERTICAL: case TESS_KIND_PARTITION:
        case TESS_KIND_SHELF: case TESS_KIND_SIDE_SHELF_LEFT: case TESS_KIND_SIDE_SHELF_RIGHT:
            c.rect(rectOf(v, b.x0, b.x1, b.y0, b.y1), DrawingCanvas::Pen::Thick, QColor(235, 235, 235));
            // Shelf heights are labelled only on the doorless front, as "+" and the top face's
            // height above the floor.
            if (!doors && (p.kind == TESS_KIND_SHELF || p.kind == TESS_KIND_SIDE_SHELF_LEFT ||
                           p.kind == TESS_KIND_SIDE_SHELF_RIGHT))
                c.text({v.x(b.x0) + 1, v.y(b.y1) - 0.8}, QStringLiteral("+") + DrawingCanvas::number(b.y1 - floor),
                       2.2, Qt::AlignLeft | Qt::AlignBottom);
            break;
        case TESS_KIND_DRAWER:
            // Drawers, rods and hangers are drawn only without doors, since the door leaves drawn
            // over them would cover them.
            if (doors) break;
            c.rect(rectOf(v, b.x0, b.x1, b.y0, b.y1), DrawingCanvas::Pen::Normal);
            // An 8 mm stroke marks the drawer's centre, with its height and its bottom's height
            // above the floor written over it.
            c.line({v.x((b.x0 + b.x1) / 2) - 4, v.y((b.y0 + b.y1) / 2)}, {v.x((b.x0 + b.x1) / 2) + 4, v.y((b.y0 + b.y1) / 2)});
            c.text({v.x((b.x0 + b.x1) / 2), v.y((b.y0 + b.y1) / 2) - 1},
                   QCoreApplication::translate("DrawingsPdf", "ящик %1, +%2").arg(DrawingCanvas::number(b.y1 - b.y0), DrawingCanvas::number(b.y0 - floor)),
                   2.2, Qt::AlignHCenter | Qt::AlignBottom);
            break;
        case TESS_KIND_ROD_HORIZONTAL:
            if (doors) break;
            c.rect(rectOf(v, b.x0, b.x1, b.y0, b.y1), DrawingCanvas::Pen::Normal, QColor(200, 200, 200));
            // A rod is labelled by the height of its centre.
            c.text({v.x((b.x0 + b.x1) / 2), v.y(b.y1) - 0.8},
                   QCoreApplication::translate("DrawingsPdf", "штанга +%1").arg(DrawingCanvas::number((b.y0 + b.y1) / 2 - floor)), 2.2,
                   Qt::AlignHCenter | Qt::AlignBottom);
            break;
        case TESS_KIND_ROD_VERTICAL: case TESS_KIND_HANGER: case TESS_KIND_SHOE_HOLDER:
            if (!doors) c.rect(rectOf(v, b.x0, b.x1, b.y0, b.y1), DrawingCanvas::Pen::Thin);
            break;
        default: break;
        }
    }
    if (!doors) return;
    // Doors come after all other parts and are filled white, so they cover everything drawn before
    // them.
    for (const Box& d : w.doors) c.rect(rectOf(v, d.x0, d.x1, d.y0, d.y1), DrawingCanvas::Pen::Thick, Qt::white);
    // The rear door's edge hidden behind the front one.
    for (int i = 0; i + 1 < w.doors.size(); ++i) {
        const Box& a = w.doors[i];
        const Box& b = w.doors[i + 1];
        // Neighbours overlap when the left one's right edge passes the next one's left edge. The
        // door with the larger z1 is in front, and the hidden edge drawn is the rear door's. The
        // line runs only over the height that both doors share.
        if (a.x1 > b.x0) {
            const bool aFront = a.z1 >= b.z1;
            const double hidden = aFront ? b.x0 : a.x1;
            c.line({v.x(hidden), v.y(std::max(a.y0, b.y0))}, {v.x(hidden), v.y(std::min(a.y1, b.y1))},
                   DrawingCanvas::Pen::Hidden);
        }
    }
}

// Vertical chain inside each compartment: the gaps between its horizontal members (boards,
// drawers, rod centres), the boards' own thickness left unnumbered.
void drawCompartmentChains(DrawingCanvas& c, const Wardrobe& w, const View& v) {
    for (const auto& [x0, x1] : compartments(w)) {
        const double mid = (x0 + x1) / 2;
        QVector<QPair<double, double>> solids;  // y ranges that are not gaps
        QVector<double> marks;
        for (const CutListPart& item : w.parts) {
            const Box b = boxOf(item.part);
            // Only parts that cross the compartment's middle belong to its chain.
            if (b.x0 > mid || b.x1 < mid) continue;
            const int kind = item.part.kind;
            // Horizontal boards are both marks and solids; drawers add only their top and bottom,
            // and rods only their centre.
            if (isBoard(kind) && kind != TESS_KIND_WALL_VERTICAL && kind != TESS_KIND_PARTITION) {
                solids.append({b.y0, b.y1});
                marks << b.y0 << b.y1;
            } else if (kind == TESS_KIND_DRAWER) {
                marks << b.y0 << b.y1;
            } else if (kind == TESS_KIND_ROD_HORIZONTAL) {
                marks << (b.y0 + b.y1) / 2;
            }
        }
        std::sort(marks.begin(), marks.end());
        // Marks within 0.01 mm are merged, so members that touch give one mark.
        marks.erase(std::unique(marks.begin(), marks.end(), [](double a, double b) { return qAbs(a - b) < 0.01; }),
                    marks.end());
        // The chain sits 4 mm inside the compartment's right edge on the sheet.
        const double x = v.x(x1) - 4;
        for (int i = 0; i + 1 < marks.size(); ++i) {
            // A span that exactly matches a board's bottom and top is that board's thickness and
            // is skipped: with marks 400, 800 and 818 and a shelf at 800–818, only 400–800 is
            // dimensioned.
            const bool solid = std::any_of(solids.begin(), solids.end(), [&](const QPair<double, double>& s) {
                return qAbs(s.first - marks[i]) < 0.01 && qAbs(s.second - marks[i + 1]) < 0.01;
            });
            if (solid) continue;
            c.dimensionV(v.y(marks[i]), v.y(marks[i + 1]), x, x - 0.5);
        }
    }
}

// Chains above the front: compartments, then the sections and the carcass, then the whole width.
void drawWidthChains(DrawingCanvas& c, const Wardrobe& w, const View& v) {
    const double top = v.y(w.all.y1);
    for (const auto& [x0, x1] : compartments(w)) c.dimensionH(v.x(x0), v.x(x1), top - kLevel, top);
    // The outer bounds and the carcass faces, with duplicates merged; this level is drawn only
    // when side sections exist beyond the walls. For all = 0..1400 and walls at 200..1200 it gives
    // 200, 1000 and 200.
    QVector<double> big{w.all.x0, w.carcassLeft, w.carcassRight, w.all.x1};
    big.erase(std::unique(big.begin(), big.end(), [](double a, double b) { return qAbs(a - b) < 0.01; }), big.end());
    if (big.size() > 2)
        for (int i = 0; i + 1 < big.size(); ++i) c.dimensionH(v.x(big[i]), v.x(big[i + 1]), top - 2 * kLevel, top);
    c.dimensionH(v.x(w.all.x0), v.x(w.all.x1), top - 3 * kLevel, top);
    c.dimensionV(v.y(w.all.y0), v.y(w.all.y1), v.x(w.all.x0) - kLevel, v.x(w.all.x0));
}

void drawDoorChains(DrawingCanvas& c, const Wardrobe& w, const View& v) {
    const double top = v.y(w.all.y1);
    for (int i = 0; i < w.doors.size(); ++i) {
        const Box& d = w.doors[i];
        // Doors alternate between the first and second levels, so the chains of overlapping doors
        // do not share a line.
        c.dimensionH(v.x(d.x0), v.x(d.x1), top - kLevel * (1 + i % 2), top);
    }
    for (int i = 0; i + 1 < w.doors.size(); ++i) {
        // A positive overlap means the next door starts before this one ends; its width is written
        // below the front, centred on the overlap.
        const double overlap = w.doors[i].x1 - w.doors[i + 1].x0;
        if (overlap <= 0) continue;
        c.text({v.x(w.doors[i + 1].x0 + overlap / 2), v.y(w.all.y0) + 3},
               QCoreApplication::translate("DrawingsPdf", "нахлёст %1").arg(DrawingCanvas::number(overlap)), 2.2, Qt::AlignHCenter | Qt::AlignTop);
    }
    if (!w.doors.isEmpty())
        c.dimensionH(v.x(w.doors.first().x0), v.x(w.doors.last().x1), top - 3 * kLevel, top);
    c.dimensionH(v.x(w.all.x0), v.x(w.all.x1), top - 4 * kLevel, top);
    c.dimensionV(v.y(w.all.y0), v.y(w.all.y1), v.x(w.all.x0) - kLevel, v.x(w.all.x0));
    if (!w.doors.isEmpty())
        c.dimensionV(v.y(w.doors.first().y0), v.y(w.doors.first().y1), v.x(w.all.x1) + kLevel, v.x(w.all.x1));
}

// --- the plan: seen from above, the front at the bottom ---

void drawPlan(DrawingCanvas& c, const Wardrobe& w, double left, double top, double scale) {
    // The plan shares the front's x mapping; its y grows with z, so the front face z1 lands at the
    // bottom.
    auto X = [&](double x) { return left + (x - w.all.x0) / scale; };
    auto Y = [&](double z) { return top + (z - w.all.z0) / scale; };
    for (const CutListPart& item : w.parts) {
        const int kind = item.part.kind;
        const Box b = boxOf(item.part);
        // Only horizontal walls with y >= 0 count as the outline and get the thick pen; the other
        // listed kinds get the normal pen, and every other part is left out.
        const bool outline = kind == TESS_KIND_WALL_HORIZONTAL && item.part.y >= 0;
        if (outline || kind == TESS_KIND_WALL_VERTICAL || kind == TESS_KIND_PARTITION || kind == TESS_KIND_DOOR ||
            kind == TESS_PART_BACK_PANEL || kind == TESS_PART_SECTION_BOARD_LEFT || kind == TESS_PART_SECTION_BOARD_RIGHT)
            c.rect(QRectF(QPointF(X(b.x0), Y(b.z0)), QPointF(X(b.x1), Y(b.z1))),
                   outline ? DrawingCanvas::Pen::Thick : DrawingCanvas::Pen::Normal);
    }
    // All chains on the left, as the title block may sit to the right. Nearest, the doors' rails
    // and the depth behind them; then the whole depth.
    c.dimensionV(Y(w.all.z1), Y(w.all.z0), X(w.all.x0) - 2 * kLevel, X(w.all.x0));
    // Starting from the front face, so with no doors doorsRear stays z1 and no split is drawn.
    double doorsRear = w.all.z1;
    for (const Box& d : w.doors) doorsRear = std::min(doorsRear, d.z0);
    if (!w.doors.isEmpty()) {
        // Nearest level: front to the doors' rear, then the rest of the depth; the whole depth
        // sits one level further out.
        c.dimensionV(Y(w.all.z1), Y(doorsRear), X(w.all.x0) - kLevel, X(w.all.x0));
        c.dimensionV(Y(doorsRear), Y(w.all.z0), X(w.all.x0) - kLevel, X(w.all.x0));
    }
    c.text({X((w.all.x0 + w.all.x1) / 2), Y(w.all.z1) + 3}, QCoreApplication::translate("DrawingsPdf", "План"), 3.5, Qt::AlignHCenter | Qt::AlignTop, 0, true);
}

// --- the side section through the deepest compartment: the front on the left ---

double deepestCompartment(const Wardrobe& w) {
    // The carcass middle is returned when no compartment inside the carcass exists.
    double best = (w.carcassLeft + w.carcassRight) / 2, depth = -1, width = -1;
    for (const auto& [x0, x1] : compartments(w)) {
        // Compartments outside the carcass, the side sections, are skipped.
        if (x1 <= w.carcassLeft || x0 >= w.carcassRight) continue;
        double deepest = 0;
        for (const CutListPart& item : w.parts) {
            const Box b = boxOf(item.part);
            // Depth comes from the non-door parts crossing the compartment's middle; parts 1000 mm
            // or taller are left out.
            if (item.part.kind != TESS_KIND_DOOR && b.x0 <= (x0 + x1) / 2 && b.x1 >= (x0 + x1) / 2 && b.y1 - b.y0 < 1000)
                deepest = std::max(deepest, b.z1 - b.z0);
        }
        // A compartment wins if it is deeper by more than 0.01 mm; on a tie the wider one wins,
        // and otherwise the earlier one stays.
        if (deepest > depth + 0.01 || (qAbs(deepest - depth) < 0.01 && x1 - x0 > width)) {
            best = (x0 + x1) / 2;
            depth = deepest;
            width = x1 - x0;
        }
    }
    return best;
}

void drawSection(DrawingCanvas& c, const Wardrobe& w, double left, double top, double scale) {
    const double at = deepestCompartment(w);
    // z is reversed, so the front face z1 is at the section's left.
    auto X = [&](double z) { return left + (w.all.z1 - z) / scale; };
    auto Y = [&](double y) { return top + (w.all.y1 - y) / scale; };
    for (const CutListPart& item : w.parts) {
        const tess_part& p = item.part;
        const Box b = boxOf(p);
        const QRectF r(QPointF(X(b.z1), Y(b.y1)), QPointF(X(b.z0), Y(b.y0)));
        // Side walls lying wholly left of the cut are seen beyond it and drawn thin, whether or
        // not they cross the cut.
        if (p.kind == TESS_KIND_WALL_VERTICAL && b.x1 <= at) {
            c.rect(r, DrawingCanvas::Pen::Thin);  // the side wall beyond
            continue;
        }
        if (b.x0 > at || b.x1 < at) continue;
        if (p.kind == TESS_KIND_ROD_HORIZONTAL) {
            // A rod is a circle of half its thickness at scale, never smaller than 0.6 mm.
            c.circle(QPointF(X((b.z0 + b.z1) / 2), Y((b.y0 + b.y1) / 2)), std::max(0.6, p.thickness / 2 / scale),
                     DrawingCanvas::Pen::Normal);
        } else if (isBoard(p.kind) || p.kind == TESS_KIND_DOOR || p.kind == TESS_PART_BACK_PANEL) {
            c.rect(r, DrawingCanvas::Pen::Thick, QColor(210, 210, 210));
        } else if (p.kind == TESS_KIND_DRAWER) {
            c.rect(r, DrawingCanvas::Pen::Normal);
        }
    }
    // The depth chain sits below the section and the height chain right of it.
    c.dimensionH(X(w.all.z1), X(w.all.z0), Y(w.all.y0) + kLevel, Y(w.all.y0));
    c.dimensionV(Y(w.all.y0), Y(w.all.y1), X(w.all.z0) + kLevel, X(w.all.z0));
    c.text({(X(w.all.z1) + X(w.all.z0)) / 2, Y(w.all.y0) + kLevel + 3},
           QCoreApplication::translate("DrawingsPdf", "Разрез по x = %1").arg(DrawingCanvas::number(at)), 3, Qt::AlignHCenter | Qt::AlignTop, 0, true);
}

}  // namespace

// For a 2400 × 2400 drawing in 150 × 120 of room, 1:15 gives 160 wide and fails, while 1:20 gives
// 120 × 120 and fits. If nothing fits the coarsest scale is used, and an empty list gives 1.
int DrawingsPdf::fittingScale(QSizeF drawing, QSizeF room, const QVector<int>& scales) {
    for (const int scale : scales) {
        if (drawing.width() / scale <= room.width() && drawing.height() / scale <= room.height()) return scale;
    }
    return scales.isEmpty() ? 1 : scales.last();
}

void DrawingsPdf::frame(DrawingCanvas& c, QSizeF sheet, const Title& t) {
    const QRectF border(QPointF(kMargin, kMargin), QPointF(sheet.width() - kMargin, sheet.height() - kMargin));
    c.rect(border, DrawingCanvas::Pen::Thick);
    // The block is anchored to the border's bottom-right corner.
    const QRectF block(border.bottomRight() - QPointF(kTitleBlock.width(), kTitleBlock.height()), kTitleBlock);
    c.rect(block, DrawingCanvas::Pen::Thick, Qt::white);
    // Three equal rows; the left 90 mm holds project, drawing and company, and the right part
    // holds sheet, scale and date.
    const double row = kTitleBlock.height() / 3;
    const double split = block.left() + 90;
    for (int i = 1; i < 3; ++i) c.line({block.left(), block.top() + row * i}, {block.right(), block.top() + row * i});
    c.line({split, block.top()}, {split, block.bottom()});
    auto cell = [&](double x, int r, const QString& text, double height, bool bold) {
        c.text({x + 2, block.top() + row * r + row / 2}, text, height, Qt::AlignLeft | Qt::AlignVCenter, 0, bold);
    };
    cell(block.left(), 0, t.project, 3.5, true);
    cell(block.left(), 1, t.drawing, 3, false);
    cell(block.left(), 2, t.company, 3, false);
    cell(split, 0, QCoreApplication::translate("DrawingsPdf", "Лист %1").arg(t.sheet), 3, false);
    // The scale cell is left blank when the scale is not positive.
    cell(split, 1, t.scale > 0 ? QCoreApplication::translate("DrawingsPdf", "М 1:%1").arg(t.scale) : QString(), 3, false);
    cell(split, 2, QLocale(QLocale::Russian).toString(t.date, QStringLiteral("dd.MM.yyyy")), 3, false);
}

bool DrawingsPdf::write(const QString& file, const QVector<CutListPart>& parts, const PanelDrilling& drilling,
                        const Options& options, QString* reason) {
    QPdfWriter pdf(file);
    // This resolution is also passed to DrawingCanvas.
    pdf.setResolution(600);
    pdf.setTitle(options.project);
    pdf.setCreator(QStringLiteral("Morvane"));
    // Zero margins make the full page the sheet; frame draws its own margin.
    pdf.setPageLayout(QPageLayout(QPageSize(options.paper), options.orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        if (reason) *reason = QCoreApplication::translate("DrawingsPdf", "не удалось создать %1").arg(file);
        return false;
    }
    DrawingCanvas c(painter, pdf.resolution());
    // The sheet size in millimetres, with the orientation already applied.
    const QSizeF sheet = pdf.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const Wardrobe w = wardrobeOf(parts);
    const double width = w.all.x1 - w.all.x0, height = w.all.y1 - w.all.y0, depth = w.all.z1 - w.all.z0;
    // Room: the frame less the chains (4 levels above, 2 left, the section's 2 right) and the plan
    // below with its title.
    // Two arrangements: the section right of the front (the plan below the front), or, on narrow
    // sheets, the section below the plan. Room: the frame less the chains (4 levels above the
    // front, 2 left of it, 2 right of the section) and the titles.
    const QSizeF besideRoom(sheet.width() - 2 * kMargin - 6 * kLevel - 20, sheet.height() - 2 * kMargin - 6 * kLevel - 16);
    const QSizeF belowRoom(sheet.width() - 2 * kMargin - 5 * kLevel, sheet.height() - 2 * kMargin - 10 * kLevel - 30);
    const int besideScale = fittingScale(QSizeF(width + depth, height + depth), besideRoom, kScales);
    const int belowScale = fittingScale(QSizeF(width, 2 * height + depth), belowRoom, kScales);
    // The stacked layout is used only when it gives a strictly finer scale; on a tie the section
    // stays beside the front.
    const bool below = belowScale < besideScale;
    const int scale = below ? belowScale : besideScale;
    Title title{options.project, {}, options.company, options.date, scale, 1};

    View v;
    v.scale = scale;
    v.originX = w.all.x0;
    // The origin is the top-left of the carcass, so the front hangs down from v.top.
    v.originY = w.all.y1;
    v.left = kMargin + 3 * kLevel;
    v.top = kMargin + 4 * kLevel + 8;
    // The plan starts four levels below the front, leaving room for the front's title.
    const double planTop = v.y(w.all.y0) + 4 * kLevel;
    const double sectionLeft = below ? v.left : v.x(w.all.x1) + 2 * kLevel + 6;
    // Stacked, the section follows the plan's depth at scale plus two levels; beside, it shares
    // the front's top.
    const double sectionTop = below ? planTop + depth / scale + 2 * kLevel : v.top;

    c.setScale(scale);
    title.drawing = QCoreApplication::translate("DrawingsPdf", "Фасад без дверей, план, разрез");
    frame(c, sheet, title);
    drawFront(c, w, v, false);
    drawWidthChains(c, w, v);
    drawCompartmentChains(c, w, v);
    c.text({v.x((w.all.x0 + w.all.x1) / 2), v.y(w.all.y0) + 2}, QCoreApplication::translate("DrawingsPdf", "Фасад без дверей"), 3.5,
           Qt::AlignHCenter | Qt::AlignTop, 0, true);
    drawPlan(c, w, v.left, planTop, scale);
    drawSection(c, w, sectionLeft, sectionTop, scale);

    // The same View is reused, so both fronts sit at one place and scale on their sheets.
    pdf.newPage();
    ++title.sheet;
    title.drawing = QCoreApplication::translate("DrawingsPdf", "Фасад с дверями");
    frame(c, sheet, title);
    drawFront(c, w, v, true);
    drawDoorChains(c, w, v);
    c.text({v.x((w.all.x0 + w.all.x1) / 2), v.y(w.all.y0) + 8}, QCoreApplication::translate("DrawingsPdf", "Фасад с дверями"), 3.5,
           Qt::AlignHCenter | Qt::AlignTop, 0, true);

    // The drilled boards, then the cut list's panels that have no box of their own in the model
    // (the doors and the boards of the drawers' boxes), undrilled, with their quantity.
    QVector<DrilledPanel> sheets = drilling.panels();
    const CutList list = CutList::fromParts(parts);
    for (const CutListPanel& row : list.panels()) {
        // Only door and drawer rows are added here, undrilled.
        if (row.kind != TESS_KIND_DOOR && row.kind != TESS_KIND_DRAWER) continue;
        DrilledPanel panel;
        panel.number = row.number;
        // The quantity is added to the name only when it is more than one.
        panel.name = row.quantity > 1 ? QCoreApplication::translate("DrawingsPdf", "%1, %2 шт.").arg(row.name).arg(row.quantity) : row.name;
        panel.material = row.material;
        panel.grain = row.grain;
        panel.length = row.length;
        panel.width = row.width;
        panel.thickness = row.thickness;
        panel.bands = row.bands;
        sheets << panel;
    }
    PanelSheets panels(c, pdf, sheet, title);
    panels.draw(sheets);
    // The painter is ended before the file is checked.
    painter.end();
    // A missing or empty file after ending is reported as a failed write.
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) {
        if (reason) *reason = QCoreApplication::translate("DrawingsPdf", "не удалось записать %1").arg(file);
        return false;
    }
    return true;
}
