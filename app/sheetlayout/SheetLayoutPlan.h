// The sheet layout of a cut list: its panels grouped by material and thickness, each group laid
// out on its stock, with the figures a workshop asks for. The optimiser works in tenths of a
// millimetre; the figures here are in millimetres, metres and square metres.
#pragma once

#include "cutlist/CutListPanel.h"
#include "sheetlayout/SheetLayout.h"
#include "sheetlayout/SheetLayoutRequest.h"
#include "sheetlayout/SheetStockList.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

class CutList;

// One material and thickness laid out.
struct MaterialSheets final {
    QString material;
    double thickness = 0;
    QVector<CutListPanel> panels;
    SheetLayoutRequest request;
    SheetLayout layout;

    const CutListPanel* panel(int number) const;
    int sheets() const { return int(layout.sheets.size()); }
    double use() const;  // placed area over the sheets' area, 0 to 1
    double wasteSquareMetres() const;  // neither placed nor kept as an offcut
    double cutMetres() const;
    int cuts() const;
};

struct SheetLayoutOptions final {
    int stages = 3;  // 0 without limit
    bool firstCutAlong = true;
    bool offcutsFirst = false;
    int searchBudget = 3000;
};

class SheetLayoutPlan final {
public:
    static constexpr int kUnitsPerMillimetre = 10;
    static int units(double millimetres);
    static double millimetres(int units) { return double(units) / kUnitsPerMillimetre; }

    // The groups with their requests, not yet laid out; panels of no size are left out.
    static QVector<MaterialSheets> prepare(const CutList& list, const SheetStockList& stock,
                                           const SheetLayoutOptions& options);
    static QVector<MaterialSheets> prepare(const QVector<CutListPanel>& panels, const SheetStockList& stock,
                                           const SheetLayoutOptions& options);
    // Lays every group out; progress goes from 0 to the sum of the groups' budgets.
    static void solve(QVector<MaterialSheets>& groups, const std::atomic<bool>* cancel = nullptr,
                      const std::function<void(int done, int total)>& progress = {});
    // prepare() and solve() in one.
    static QVector<MaterialSheets> layOut(const CutList& list, const SheetStockList& stock,
                                          const SheetLayoutOptions& options);
};
