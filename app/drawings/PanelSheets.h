// The panel sheets of the drawings: every drilled panel with its outline and size, number, name
// and material, its banded edges drawn thick and labelled, the grain arrow and its holes with their
// coordinates from the reference corner (the lower left, the panel's (0, 0)). Each panel at the
// largest standard scale at which it fits the sheet; small panels share a sheet, row by row.
#pragma once

#include "drawings/DrawingsPdf.h"

#include <QPdfWriter>

class DrawingCanvas;

class PanelSheets final {
public:
    PanelSheets(DrawingCanvas& canvas, QPdfWriter& pdf, QSizeF sheet, DrawingsPdf::Title title);
    // Starts a new sheet, then draws the panels.
    void draw(const QVector<DrilledPanel>& panels);

    // The room one panel takes at a scale: its outline, the coordinates and sizes around it.
    static QSizeF cellSize(const DrilledPanel& panel, int scale);

private:
    void newSheet();
    void drawPanel(const DrilledPanel& panel, QPointF corner, int scale);

    DrawingCanvas& canvas_;
    QPdfWriter& pdf_;
    QSizeF sheet_;
    DrawingsPdf::Title title_;
};
