/*
 * Works out every hole to drill in the wardrobe's boards from the parts' boxes in world
 * coordinates. fromParts makes one DrilledPanel per board, then drills in a fixed order: joints,
 * shelf pins, rod holders, drawer runners and door rails. Every hole goes through faceHole or
 * edgeHole, which turn a world point into the panel's u and v. It then goes through add, which
 * refuses a hole too close to an edge or to a hole already on the panel, so earlier steps take
 * precedence. Refused holes and short joints leave a translated message in warnings_ rather than
 * stopping the run.
 */
#include "drawings/PanelDrilling.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

// Sections: the boards' boxes and frames; joints (confirmat, dowel and minifix); shelf pins; rods;
// drawer runners; door rails; the hole checks.

namespace {

constexpr double kTouch = 0.5;       // faces closer than this touch
constexpr double kRunnerGap = 30;    // a runner bridges at most this between drawer and board
constexpr double kRunnerEndRoom = 20;

// A part's box: min and max along x, y, z (z from its rear to its front face).
struct Box {
    double lo[3];
    double hi[3];
    double mid(int axis) const { return (lo[axis] + hi[axis]) / 2; }
    double size(int axis) const { return hi[axis] - lo[axis]; }
};

// z is the part's front face, and its depth runs backwards from there: a part at z = 600 with
// depth 580 spans 20..600.
Box boxOf(const tess_part& p) {
    return {{p.x, p.y, p.z - p.depth}, {p.x + p.width, p.y + p.height, p.z}};
}

bool isHorizontal(int kind) {
    return kind == TESS_KIND_WALL_HORIZONTAL || kind == TESS_KIND_SHELF || kind == TESS_KIND_SIDE_SHELF_LEFT ||
           kind == TESS_KIND_SIDE_SHELF_RIGHT;
}
bool isVertical(int kind) { return kind == TESS_KIND_WALL_VERTICAL || kind == TESS_KIND_PARTITION; }
bool isFrontal(int kind) {
    return kind == TESS_PART_BACK_PANEL || kind == TESS_PART_SECTION_BOARD_LEFT || kind == TESS_PART_SECTION_BOARD_RIGHT;
}

// The board's thickness axis and its frame's u and v axes (see DrilledPanel).
int thicknessAxis(int kind) { return isHorizontal(kind) ? 1 : isVertical(kind) ? 0 : 2; }
// u lies along x for horizontal boards and along y for the rest. v lies along x for frontal boards
// and along z for the rest. The frame's origin is the box's minimum on both axes.
int uAxis(int kind) { return isHorizontal(kind) ? 0 : 1; }
int vAxis(int kind) { return isFrontal(kind) ? 0 : 2; }

double rounded(double mm) { return std::round(mm * 100) / 100; }

// Uses the Russian locale, so decimals take a comma: 12.5 prints as "12,5".
QString mm(double value) { return QLocale(QLocale::Russian).toString(rounded(value), 'g', 8); }

// Negative when the boxes are apart along axis, and zero when they just touch.
double overlap(const Box& a, const Box& b, int axis) {
    return std::min(a.hi[axis], b.hi[axis]) - std::max(a.lo[axis], b.lo[axis]);
}

}  // namespace

// The order matters because add only checks a new hole against holes already placed. A later hole
// that clashes is the one dropped.
PanelDrilling PanelDrilling::fromParts(const QVector<CutListPart>& parts, const DrillingRules& rules,
                                       const EdgeBanding& banding) {
    PanelDrilling drilling;
    drilling.rules_ = rules;
    drilling.addPanels(parts, CutList::fromParts(parts, banding));
    drilling.drillJoints();
    drilling.drillShelfPins(parts);
    drilling.drillRods(parts);
    drilling.drillRunners(parts);
    drilling.drillRails(parts);
    return drilling;
}

