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

// One part as the engine gives it, with its material already named.
struct CutListPart final {
    tess_part part{};
    QString material;  // the texture's name, else the colour
    bool textured = false;
};

struct CutListFitting final {
    QString name;
    double length = 0;  // a cut length (rods, rails); 0 where the item is bought whole
    QString size;       // the item's size in words, where it has one
    int quantity = 0;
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
    const EdgeBanding& banding() const { return banding_; }
    // A panel's or fitting's name in the interface's language; the list itself (and the CSV file
    // written from it) keeps the Russian names.
    static QString shownName(const QString& name);

    // The footnote: the banding rule and the shoe holders' figure.
    QString footnote() const;
    // The Russian name of a panel of the engine's kind code (y tells the top wall from the bottom).
    static QString panelName(int kind, double y);

private:
    void addPanel(const CutListPart& part);
    // The boards of a drawer's box as the engine draws it: front and back across its width, the
    // sides between them, a 3 mm bottom of the back panel's material.
    void addDrawerPanels(const CutListPart& part);
    void addGrouped(const CutListPanel& panel);
    void addFittings(const QVector<CutListPart>& parts);
    void addFitting(const QString& name, double length, const QString& size);
    void summarise(const QVector<CutListPart>& parts);

    QVector<CutListPanel> panels_;
    QVector<CutListFitting> fittings_;
    CutListSummary summary_;
    EdgeBanding banding_;
    CutListPart backPanel_;  // the carcass back panel's material, for the drawers' bottoms
};
