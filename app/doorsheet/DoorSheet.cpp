/*
 * Builds the sliding-door sheet: profile cuts, infill cuts, board rows for the cut list, and glass
 * totals for a wardrobe's doors. A DoorWardrobe comes from evenly split doors, from the cut list's
 * parts, or from the engine, which also reads each door's panels. compute runs addDoor on each
 * door in turn, deriving profile lengths and infill sizes from the door system and adding them to
 * shared per-profile, glass and board totals. It then adds the two rails along the opening and
 * numbers the board rows. Anything wrong with a door is recorded as a warning and the door is
 * still added.
 */
#include "doorsheet/DoorSheet.h"

#include "core/DoorSystemConversion.h"
#include "core/EngineBinding.h"
#include "tessarine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Panels that add up to the door within this are taken as adding up.
constexpr double kHeightTolerance = 0.5;
// Today's doors stand this much lower than the opening.
constexpr double kDoorBelowOpening = 10;

// Rounds to hundredths, e.g. 597.456 becomes 597.46, so boards differing only by floating-point
// noise compare equal in sameAs.
double rounded(double mm) { return std::round(mm * 100) / 100; }

// Returns the source text untranslated; shownName translates it when it is displayed.
QString noop(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QVector<DoorSpec> DoorSheet::evenDoors(double openingWidth, double openingHeight, int count, const DoorSystem& system) {
    QVector<DoorSpec> doors;
    for (int i = 0; i < count; ++i) {
        DoorSpec door;
        // For example, an 1800 opening split into 2 doors with an overlap of 25 gives doors 925
        // wide.
        door.width = openingWidth / count + system.overlap;
        door.height = openingHeight - kDoorBelowOpening;
        // Rails alternate 0, 1, 0…, which railName shows as front, rear, front.
        door.rail = i % 2;
        DoorPanelSpec panel;
        panel.height = door.height;
        door.panels.append(panel);
        doors.append(door);
    }
    return doors;
}

DoorWardrobe DoorSheet::wardrobeOfParts(const QVector<CutListPart>& parts, const DoorSystem& system, int profileColour,
                                        double boardThickness) {
    DoorWardrobe wardrobe;
    wardrobe.system = system;
    wardrobe.profileColour = profileColour;
    // The carcass walls come first: top, left, right, bottom.
    QVector<const tess_part*> walls;
    QVector<const CutListPart*> doors;
    for (const CutListPart& item : parts) {
        const int kind = item.part.kind;
        if ((kind == TESS_KIND_WALL_HORIZONTAL || kind == TESS_KIND_WALL_VERTICAL) && walls.size() < 4)
            walls.append(&item.part);
        if (kind == TESS_KIND_DOOR) doors.append(&item);
    }
    // With fewer than four walls, the opening keeps DoorWardrobe's own values.
    if (walls.size() == 4) {
        wardrobe.openingWidth = walls[2]->x - (walls[1]->x + walls[1]->width);
        wardrobe.openingHeight = walls[0]->y - (walls[3]->y + walls[3]->height);
    }
    // Sorts the doors left to right; doors at the same x keep their parts order.
    std::stable_sort(doors.begin(), doors.end(), [](const CutListPart* a, const CutListPart* b) { return a->part.x < b->part.x; });
    for (const CutListPart* item : doors) {
        DoorSpec door;
        door.width = item->part.width;
        door.height = item->part.height;
        door.rail = item->part.rail;
        DoorPanelSpec panel;
        panel.height = door.height;
        panel.material = item->material;
        panel.textured = item->textured;
        // Each door gets a single full-height panel of the part's material. wardrobeOfEngine
        // replaces it with the engine's panels when it can read them.
        panel.thickness = boardThickness;
        door.panels.append(panel);
        wardrobe.doors.append(door);
    }
    return wardrobe;
}

DoorWardrobe DoorSheet::wardrobeOfEngine(const EngineBinding& engine, tess_project project, double boardThickness) {
    const QVector<CutListPart> parts = CutList::readParts(engine, project);
    tess_door_system system{};
    engine->wardrobe_get_door_system(project, &system);
    DoorWardrobe wardrobe =
        wardrobeOfParts(parts, DoorSystemConversion::fromEngine(system), engine->wardrobe_get_profile_colour(project),
                        boardThickness);
    // wardrobeOfParts lists the doors from the left; the engine counts them in the parts' order.
    QVector<const CutListPart*> doors;
    for (const CutListPart& item : parts)
        if (item.part.kind == TESS_KIND_DOOR) doors.append(&item);
    // order[i] is the engine's index of the i-th door from the left. Doors at x 900 and 0 give {1,
    // 0}, so wardrobe door 0 reads engine door 1.
    QVector<int> order(doors.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return doors[a]->part.x < doors[b]->part.x; });
    for (int i = 0; i < order.size() && i < wardrobe.doors.size(); ++i) {
        tess_door_panel panels[6]{};
        // Reads at most 6 panels. When none come back, the door keeps its single panel from
        // wardrobeOfParts.
        const int count = engine->wardrobe_get_door_panels(project, order[i], panels, 6);
        if (count < 1) continue;
        QVector<DoorPanelSpec> read;
        for (int p = 0; p < std::min(count, 6); ++p) {
            DoorPanelSpec panel;
            panel.height = panels[p].height;
            panel.halves = panels[p].halves != 0;
            panel.infill = panels[p].infill;
            panel.tint = panels[p].tint;
            panel.thickness = boardThickness;
            // Board infill takes its material and texture flag from the engine; glass with tint 2
            // gets a colour name. Other infill has no material.
            if (panel.infill == DoorPanelSpec::Board)
                panel.material = CutList::materialName(engine, panels[p].texture, panels[p].colour, &panel.textured);
            else if (panel.infill == DoorPanelSpec::Glass && panel.tint == 2)
                panel.material = CutList::materialName(engine, 0, panels[p].colour);
            read.append(panel);
        }
        wardrobe.doors[i].panels = read;
    }
    return wardrobe;
}

