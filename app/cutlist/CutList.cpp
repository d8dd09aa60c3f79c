/*
 * Builds a workshop cut list from the engine's wardrobe parts. readParts copies each part with its
 * material name and, for a door, its infills sized by the door system; fromParts turns these into
 * grouped board panels, door fronts, fittings and a material summary. addGrouped counts panels
 * that sameAs finds equal as one row. The back panel is found before anything is added, because a
 * drawer's bottom takes its material. Names are stored untranslated and translated by shownName
 * when shown.
 */
#include "cutlist/CutList.h"

#include "core/DoorSystemConversion.h"

#include "core/EngineBinding.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Flat boards: their length is the part's width and their width its depth (see addPanel).
bool isHorizontalBoard(int kind) {
    return kind == TESS_KIND_WALL_HORIZONTAL || kind == TESS_KIND_SHELF || kind == TESS_KIND_SIDE_SHELF_LEFT ||
           kind == TESS_KIND_SIDE_SHELF_RIGHT;
}

// Upright boards: their length is the part's height and their width its depth.
bool isVerticalBoard(int kind) { return kind == TESS_KIND_WALL_VERTICAL || kind == TESS_KIND_PARTITION; }

// Boards standing in the front plane: the back panels and the doors.
bool isFrontalBoard(int kind) {
    return kind == TESS_PART_BACK_PANEL || kind == TESS_PART_SECTION_BOARD_LEFT ||
           kind == TESS_PART_SECTION_BOARD_RIGHT || kind == TESS_KIND_DOOR;
}

// Only these kinds are listed as board panels; drawers, rods and the other fittings are handled
// apart.
bool isPanel(int kind) { return isHorizontalBoard(kind) || isVerticalBoard(kind) || isFrontalBoard(kind); }

// Lengths kept to a hundredth of a millimetre, so that the float rounding of the engine's boxes
// does not split identical panels.
double rounded(double mm) { return std::round(mm * 100) / 100; }

// The bottom board of a drawer's box.
constexpr double kDrawerBottom = 3;

// An unbanded panel of the part's kind and material.
CutListPanel makePanel(const CutListPart& item, const QString& name, double length, double width, double thickness) {
    CutListPanel panel;
    panel.kind = item.part.kind;
    panel.name = name;
    // Each size is rounded to a hundredth, so 599.996 becomes 600 and matches a panel the engine
    // gave as 600.
    panel.length = rounded(length);
    panel.width = rounded(width);
    panel.thickness = rounded(thickness);
    panel.material = item.material;
    // Grain follows whether the material is a texture rather than a plain colour.
    panel.grain = item.textured;
    return panel;
}

// Russian formatting with a decimal comma, up to eight significant digits: 12.5 shows as "12,5".
QString millimetres(double mm) { return QLocale(QLocale::Russian).toString(rounded(mm), 'g', 8); }

QString colourName(uint32_t rgb) {
    // The low 24 bits as six upper-case, zero-padded hex digits: 0x1A2B gives "#001A2B", and a top
    // byte is masked off.
    return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "цвет #%1")).arg(QString::number(rgb & 0xFFFFFF, 16).rightJustified(6, QLatin1Char('0')).toUpper());
}

}  // namespace

QString CutList::panelName(int kind, double y) {
    switch (kind) {
    // A horizontal wall at y ≥ 0 is named as the top, one below 0 as the bottom.
    case TESS_KIND_WALL_HORIZONTAL: return y >= 0 ? QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Крыша")) : QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Дно"));
    case TESS_KIND_WALL_VERTICAL: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Боковина"));
    case TESS_KIND_SHELF: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Полка"));
    case TESS_KIND_PARTITION: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Перегородка"));
    case TESS_KIND_SIDE_SHELF_LEFT: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Полка левой секции"));
    case TESS_KIND_SIDE_SHELF_RIGHT: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Полка правой секции"));
    case TESS_KIND_DOOR: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Дверь-купе"));
    case TESS_PART_BACK_PANEL: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Задняя стенка"));
    case TESS_PART_SECTION_BOARD_LEFT: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Задняя стенка левой секции"));
    case TESS_PART_SECTION_BOARD_RIGHT: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Задняя стенка правой секции"));
    // Any other kind gets a generic part name.
    default: return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Деталь"));
    }
}