void PanelDrilling::addPanels(const QVector<CutListPart>& parts, const CutList& list) {
    for (int i = 0; i < parts.size(); ++i) {
        const tess_part& p = parts[i].part;
        // Parts of any other kind get no panel; rods, drawers and doors are read later only to
        // place holes.
        if (!isHorizontal(p.kind) && !isVertical(p.kind) && !isFrontal(p.kind)) continue;
        DrilledPanel panel;
        panel.partIndex = i;
        panel.part = p;
        panel.name = CutList::panelName(p.kind, p.y);
        panel.material = parts[i].material;
        panel.grain = parts[i].textured;
        const Box box = boxOf(p);
        panel.length = rounded(box.size(uAxis(p.kind)));
        panel.width = rounded(box.size(vAxis(p.kind)));
        panel.thickness = rounded(p.thickness);
        // The cut list row is matched by kind, name, material, and length and width to within
        // 0.01. With no match, number stays 0 and the bands stay zero.
        for (const CutListPanel& row : list.panels()) {
            if (row.kind == p.kind && row.name == panel.name && row.material == panel.material &&
                qAbs(row.length - panel.length) < 0.01 && qAbs(row.width - panel.width) < 0.01) {
                panel.number = row.number;
                panel.bands = row.bands;
                break;
            }
        }
        // copy counts the panels already added with the same number: the third panel of row 3 gets
        // copy 3 and the label "3.3".
        panel.copy = 1 + static_cast<int>(std::count_if(panels_.begin(), panels_.end(), [&](const DrilledPanel& other) {
                         return other.number == panel.number;
                     }));
        panels_.append(panel);
    }
}

int PanelDrilling::panelOfPart(int partIndex) const {
    for (int i = 0; i < panels_.size(); ++i) {
        if (panels_[i].partIndex == partIndex) return i;
    }
    // Returns -1 when the part has no panel.
    return -1;
}

// --- joints ---

void PanelDrilling::drillJoints() {
    // Every ordered pair of panels is tried, and drillJoint returns at once unless the pair
    // actually forms a joint.
    for (int face = 0; face < panels_.size(); ++face) {
        for (int edge = 0; edge < panels_.size(); ++edge) {
            if (face == edge) continue;
            const int kind = panels_[edge].part.kind;
            if (kind == TESS_KIND_SHELF && !rules_.shelvesFixed) continue;  // on shelf pins
            // If either board of the pair is thinner than thinBoard, the pair gets no joint holes.
            if (panels_[face].thickness < rules_.thinBoard || panels_[edge].thickness < rules_.thinBoard) continue;
            drillJoint(face, edge);
        }
    }
}

// The end of board `edge` on a face of board `face`: the fixings go through that face into the end.
void PanelDrilling::drillJoint(int face, int edge) {
    const Box fb = boxOf(panels_[face].part);
    const Box eb = boxOf(panels_[edge].part);
    const int a = thicknessAxis(panels_[face].part.kind);
    const int b = thicknessAxis(panels_[edge].part.kind);
    // Boards with the same thickness axis are parallel and cannot meet end on face.
    if (a == b) return;
    // The axes are 0, 1 and 2, so c is the remaining one. A vertical face board (a = 0) and a
    // horizontal end board (b = 1) give c = 2, so the fixings spread from front to back.
    const int c = 3 - a - b;
    double plane = 0;
    // plane is the face of the face board that the end board stands on, within kTouch. The end
    // board may sit on either side of it.
    if (qAbs(eb.lo[a] - fb.hi[a]) < kTouch) plane = fb.hi[a];
    else if (qAbs(eb.hi[a] - fb.lo[a]) < kTouch) plane = fb.lo[a];
    else return;
    // The face board must cover the end board's whole thickness along b, and the two must share
    // more than kTouch along c.
    if (overlap(fb, eb, b) < eb.size(b) - kTouch || overlap(fb, eb, c) <= kTouch) return;
    const double lo = std::max(fb.lo[c], eb.lo[c]);
    const double hi = std::min(fb.hi[c], eb.hi[c]);
    const QString what = QStringLiteral("«%1» — «%2»").arg(panels_[face].label() + QLatin1Char(' ') + panels_[face].name,
                                                          panels_[edge].label() + QLatin1Char(' ') + panels_[edge].name);
    for (const double s : spread(lo, hi, rules_.jointEndOffset, rules_.jointMaxSpacing, what)) {
        if (rules_.fastener == DrillingRules::Fastener::Confirmat) placeConfirmat(face, edge, a, b, c, plane, s);
        else placeMinifix(face, edge, a, b, c, plane, s, (lo + hi) / 2 >= s ? 1 : -1);
    }
}

