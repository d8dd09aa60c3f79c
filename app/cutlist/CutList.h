// The list of what to cut and to buy for one wardrobe, computed from the engine's parts: the
// panels (identical ones grouped), the fittings and a summary of areas, banding and capacity.
// Millimetres throughout; the summary in metres and square metres.
#pragma once

#include "cutlist/CutListPanel.h"
#include "cutlist/EdgeBanding.h"
#include "tessarine.h"

#include <QString>
#include <QVector>

class EngineBinding;
struct DoorSystem;

// One part as the engine gives it, with its material already named.
// One infill of a sliding door, cut to size: board, mirror or glass (infill and tint as the
// engine's TESS_INFILL_ codes), its material's name for board and back-painted glass.
struct CutListDoorInfill final {
    int infill = TESS_INFILL_BOARD;
    int tint = 0;
    QString material;
    bool textured = false;
    double width = 0;
    double height = 0;
    double thickness = 0;
    int quantity = 1;
};

struct CutListPart final {
    tess_part part{};
    QString material;  // the texture's name, else the colour
    bool textured = false;
    // A door's infills; without them the door is listed whole, as one board of its frame's thickness.
    QVector<CutListDoorInfill> doorInfills;
};

struct CutListFitting final {
    QString name;
    double length = 0;  // a cut length (rods, rails); 0 where the item is bought whole
    QString size;       // the item's size in words, where it has one
    int quantity = 0;
    bool doorInfill = false;  // a door's mirror or glass, bought cut to size with the door
};

struct CutListSummary final {
    struct Board {
        QString material;
        double thickness = 0;
        double squareMetres = 0;
    };
    struct Band {
        double thickness = 0;
        double metres = 0;
    };
    QVector<Board> boards;
    QVector<Band> bands;
    // Mirror and glass of the doors, by kind.
    struct Glass {
        QString name;
        double squareMetres = 0;
        int pieces = 0;
    };
    QVector<Glass> glass;
    double hangingRailMetres = 0;
    double shelfSquareMetres = 0;
    int shoeHolders = 0;
    int shoePairs = 0;
    int drawers = 0;
};

class CutList final {
public:
    // Pairs of shoes one shoe holder takes.
    static constexpr int kShoePairsPerHolder = 4;

    static CutList fromParts(const QVector<CutListPart>& parts, const EdgeBanding& banding = {});
    static CutList fromEngine(const EngineBinding& engine, tess_project project, const EdgeBanding& banding = {});
    // Every part of the project, materials named.
    static QVector<CutListPart> readParts(const EngineBinding& engine, tess_project project);
    // A material's name as the list shows it: the texture's file name, else the colour.
    static QString materialName(const EngineBinding& engine, tess_texture texture, uint32_t colour, bool* textured = nullptr);

    const QVector<CutListPanel>& panels() const { return panels_; }
    const QVector<CutListFitting>& fittings() const { return fittings_; }
    const CutListSummary& summary() const { return summary_; }
    // Each door whole, as one board of its frame's thickness, its front's size (identical ones
    // grouped), whether the list shows the doors so or by their infills.
    const QVector<CutListPanel>& doorFronts() const { return doorFronts_; }
    // The Russian name of an infill of a door: "Зеркало серебристое", "Стекло матовое"...
    static QString infillName(int infill, int tint);
    const EdgeBanding& banding() const { return banding_; }
    // A panel's or fitting's name in the interface's language; the list itself (and the CSV file
    // written from it) keeps the Russian names.
    static QString shownName(const QString& name);

    // The footnote: the banding rule and the shoe holders' figure.
    QString footnote() const;
    // The Russian name of a panel of the engine's kind code (y tells the top wall from the bottom).
    static QString panelName(int kind, double y);

private:
    static constexpr int kMaxDoorPanels = 6;
    static QVector<CutListDoorInfill> readDoorInfills(const EngineBinding& engine, tess_project project, int door,
                                                      const tess_part& part, const DoorSystem& system);
    void addPanel(const CutListPart& part);
    // The boards of a drawer's box as the engine draws it: front and back across its width, the
    // sides between them, a 3 mm bottom of the back panel's material.
    void addDrawerPanels(const CutListPart& part);
    void addDoorInfills(const CutListPart& part);
    void addGrouped(const CutListPanel& panel);
    void addFittings(const QVector<CutListPart>& parts);
    void addFitting(const QString& name, double length, const QString& size);
    void summarise(const QVector<CutListPart>& parts);

    QVector<CutListPanel> panels_;
    QVector<CutListPanel> doorFronts_;
    QVector<CutListFitting> fittings_;
    CutListSummary summary_;
    EdgeBanding banding_;
    CutListPart backPanel_;  // the carcass back panel's material, for the drawers' bottoms
};