QVector<CutListPart> CutList::readParts(const EngineBinding& engine, tess_project project) {
    QVector<CutListPart> parts;
    tess_door_system engineSystem{};
    // The door system is read once and used for the infill sizes of every door.
    engine->wardrobe_get_door_system(project, &engineSystem);
    const DoorSystem system = DoorSystemConversion::fromEngine(engineSystem);
    int doors = 0;
    const int count = engine->wardrobe_get_parts_count(project);
    for (int i = 0; i < count; ++i) {
        CutListPart item;
        // doors numbers only doors that were read, in parts order, as readDoorInfills expects.
        if (!engine->wardrobe_get_part(project, i, &item.part)) continue;
        item.material = materialName(engine, item.part.texture, item.part.colour, &item.textured);
        if (item.part.kind == TESS_KIND_DOOR) item.doorInfills = readDoorInfills(engine, project, doors++, item.part, system);
        parts.append(item);
    }
    return parts;
}

// The infills of the engine's door `door` (counted in the parts' order), cut to the door system's sizes.
QVector<CutListDoorInfill> CutList::readDoorInfills(const EngineBinding& engine, tess_project project, int door,
                                                    const tess_part& part, const DoorSystem& system) {
    tess_door_panel panels[kMaxDoorPanels]{};
    // The engine's count is capped at kMaxDoorPanels, the size of the buffer filled.
    const int count = std::min(engine->wardrobe_get_door_panels(project, door, panels, kMaxDoorPanels), kMaxDoorPanels);
    std::vector<double> heights;
    // All panel heights go to infillSize together with each index, so each infill is sized within
    // the whole door's division.
    for (int i = 0; i < count; ++i) heights.push_back(panels[i].height);
    QVector<CutListDoorInfill> infills;
    for (int i = 0; i < count; ++i) {
        const tess_door_panel& panel = panels[i];
        const bool board = panel.infill == TESS_INFILL_BOARD;
        const DoorSystem::InfillSize size =
            system.infillSize(part.width, heights, static_cast<size_t>(i), !board, panel.halves != 0);
        CutListDoorInfill infill;
        infill.infill = panel.infill;
        // Boards carry no tint; mirror and glass keep theirs for their names.
        infill.tint = board ? 0 : panel.tint;
        if (board) infill.material = materialName(engine, panel.texture, panel.colour, &infill.textured);
        else if (panel.infill == TESS_INFILL_GLASS && panel.tint == 2) infill.material = materialName(engine, 0, panel.colour);
        infill.width = size.width;
        infill.height = size.height;
        infill.thickness = board ? DoorSystem::kBoardInfillThickness : DoorSystem::kGlassThickness;
        // A panel split into halves is two identical pieces.
        infill.quantity = panel.halves ? 2 : 1;
        infills.append(infill);
    }
    return infills;
}

QString CutList::materialName(const EngineBinding& engine, tess_texture texture, uint32_t colour, bool* textured) {
    const QString path = engine.texturePath(texture);
    if (textured) *textured = !path.isEmpty();
    // completeBaseName drops the folder and the last extension: "oak.light.png" gives "oak.light".
    return path.isEmpty() ? colourName(colour) : QFileInfo(path).completeBaseName();
}

CutList CutList::fromEngine(const EngineBinding& engine, tess_project project, const EdgeBanding& banding) {
    return fromParts(readParts(engine, project), banding);
}