void PanelDrilling::placeConfirmat(int face, int edge, int a, int b, int c, double plane, double s) {
    const Box eb = boxOf(panels_[edge].part);
    double p[3];
    p[a] = plane;
    p[b] = eb.mid(b);
    p[c] = s;
    // edgeAtMax means the end board lies on the minus side of the plane, so the end it is drilled
    // in is its maximum along a.
    const bool edgeAtMax = eb.hi[a] <= plane + kTouch;
    const double faceBoard = panels_[face].thickness;
    // The face hole asks for the face board's whole thickness, which faceHole caps, so it goes
    // right through. The pilot hole is drilled only when this clearance hole was accepted.
    if (!faceHole(face, p, plane >= boxOf(panels_[face].part).hi[a], rules_.confirmatFaceDiameter, faceBoard,
                  QCoreApplication::translate("PanelDrilling", "конфирмат")))
        return;
    // The pilot depth is the screw length less the face board, plus 2: 50 - 16 + 2 = 36 mm for a
    // 16 mm board.
    edgeHole(edge, a, edgeAtMax, p, rules_.confirmatEdgeDiameter, rules_.confirmatLength - faceBoard + 2,
             QCoreApplication::translate("PanelDrilling", "конфирмат"));
}

// A minifix at s with its dowel a pitch towards the joint's middle: the bolt's screw in the face
// board, the bolt hole in the end, the cam housing in the face of the end board on the side of the
// face board's middle, the dowel in both.
void PanelDrilling::placeMinifix(int face, int edge, int a, int b, int c, double plane, double s, double towardsMiddle) {
    const Box fb = boxOf(panels_[face].part);
    const Box eb = boxOf(panels_[edge].part);
    const bool plusFace = plane >= fb.hi[a];
    const bool edgeAtMax = eb.hi[a] <= plane + kTouch;
    double p[3];
    p[a] = plane;
    p[b] = eb.mid(b);
    p[c] = s;
    // The bolt and the cam are placed only when the screw hole in the face board was accepted.
    if (faceHole(face, p, plusFace, rules_.minifixScrewDiameter, rules_.minifixScrewDepth, QCoreApplication::translate("PanelDrilling", "эксцентрик"))) {
        edgeHole(edge, a, edgeAtMax, p, rules_.minifixBoltDiameter, rules_.minifixBoltDepth, QCoreApplication::translate("PanelDrilling", "эксцентрик"));
        double cam[3] = {p[0], p[1], p[2]};
        // The cam centre lies minifixCamFromEdge into the end board from the joint plane.
        cam[a] = edgeAtMax ? plane - rules_.minifixCamFromEdge : plane + rules_.minifixCamFromEdge;
        // The cam opens on the end board's face that looks towards the face board's middle along
        // b.
        faceHole(edge, cam, fb.mid(b) >= eb.mid(b), rules_.minifixCamDiameter, rules_.minifixCamDepth,
                 QCoreApplication::translate("PanelDrilling", "эксцентрик"));
    }
    // The dowel is tried whether or not the minifix went in, dowelFromMinifix along c from it: at
    // s = 50 with +1 it lands at 82.
    double dowel[3] = {p[0], p[1], p[2]};
    dowel[c] = s + towardsMiddle * rules_.dowelFromMinifix;
    if (faceHole(face, dowel, plusFace, rules_.dowelDiameter, rules_.dowelFaceDepth, QCoreApplication::translate("PanelDrilling", "шкант")))
        edgeHole(edge, a, edgeAtMax, dowel, rules_.dowelDiameter, rules_.dowelEdgeDepth, QCoreApplication::translate("PanelDrilling", "шкант"));
}

QVector<double> PanelDrilling::spread(double lo, double hi, double endOffset, double maxSpacing, const QString& what) {
    const double length = hi - lo;
    // A joint shorter than minJoint gets a single fixing in its middle, plus a warning.
    if (length < rules_.minJoint) {
        warnings_ << QCoreApplication::translate("PanelDrilling", "Соединение %1 длиной %2 мм короче %3 мм: один крепёж посередине.")
                         .arg(what, mm(length), mm(rules_.minJoint));
        return {(lo + hi) / 2};
    }
    const double span = length - 2 * endOffset;
    // gaps is the fewest that keep the spacing at most maxSpacing; the 1e-9 stops an exact
    // multiple from gaining a gap through rounding. With lo 0, hi 560, offset 50 and max 250, the
    // span is 460, so 2 gaps give fixings at 50, 280 and 510.
    const int gaps = std::max(1, static_cast<int>(std::ceil(span / maxSpacing - 1e-9)));
    QVector<double> at;
    for (int i = 0; i <= gaps; ++i) at << lo + endOffset + span * i / gaps;
    return at;
}

// --- shelf pins ---

