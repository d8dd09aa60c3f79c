// The door maker's sheet of a wardrobe's sliding doors, from plain descriptions of its doors and
// their door system: per door the profiles with their cut lengths and counts and the infills with
// their cut sizes, kinds, materials and areas; per wardrobe the rails, roller sets, stoppers and
// the totals, and the infill boards as rows for the cut list. Millimetres; areas in m², lengths
// of the totals in metres. The deductions are those of DoorSystem (see core/DoorSystem.h).
//
// Per wardrobe: the top and the bottom rail as long as the opening is wide; one roller set (two
// bottom rollers and two top guides) and one stopper (holding the door closed in its track of the
// bottom rail) per door.
#pragma once

#include "core/DoorSystem.h"
#include "tessarine.h"
#include "cutlist/CutList.h"
#include "cutlist/CutListPanel.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One horizontal panel of a door, from the top.
struct DoorPanelSpec final {
    enum Infill { Board = 0, Mirror = 1, Glass = 2 };
    double height = 0;  // its share of the door's face height
    bool halves = false;
    int infill = Board;
    int tint = 0;      // mirror: 0 silver, 1 bronze, 2 graphite; glass: 0 clear, 1 frosted, 2 back-painted
    QString material;  // a board's material as the cut list names it; back-painted glass: its colour
    bool textured = false;
    double thickness = 10;  // of board infill
};

class EngineBinding;

struct DoorSpec final {
    double width = 0;
    double height = 0;
    int rail = 0;  // 0 front, 1 rear
    QVector<DoorPanelSpec> panels;
};

struct DoorWardrobe final {
    double openingWidth = 0;
    double openingHeight = 0;
    DoorSystem system;
    int profileColour = 0;  // 0 silver, 1 champagne, 2 bronze, 3 black, 4 white
    QVector<DoorSpec> doors;
};

enum class DoorProfile { Handle, Top, Bottom, Divider, VerticalDivider, TopRail, BottomRail };

struct DoorProfileCut final {
    DoorProfile profile = DoorProfile::Handle;
    double length = 0;
    int quantity = 0;
};

struct DoorInfillCut final {
    int panel = 1;  // from the top
    bool half = false;
    int infill = DoorPanelSpec::Board;
    int tint = 0;
    QString material;
    double width = 0;
    double height = 0;
    double thickness = 0;
    int quantity = 1;
    double squareMetres() const { return width * height * quantity / 1e6; }
};

struct DoorSheetDoor final {
    int number = 1;
    double width = 0;
    double height = 0;
    int rail = 0;
    QVector<DoorProfileCut> profiles;
    QVector<DoorInfillCut> infills;
};

struct DoorProfileTotal final {
    DoorProfile profile = DoorProfile::Handle;
    double metres = 0;
    int pieces = 0;
};

struct DoorGlassTotal final {
    int infill = DoorPanelSpec::Mirror;
    int tint = 0;
    double squareMetres = 0;
    int pieces = 0;
};

class DoorSheet final {
public:
    // Doors as the wardrobe lays them out: the opening shared evenly, each door wider by the
    // system's overlap, 10 mm lower than the opening, rails alternating front and rear; one board
    // panel each.
    static QVector<DoorSpec> evenDoors(double openingWidth, double openingHeight, int count, const DoorSystem& system);

    // The wardrobe of the engine's parts: the opening between the carcass walls, the doors left to
    // right, each one board panel of its material and `boardThickness`.
    static DoorWardrobe wardrobeOfParts(const QVector<CutListPart>& parts, const DoorSystem& system, int profileColour = 0,
                                        double boardThickness = 10);
    // The wardrobe as the engine holds it: its doors with their panels, its door system and profile
    // colour.
    static DoorWardrobe wardrobeOfEngine(const EngineBinding& engine, tess_project project, double boardThickness = 10);
    static DoorSheet compute(const DoorWardrobe& wardrobe);

    const DoorWardrobe& wardrobe() const { return wardrobe_; }
    const QVector<DoorSheetDoor>& doors() const { return doors_; }
    double railLength() const { return wardrobe_.openingWidth; }  // top and bottom rail each
    int rollerSets() const { return static_cast<int>(doors_.size()); }
    int stoppers() const { return static_cast<int>(doors_.size()); }
    // Every profile of the doors and the two rails, in the wardrobe's profile colour.
    const QVector<DoorProfileTotal>& profileTotals() const { return profileTotals_; }
    const QVector<DoorGlassTotal>& glassTotals() const { return glassTotals_; }
    // The board infills as cut-list rows, identical ones grouped, numbered from 1.
    const QVector<CutListPanel>& boards() const { return boards_; }
    // Doors whose panels do not add up to their height or leave no room for an infill.
    const QStringList& warnings() const { return warnings_; }

    // Russian names, as the CSV keeps them; shownName() gives them in the interface's language.
    static QString profileName(DoorProfile profile);
    static QString colourName(int colour);
    static QString infillName(int infill, int tint);
    static QString railName(int rail);
    static QString shownName(const QString& name);

private:
    void addDoor(const DoorSpec& spec);
    void addProfileTotal(DoorProfile profile, double length, int quantity);
    void addInfill(DoorSheetDoor& door, const DoorPanelSpec& panel, int number, double width, double height);

    DoorWardrobe wardrobe_;
    QVector<DoorSheetDoor> doors_;
    QVector<DoorProfileTotal> profileTotals_;
    QVector<DoorGlassTotal> glassTotals_;
    QVector<CutListPanel> boards_;
    QStringList warnings_;
};