CutList CutList::fromParts(const QVector<CutListPart>& parts, const EdgeBanding& banding) {
    CutList list;
    list.banding_ = banding;
    for (const CutListPart& part : parts) {
        // The last back panel among the parts is kept; if there is none, drawers take their
        // bottoms from a default part.
        if (part.part.kind == TESS_PART_BACK_PANEL) list.backPanel_ = part;
    }
    for (const CutListPart& part : parts) {
        // A door with infills is listed through them instead of as one board; a door without
        // infills is a single panel.
        const bool doorByInfills = part.part.kind == TESS_KIND_DOOR && !part.doorInfills.isEmpty();
        if (isPanel(part.part.kind) && !doorByInfills) list.addPanel(part);
        if (doorByInfills) list.addDoorInfills(part);
        if (part.part.kind == TESS_KIND_DRAWER) list.addDrawerPanels(part);
        // Every door also gets a row among the door fronts, its height as the length, counted
        // apart from the panels.
        if (part.part.kind == TESS_KIND_DOOR) {
            const tess_part& p = part.part;
            CutListPanel front = makePanel(part, panelName(p.kind, p.y), p.height, p.width, p.thickness);
            auto same = std::find_if(list.doorFronts_.begin(), list.doorFronts_.end(),
                                     [&](const CutListPanel& row) { return row.sameAs(front); });
            if (same == list.doorFronts_.end()) list.doorFronts_.append(front);
            else ++same->quantity;
        }
    }
    // Rows are numbered from 1 only after all grouping, in order of first appearance.
    for (int i = 0; i < list.panels_.size(); ++i) list.panels_[i].number = i + 1;
    // Fittings and the summary come after the panels, because summarise reads the finished rows
    // and adds to the glass totals already filled by addDoorInfills.
    list.addFittings(parts);
    list.summarise(parts);
    return list;
}

// Horizontal boards run along the front edge, vertical ones and those in the front plane upwards.
void CutList::addPanel(const CutListPart& item) {
    const tess_part& p = item.part;
    const bool horizontal = isHorizontalBoard(p.kind);
    // A shelf 800 wide and 500 deep gives 800 × 500, a partition 2000 high and 500 deep gives 2000
    // × 500, and a door 2000 high and 900 wide gives 2000 × 900.
    const double length = horizontal ? p.width : p.height;
    const double width = horizontal || isVerticalBoard(p.kind) ? p.depth : p.width;
    CutListPanel panel = makePanel(item, panelName(p.kind, p.y), length, width, p.thickness);
    // Bands are set before grouping, as a new row keeps the first panel's values.
    banding_.apply(panel);
    addGrouped(panel);
}

QString CutList::infillName(int infill, int tint) {
    static const char* const mirrors[] = {QT_TRANSLATE_NOOP("CutList", "Зеркало серебристое"),
                                          QT_TRANSLATE_NOOP("CutList", "Зеркало бронзовое"),
                                          QT_TRANSLATE_NOOP("CutList", "Зеркало графитовое")};
    static const char* const glasses[] = {QT_TRANSLATE_NOOP("CutList", "Стекло прозрачное"),
                                          QT_TRANSLATE_NOOP("CutList", "Стекло матовое"),
                                          QT_TRANSLATE_NOOP("CutList", "Стекло окрашенное")};
    // Tints outside 0 … 2 are clamped, so a tint of 5 takes the third name of each list.
    const int index = std::clamp(tint, 0, 2);
    if (infill == TESS_INFILL_MIRROR) return QString::fromUtf8(mirrors[index]);
    if (infill == TESS_INFILL_GLASS) return QString::fromUtf8(glasses[index]);
    // Infills that are neither mirror nor glass get a generic name.
    return QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Заполнение двери-купе"));
}

// A door's board infills are boards of the list, their grain upwards (the length is the height);
// mirror and glass are bought cut to size and listed with the fittings.
void CutList::addDoorInfills(const CutListPart& item) {
    for (const CutListDoorInfill& infill : item.doorInfills) {
        if (infill.infill == TESS_INFILL_BOARD) {
            // The infill board copies the door part with the infill's material swapped in, so its
            // kind stays the door's.
            CutListPart board = item;
            board.material = infill.material;
            board.textured = infill.textured;
            CutListPanel panel = makePanel(board, infillName(infill.infill, infill.tint), infill.height, infill.width,
                                           infill.thickness);
            // addGrouped runs once per piece, so a halved infill counts twice.
            for (int i = 0; i < infill.quantity; ++i) addGrouped(panel);
            continue;
        }
        QString name = infillName(infill.infill, infill.tint);
        if (infill.infill == TESS_INFILL_GLASS && infill.tint == 2 && !infill.material.isEmpty())
            name += QStringLiteral(", ") + infill.material;
        // Height first, then width, in the same order as the board rows.
        const QString size = QStringLiteral("%1 × %2").arg(millimetres(infill.height), millimetres(infill.width));
        auto same = std::find_if(fittings_.begin(), fittings_.end(), [&](const CutListFitting& f) {
            // Only infill rows merge here, so an ordinary fitting of the same name never takes
            // these pieces.
            return f.doorInfill && f.name == name && f.size == size;
        });
        if (same != fittings_.end()) same->quantity += infill.quantity;
        else fittings_.append({name, 0, size, infill.quantity, true});
        // Square metres from millimetres: 400 × 1500 × 2 / 1e6 gives 1.2.
        const double area = infill.width * infill.height * infill.quantity / 1e6;
        auto total = std::find_if(summary_.glass.begin(), summary_.glass.end(),
                                  [&](const CutListSummary::Glass& g) { return g.name == name; });
        if (total == summary_.glass.end()) summary_.glass.append({name, area, infill.quantity});
        else {
            total->squareMetres += area;
            total->pieces += infill.quantity;
        }
    }
}