// Both ends of a movable shelf rest on pins: two rows in the face of the board at each end, the
// shelf's own pair and pinsAround more above and below it, 32 mm apart.
void PanelDrilling::drillShelfPins(const QVector<CutListPart>& parts) {
    // Fixed shelves go through drillJoints instead, so they get no pins.
    if (rules_.shelvesFixed) return;
    for (const CutListPart& item : parts) {
        if (item.part.kind != TESS_KIND_SHELF) continue;
        const Box shelf = boxOf(item.part);
        for (int i = 0; i < panels_.size(); ++i) {
            if (!isVertical(panels_[i].part.kind)) continue;
            const Box board = boxOf(panels_[i].part);
            // onRight means the shelf's left end rests on the board's right face, so the pins go
            // into the board's +x face (face A). onLeft mirrors this.
            const bool onRight = qAbs(shelf.lo[0] - board.hi[0]) < kTouch;
            const bool onLeft = qAbs(shelf.hi[0] - board.lo[0]) < kTouch;
            // The board must overlap the shelf in depth and reach past the shelf's whole
            // thickness, both above and below.
            if ((!onRight && !onLeft) || overlap(shelf, board, 2) <= kTouch || shelf.lo[1] < board.lo[1] ||
                shelf.hi[1] > board.hi[1])
                continue;
            // With pinsAround at 2 and a shelf whose lower face is at 800, anchor is 794, and each
            // row gets pins at 730, 762, 794, 826 and 858. add refuses any pin from a neighbouring
            // shelf that comes closer than the minimum spacing.
            const double anchor = shelf.lo[1] - rules_.pinBelowShelf;
            for (const double z : {shelf.lo[2] + rules_.pinFromEdge, shelf.hi[2] - rules_.pinFromEdge}) {
                for (int k = -rules_.pinsAround; k <= rules_.pinsAround; ++k) {
                    const double p[3] = {onRight ? board.hi[0] : board.lo[0], anchor + k * rules_.pinPitch, z};
                    faceHole(i, p, onRight, rules_.pinDiameter, rules_.pinDepth, QCoreApplication::translate("PanelDrilling", "полкодержатель"));
                }
            }
        }
    }
}

// --- rods ---

// A holder at each end of a rod: two screws across the rod in the board its end touches.
void PanelDrilling::drillRods(const QVector<CutListPart>& parts) {
    for (const CutListPart& item : parts) {
        const int kind = item.part.kind;
        if (kind != TESS_KIND_ROD_HORIZONTAL && kind != TESS_KIND_ROD_VERTICAL) continue;
        const Box rod = boxOf(item.part);
        // along is the rod's length axis, and the holder boards are those whose thickness lies
        // along it. So a horizontal rod finds vertical boards, and a vertical rod finds horizontal
        // ones.
        const int along = kind == TESS_KIND_ROD_HORIZONTAL ? 0 : 1;
        const int across = kind == TESS_KIND_ROD_HORIZONTAL ? 1 : 0;
        for (int i = 0; i < panels_.size(); ++i) {
            if (thicknessAxis(panels_[i].part.kind) != along) continue;
            const Box board = boxOf(panels_[i].part);
            const bool plus = qAbs(rod.lo[along] - board.hi[along]) < kTouch;
            const bool minus = qAbs(rod.hi[along] - board.lo[along]) < kTouch;
            // Here any positive overlap will do, across the rod and in depth alike.
            if ((!plus && !minus) || overlap(rod, board, across) <= 0 || overlap(rod, board, 2) <= 0) continue;
            for (const double side : {-0.5, 0.5}) {
                double p[3];
                p[along] = plus ? board.hi[along] : board.lo[along];
                p[across] = rod.mid(across);
                // The two screws straddle the middle of the rod's depth by half of rodHolderSpread
                // each: 16 mm in front and 16 mm behind when it is 32.
                p[2] = rod.mid(2) + side * rules_.rodHolderSpread;
                faceHole(i, p, plus, rules_.screwDiameter, rules_.screwDepth, QCoreApplication::translate("PanelDrilling", "штангодержатель"));
            }
        }
    }
}

// --- drawer runners ---