DoorSheet DoorSheet::compute(const DoorWardrobe& wardrobe) {
    DoorSheet sheet;
    sheet.wardrobe_ = wardrobe;
    for (const DoorSpec& door : wardrobe.doors) sheet.addDoor(door);
    if (!wardrobe.doors.isEmpty()) {
        // Each rail is counted once over the opening width, and only when there are doors.
        sheet.addProfileTotal(DoorProfile::TopRail, wardrobe.openingWidth, 1);
        sheet.addProfileTotal(DoorProfile::BottomRail, wardrobe.openingWidth, 1);
    }
    // Rows are numbered only after every door is added, because identical boards merge across
    // doors.
    for (int i = 0; i < sheet.boards_.size(); ++i) sheet.boards_[i].number = i + 1;
    return sheet;
}

void DoorSheet::addDoor(const DoorSpec& spec) {
    const DoorSystem& s = wardrobe_.system;
    DoorSheetDoor door;
    // Doors are numbered from 1 in the order they are added.
    door.number = static_cast<int>(doors_.size()) + 1;
    door.width = spec.width;
    door.height = spec.height;
    door.rail = spec.rail;
    const int n = static_cast<int>(spec.panels.size());
    // A quantity of zero or less is skipped, so a one-panel door (n − 1 = 0) gets no divider. Each
    // cut is recorded on the door and in the sheet's totals.
    auto profile = [&](DoorProfile type, double length, int quantity) {
        if (quantity <= 0) return;
        door.profiles.append({type, length, quantity});
        addProfileTotal(type, length, quantity);
    };
    // For example, a 925-wide door with a railCut of 40 gets top and bottom profiles of 885.
    profile(DoorProfile::Handle, spec.height - s.handleCut, 2);
    profile(DoorProfile::Top, spec.width - s.railCut, 1);
    profile(DoorProfile::Bottom, spec.width - s.railCut, 1);
    profile(DoorProfile::Divider, spec.width - s.dividerCut, n - 1);

    double sum = 0;
    // infillSize receives every panel height and the index of the panel being sized, plus whether
    // it is not board and whether it is halved.
    std::vector<double> heights;
    for (const DoorPanelSpec& panel : spec.panels) heights.push_back(panel.height);
    for (int i = 0; i < n; ++i) {
        const DoorPanelSpec& panel = spec.panels[i];
        sum += panel.height;
        const DoorSystem::InfillSize size =
            s.infillSize(spec.width, heights, static_cast<size_t>(i), panel.infill != DoorPanelSpec::Board, panel.halves);
        if (panel.halves) {
            // The divider spans between the profiles above and below: the top or bottom profile at
            // the door's ends, otherwise half a divider. An 800 middle panel with dividerHeight 20
            // gives 780.
            const bool first = i == 0, last = i == n - 1;
            const double opening = panel.height - (first ? s.topHeight : s.dividerHeight / 2) -
                                    (last ? s.bottomHeight : s.dividerHeight / 2);
            profile(DoorProfile::VerticalDivider, opening, 1);
        }
        addInfill(door, panel, i + 1, size.width, size.height);
    }
    const auto say = [&](const char* text) {
        warnings_ << QCoreApplication::translate("DoorSheet", text).arg(door.number);
    };
    // For example, a 2400 door with panels of 1200 and 1190 is 10 off, beyond 0.5, so it is warned
    // about.
    if (n == 0) say(QT_TRANSLATE_NOOP("DoorSheet", "Дверь %1: нет панелей."));
    else if (std::abs(sum - spec.height) > kHeightTolerance)
        say(QT_TRANSLATE_NOOP("DoorSheet", "Дверь %1: высоты панелей не дают высоту двери."));
    // Any profile length or infill side of zero or less marks the door too small for the system.
    const bool tooSmall =
        std::any_of(door.profiles.begin(), door.profiles.end(), [](const DoorProfileCut& c) { return c.length <= 0; }) ||
        std::any_of(door.infills.begin(), door.infills.end(), [](const DoorInfillCut& c) { return c.width <= 0 || c.height <= 0; });
    if (tooSmall) say(QT_TRANSLATE_NOOP("DoorSheet", "Дверь %1 слишком мала для системы: размер не больше нуля."));
    doors_.append(door);
}