void CutList::addDrawerPanels(const CutListPart& item) {
    const tess_part& p = item.part;
    const double board = p.thickness;
    CutListPanel front = makePanel(item, QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Фасад ящика")), p.width, p.height, board);
    banding_.applyAround(front);
    addGrouped(front);
    // Sides fit between front and back: a drawer 500 deep of 16 mm board has sides 468 long.
    const CutListPanel side = makePanel(item, QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Боковина ящика")), p.depth - 2 * board, p.height, board);
    addGrouped(side);
    addGrouped(side);
    addGrouped(makePanel(item, QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Задняя стенка ящика")), p.width, p.height, board));
    // The bottom takes the back panel's material and the drawer's kind; it is 3 mm thick and 2 mm
    // short of the drawer's width and depth, so 600 wide gives 598.
    CutListPart bottom = backPanel_;
    bottom.part.kind = p.kind;
    addGrouped(makePanel(bottom, QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Дно ящика")), p.width - 2, p.depth - 2, kDrawerBottom));
}

void CutList::addGrouped(const CutListPanel& panel) {
    // The first row that sameAs matches takes the panel; otherwise it opens a new row at the end.
    for (CutListPanel& row : panels_) {
        if (row.sameAs(panel)) {
            ++row.quantity;
            return;
        }
    }
    panels_.append(panel);
}

void CutList::addFitting(const QString& name, double length, const QString& size) {
    // Rounded before comparing, as panel sizes are.
    length = rounded(length);
    for (CutListFitting& row : fittings_) {
        // Rows merge only on name, length and size together: two rods of 800 share a row, one of
        // 800 and one of 900 do not.
        if (row.name == name && row.length == length && row.size == size) {
            ++row.quantity;
            return;
        }
    }
    fittings_.append({name, length, size, 1});
}

void CutList::addFittings(const QVector<CutListPart>& parts) {
    double openingLeft = 0, openingRight = 0;
    // The first vertical wall sets the opening's left edge; each later one overwrites the right
    // edge, so the last one met sets it.
    bool leftWall = true;
    for (const CutListPart& item : parts) {
        const tess_part& p = item.part;
        switch (p.kind) {
        case TESS_KIND_WALL_VERTICAL:
            // The carcass's side walls come left first; the doors run between them.
            if (leftWall) openingLeft = p.x + p.width;
            else openingRight = p.x;
            leftWall = false;
            break;
        case TESS_KIND_ROD_HORIZONTAL: addFitting(QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Штанга")), p.width, {}); break;
        case TESS_KIND_ROD_VERTICAL: addFitting(QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Штанга вертикальная")), p.height, {}); break;
        // Hangers and shoe holders are counted with no length.
        case TESS_KIND_HANGER: addFitting(QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Выдвижная вешалка")), 0, {}); break;
        case TESS_KIND_SHOE_HOLDER: addFitting(QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Обувница")), 0, {}); break;
        case TESS_KIND_DRAWER:
            addFitting(QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Ящик")), 0,
                       QStringLiteral("%1 × %2 × %3").arg(millimetres(p.width), millimetres(p.height),
                                                          millimetres(p.depth)));
            break;
        default: break;
        }
    }
    const int doors = static_cast<int>(std::count_if(parts.begin(), parts.end(), [](const CutListPart& item) {
        return item.part.kind == TESS_KIND_DOOR;
    }));
    // Without doors there are no door or rail rows.
    if (doors == 0) return;
    // A left wall at x 0 and 16 wide with a right wall at x 1984 gives rails 1968 long.
    const double rail = openingRight - openingLeft;
    // These rows are appended without merging, once per list.
    fittings_.append({QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Двери-купе")), 0, {}, doors});
    fittings_.append({QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Направляющая верхняя")), rounded(rail), {}, 1});
    fittings_.append({QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "Направляющая нижняя")), rounded(rail), {}, 1});
}

void CutList::summarise(const QVector<CutListPart>& parts) {
    CutListSummary& s = summary_;
    for (const CutListPanel& panel : panels_) {
        // Square metres from millimetres, for every piece in the row.
        const double area = panel.length * panel.width * panel.quantity / 1e6;
        auto board = std::find_if(s.boards.begin(), s.boards.end(), [&](const CutListSummary::Board& b) {
            return b.material == panel.material && b.thickness == panel.thickness;
        });
        if (board == s.boards.end()) s.boards.append({panel.material, panel.thickness, area});
        else board->squareMetres += area;
        for (int edge = 0; edge < 4; ++edge) {
            // Each edge's band thickness; 0 or less means the edge is not banded.
            const double thickness = panel.bands[static_cast<size_t>(edge)];
            if (thickness <= 0) continue;
            // Top and bottom run along the length, the sides along the width: an 800 × 500 row of
            // 2 banded on top adds 1.6 m.
            const double along = edge == CutListPanel::Top || edge == CutListPanel::Bottom ? panel.length : panel.width;
            auto band = std::find_if(s.bands.begin(), s.bands.end(),
                                     [&](const CutListSummary::Band& b) { return b.thickness == thickness; });
            if (band == s.bands.end()) s.bands.append({thickness, along * panel.quantity / 1000});
            else band->metres += along * panel.quantity / 1000;
        }
        // Shelf area counts every shelf kind, including those of the side sections.
        if (panel.kind == TESS_KIND_SHELF || panel.kind == TESS_KIND_SIDE_SHELF_LEFT ||
            panel.kind == TESS_KIND_SIDE_SHELF_RIGHT)
            s.shelfSquareMetres += area;
    }
    for (const CutListPart& item : parts) {
        const tess_part& p = item.part;
        // Rod width in millimetres to metres: 800 gives 0.8.
        if (p.kind == TESS_KIND_ROD_HORIZONTAL) s.hangingRailMetres += p.width / 1000;
        if (p.kind == TESS_KIND_SHOE_HOLDER) ++s.shoeHolders;
        if (p.kind == TESS_KIND_DRAWER) ++s.drawers;
    }
    // Pairs follow from the holder count at kShoePairsPerHolder each.
    s.shoePairs = s.shoeHolders * kShoePairsPerHolder;
}

QString CutList::shownName(const QString& name) {
    // A plain colour's name carries its value: "цвет #RRGGBB".
    const QString colour = QString::fromUtf8(QT_TRANSLATE_NOOP("CutList", "цвет #%1"));
    // The template without its trailing "%1" is the prefix every colour name starts with.
    const QString colourPrefix = colour.left(colour.size() - 2);
    if (name.startsWith(colourPrefix)) {
        // A colour name is rebuilt from the translated template and its hex value, as the stored
        // name with its value is not in the catalogue.
        return QCoreApplication::translate("CutList", "цвет #%1").arg(name.mid(colourPrefix.size()));
    }
    // Any other name is looked up as its source text; a texture's file name without a translation
    // comes back unchanged.
    return QCoreApplication::translate("CutList", name.toUtf8().constData());
}

QString CutList::footnote() const {
    // The banding description comes first, then the shoe holder capacity.
    return banding_.describe() + QLatin1Char(' ') +
           QCoreApplication::translate("CutList", "Одна обувница вмещает %1 пары обуви.").arg(kShoePairsPerHolder);
}