// A runner on the board beside each side of a drawer (within kRunnerGap): its length the drawer's
// depth rounded down to the runner sizes, screws from runnerFirst behind the front every runnerPitch.
void PanelDrilling::drillRunners(const QVector<CutListPart>& parts) {
    for (const CutListPart& item : parts) {
        if (item.part.kind != TESS_KIND_DRAWER) continue;
        const Box drawer = boxOf(item.part);
        // The runner length is the drawer's depth floored to a multiple of runnerStep, then held
        // to runnerMin..runnerMax: 470 gives 450, 200 gives 250, and 800 gives 650.
        const double runner = std::clamp(std::floor(drawer.size(2) / rules_.runnerStep) * rules_.runnerStep,
                                         rules_.runnerMin, rules_.runnerMax);
        for (int i = 0; i < panels_.size(); ++i) {
            if (!isVertical(panels_[i].part.kind)) continue;
            const Box board = boxOf(panels_[i].part);
            const double leftGap = drawer.lo[0] - board.hi[0];
            const double rightGap = board.lo[0] - drawer.hi[0];
            // plus means the board lies left of the drawer, with a gap from just under zero up to
            // kRunnerGap, so the screws go into its +x face. minus mirrors this on the right.
            const bool plus = leftGap > -kTouch && leftGap <= kRunnerGap;
            const bool minus = rightGap > -kTouch && rightGap <= kRunnerGap;
            if ((!plus && !minus) || overlap(drawer, board, 1) <= 0 || overlap(drawer, board, 2) <= 0) continue;
            // Screws run back from the drawer's front for as long as kRunnerEndRoom remains before
            // the runner's end: a 450 runner gets screws at 37, 165, 293 and 421.
            for (double d = rules_.runnerFirst; d <= runner - kRunnerEndRoom; d += rules_.runnerPitch) {
                const double p[3] = {plus ? board.hi[0] : board.lo[0], drawer.lo[1] + rules_.runnerAboveDrawer,
                                     drawer.hi[2] - d};
                faceHole(i, p, plus, rules_.screwDiameter, rules_.screwDepth, QCoreApplication::translate("PanelDrilling", "направляющая ящика"));
            }
        }
    }
}

// --- door rails ---

// The upper rail under the top wall and the lower one on the bottom wall, across the opening between
// the side walls, on the middle line of the doors' depth.
void PanelDrilling::drillRails(const QVector<CutListPart>& parts) {
    double front = -1e9, rear = 1e9;
    for (const CutListPart& item : parts) {
        if (item.part.kind != TESS_KIND_DOOR) continue;
        const Box door = boxOf(item.part);
        front = std::max(front, door.hi[2]);
        rear = std::min(rear, door.lo[2]);
    }
    // With no doors, front stays -1e9 and rear stays 1e9, so no rails are drilled.
    if (front < rear) return;
    QVector<double> sides;
    for (const CutListPart& item : parts) {
        if (item.part.kind == TESS_KIND_WALL_VERTICAL) sides << item.part.x << item.part.x + item.part.width;
    }
    // At least two vertical walls are needed. After sorting, the opening runs from the second
    // smallest x to the second largest, so walls at 0..16, 484..500 and 984..1000 give an opening
    // of 16..984.
    if (sides.size() < 4) return;
    std::sort(sides.begin(), sides.end());
    const double openingLeft = sides[1], openingRight = sides[sides.size() - 2];
    for (int i = 0; i < panels_.size(); ++i) {
        const tess_part& p = panels_[i].part;
        if (p.kind != TESS_KIND_WALL_HORIZONTAL) continue;
        // A horizontal wall at y of 0 or more counts as the top, and its screws go into its lower
        // face (face B). The bottom wall's screws go into its upper face.
        const bool top = p.y >= 0;
        const Box wall = boxOf(p);
        // spread runs once per wall, so a short opening warns once for each wall. An opening of
        // 16..984 with offset 50 and max 300 gives screws at 66, 355.33, 644.67 and 934.
        for (const double x : spread(openingLeft, openingRight, rules_.railEndOffset, rules_.railMaxSpacing,
                                     QCoreApplication::translate("PanelDrilling", "направляющей дверей"))) {
            const double at[3] = {x, top ? wall.lo[1] : wall.hi[1], (front + rear) / 2};
            faceHole(i, at, !top, rules_.screwDiameter, rules_.screwDepth, QCoreApplication::translate("PanelDrilling", "направляющая дверей"));
        }
    }
}

// --- holes and their checks ---

