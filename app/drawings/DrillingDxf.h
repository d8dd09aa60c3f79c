// The drilled panels as DXF files for a CNC router, with a CSV manifest ("manifest.csv": file,
// part number, name, material, thickness, length, width, the four edge bands and the panel's
// place in its file). Each panel drawn in its own frame (see DrilledPanel), millimetres:
// CONTOUR its outline, EDGE its banded edges, TEXT its label, one DRILL_* layer per kind of hole.
#pragma once

#include "drawings/DrilledPanel.h"
#include "drawings/DxfWriter.h"

#include <QString>
#include <QVector>

class DrillingDxf final {
public:
    enum class Files { PerPanel, PerMaterial };
    // Between panels drawn side by side in one material's file.
    static constexpr double kGap = 50;

    // Writes the files and the manifest into folder (made when missing); false with the reason when
    // a file cannot be written.
    static bool write(const QString& folder, const QVector<DrilledPanel>& panels, Files files, QString* reason);
    // One panel into a drawing, its reference corner at origin.
    static void drawPanel(DxfWriter& dxf, const DrilledPanel& panel, QPointF origin);
    // The file name of a panel ("3.1.dxf") or of a material's file ("material-2.dxf").
    static QString panelFileName(const DrilledPanel& panel);
};