void DoorSheet::addInfill(DoorSheetDoor& door, const DoorPanelSpec& panel, int number, double width, double height) {
    DoorInfillCut cut;
    cut.panel = number;
    cut.half = panel.halves;
    // A halved panel becomes two pieces of the size infillSize returned.
    cut.quantity = panel.halves ? 2 : 1;
    cut.infill = panel.infill;
    cut.tint = panel.infill == DoorPanelSpec::Board ? 0 : panel.tint;
    cut.material = panel.material;
    cut.width = width;
    cut.height = height;
    // Infill that is not board is always taken as 4 mm thick.
    cut.thickness = panel.infill == DoorPanelSpec::Board ? panel.thickness : 4;
    door.infills.append(cut);
    if (cut.infill != DoorPanelSpec::Board) {
        // Glass and mirror are totalled by the pair of infill and tint, adding area and pieces.
        auto total = std::find_if(glassTotals_.begin(), glassTotals_.end(), [&](const DoorGlassTotal& t) {
            return t.infill == cut.infill && t.tint == cut.tint;
        });
        if (total == glassTotals_.end()) glassTotals_.append({cut.infill, cut.tint, cut.squareMetres(), cut.quantity});
        else {
            total->squareMetres += cut.squareMetres();
            total->pieces += cut.quantity;
        }
        return;
    }
    // A door's board runs its grain upwards: its length is the infill's height.
    CutListPanel board;
    board.kind = TESS_KIND_DOOR;
    board.name = noop(QT_TRANSLATE_NOOP("DoorSheet", "Заполнение двери-купе"));
    // Rounded so that sameAs can match boards from different doors.
    board.length = rounded(height);
    board.width = rounded(width);
    board.thickness = rounded(cut.thickness);
    board.material = panel.material;
    board.grain = panel.textured;
    board.quantity = cut.quantity;
    // An identical board already listed only gains quantity; its number is set later in compute.
    for (CutListPanel& row : boards_) {
        if (row.sameAs(board)) {
            row.quantity += board.quantity;
            return;
        }
    }
    boards_.append(board);
}

void DoorSheet::addProfileTotal(DoorProfile profile, double length, int quantity) {
    auto total = std::find_if(profileTotals_.begin(), profileTotals_.end(),
                              [&](const DoorProfileTotal& t) { return t.profile == profile; });
    if (total == profileTotals_.end()) {
        // Metres = length × quantity / 1000: two handles of 2390 give 4.78 m.
        profileTotals_.append({profile, length * quantity / 1000, quantity});
        return;
    }
    total->metres += length * quantity / 1000;
    total->pieces += quantity;
}

QString DoorSheet::profileName(DoorProfile profile) {
    switch (profile) {
    case DoorProfile::Handle: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Ручка вертикальная"));
    case DoorProfile::Top: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Профиль верхний"));
    case DoorProfile::Bottom: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Профиль нижний"));
    case DoorProfile::Divider: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Разделитель"));
    case DoorProfile::VerticalDivider: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Разделитель вертикальный"));
    case DoorProfile::TopRail: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Направляющая верхняя"));
    case DoorProfile::BottomRail: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Направляющая нижняя"));
    }
    // Reached only by a value outside the enum's cases.
    return {};
}

QString DoorSheet::colourName(int colour) {
    switch (colour) {
    case 1: return noop(QT_TRANSLATE_NOOP("DoorSheet", "шампань"));
    case 2: return noop(QT_TRANSLATE_NOOP("DoorSheet", "бронза"));
    case 3: return noop(QT_TRANSLATE_NOOP("DoorSheet", "чёрный"));
    case 4: return noop(QT_TRANSLATE_NOOP("DoorSheet", "белый"));
    // Code 0 and any unknown code read as silver.
    default: return noop(QT_TRANSLATE_NOOP("DoorSheet", "серебро"));
    }
}

QString DoorSheet::infillName(int infill, int tint) {
    if (infill == DoorPanelSpec::Mirror) {
        switch (tint) {
        case 1: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Зеркало бронза"));
        case 2: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Зеркало графит"));
        default: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Зеркало серебро"));
        }
    }
    if (infill == DoorPanelSpec::Glass) {
        switch (tint) {
        case 1: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Стекло матовое"));
        case 2: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Стекло крашеное"));
        default: return noop(QT_TRANSLATE_NOOP("DoorSheet", "Стекло прозрачное"));
        }
    }
    return noop(QT_TRANSLATE_NOOP("DoorSheet", "Плита"));
}

QString DoorSheet::railName(int rail) {
    // Any value but 1 reads as front.
    return rail == 1 ? noop(QT_TRANSLATE_NOOP("DoorSheet", "задняя")) : noop(QT_TRANSLATE_NOOP("DoorSheet", "передняя"));
}

QString DoorSheet::shownName(const QString& name) {
    // Translates in the DoorSheet context; text with no translation comes back unchanged.
    return QCoreApplication::translate("DoorSheet", name.toUtf8().constData());
}