bool PanelDrilling::faceHole(int i, const double p[3], bool plusFace, double diameter, double depth,
                             const QString& purpose) {
    const DrilledPanel& panel = panels_[i];
    const Box box = boxOf(panel.part);
    const int kind = panel.part.kind;
    DrillHole hole;
    // Face A is the board's face towards the plus end of its thickness axis.
    hole.side = plusFace ? DrillHole::FaceA : DrillHole::FaceB;
    // u and v are the point's distances from the box's minimum along the frame's axes, rounded to
    // hundredths.
    hole.u = rounded(p[uAxis(kind)] - box.lo[uAxis(kind)]);
    hole.v = rounded(p[vAxis(kind)] - box.lo[vAxis(kind)]);
    hole.diameter = diameter;
    // The depth never exceeds the board's thickness, so asking for more gives a through hole.
    hole.depth = std::min(depth, panel.thickness);
    hole.purpose = purpose;
    return add(i, hole);
}

bool PanelDrilling::edgeHole(int i, int axis, bool atMax, const double p[3], double diameter, double depth,
                             const QString& purpose) {
    const DrilledPanel& panel = panels_[i];
    const Box box = boxOf(panel.part);
    const int kind = panel.part.kind;
    DrillHole hole;
    hole.diameter = diameter;
    hole.depth = depth;
    hole.purpose = purpose;
    // axis is the direction the hole runs. Along u, the hole opens in an end (u = 0 or length);
    // along v, in the rear or front edge (v = 0 or width). Along the thickness there is no edge,
    // so the hole is refused without a warning.
    if (axis == uAxis(kind)) {
        hole.side = atMax ? DrillHole::EdgeRight : DrillHole::EdgeLeft;
        hole.u = atMax ? panel.length : 0;
        hole.v = rounded(p[vAxis(kind)] - box.lo[vAxis(kind)]);
    } else if (axis == vAxis(kind)) {
        hole.side = atMax ? DrillHole::EdgeTop : DrillHole::EdgeBottom;
        hole.u = rounded(p[uAxis(kind)] - box.lo[uAxis(kind)]);
        hole.v = atMax ? panel.width : 0;
    } else {
        return false;
    }
    return add(i, hole);
}

// Refuses a hole too near the panel's edge or another hole it could meet: one on the same face or
// edge, or on the other face where the two depths together reach through the board.
bool PanelDrilling::add(int i, const DrillHole& hole) {
    DrilledPanel& panel = panels_[i];
    // The edge room is the larger of minEdge and the radius plus 4: 8 for a 7 mm hole, 11.5 for a
    // 15 mm cam.
    const double edgeRoom = rules_.minEdgeFor(hole.diameter);
    // An edge hole is checked only along its edge: one in the front or rear edge by u, one in an
    // end by v, because its other coordinate is the edge itself.
    const bool alongU = hole.inFace() || hole.side == DrillHole::EdgeTop || hole.side == DrillHole::EdgeBottom;
    const bool alongV = hole.inFace() || hole.side == DrillHole::EdgeLeft || hole.side == DrillHole::EdgeRight;
    // The message leaves %6 open for the reason that each refusal fills in with arg.
    const auto where = [&] {
        return QCoreApplication::translate("PanelDrilling", "«%1 %2»: отверстие ⌀%3 (%4) в точке %5; %6")
            .arg(panel.label(), panel.name, mm(hole.diameter), hole.purpose, mm(hole.u) + QStringLiteral("; ") + mm(hole.v));
    };
    if ((alongU && (hole.u < edgeRoom - 0.01 || hole.u > panel.length - edgeRoom + 0.01)) ||
        (alongV && (hole.v < edgeRoom - 0.01 || hole.v > panel.width - edgeRoom + 0.01))) {
        warnings_ << where().arg(QCoreApplication::translate("PanelDrilling", "пропущено: ближе %1 мм к краю детали").arg(mm(edgeRoom)));
        return false;
    }
    for (const DrillHole& other : panel.holes) {
        // Holes on the same side always count. Holes in opposite faces count when their depths
        // together reach the board's thickness, as two 12 mm holes do from either face of a 16 mm
        // board.
        const bool meet = other.side == hole.side ||
                          (other.inFace() && hole.inFace() && other.depth + hole.depth >= panel.thickness);
        if (!meet) continue;
        const double distance = std::hypot(other.u - hole.u, other.v - hole.v);
        // For a 7 mm and a 5 mm hole, minCentresFor gives max(16, 12) = 16 mm.
        const double least = rules_.minCentresFor(hole.diameter, other.diameter);
        if (distance < least - 0.01) {
            warnings_ << where().arg(QCoreApplication::translate("PanelDrilling", "пропущено: ближе %1 мм к отверстию «%2»").arg(mm(least), other.purpose));
            return false;
        }
    }
    panel.holes.append(hole);
    return true;
}
