// "Чертежи": the drawings PDF for the installer (paper, orientation, the company in the title
// block) and the DXF files for the CNC router (a file per panel or per material), with the drilling
// settings they share (confirmat or dowel and minifix, fixed shelves, shelf pins around a shelf)
// and the drilling's warnings.
#pragma once

#include "cutlist/CutList.h"
#include "drawings/DrillingDxf.h"
#include "drawings/DrawingsPdf.h"
#include "drawings/PanelDrilling.h"
#include "tessarine.h"

#include <QDialog>

class EngineBinding;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

class DrawingsDialog final : public QDialog {
    Q_OBJECT
public:
    DrawingsDialog(const EngineBinding& engine, tess_project project, const QString& projectName,
                   QWidget* parent = nullptr);

    DrillingRules rules() const;
    DrawingsPdf::Options pdfOptions() const;
    DrillingDxf::Files dxfFiles() const;
    // Write what the buttons write, to the file or folder given; false with the reason shown.
    bool writePdf(const QString& file);
    bool writeDxf(const QString& folder);

signals:
    // Before a file dialog runs (tests answer it).
    void fileDialogOpened(QWidget* dialog);

private:
    void recompute();
    void askPdf();
    void askDxf();

    const EngineBinding& engine_;
    QString projectName_;
    QVector<CutListPart> parts_;
    PanelDrilling drilling_;
    QComboBox* paper_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QLineEdit* company_ = nullptr;
    QComboBox* fastener_ = nullptr;
    QCheckBox* fixedShelves_ = nullptr;
    QSpinBox* pinsAround_ = nullptr;
    QComboBox* files_ = nullptr;
    QPlainTextEdit* warnings_ = nullptr;
    QLabel* status_ = nullptr;
};
