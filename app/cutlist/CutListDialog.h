// "Список деталей": the cut list of the current project in tables (panels, fittings, summary) with
// the banding rule in a footnote, the band thicknesses to adjust, the CSV export with its presets,
// and printing or PDF of the list and of the part labels on A4 or Letter.
#pragma once

#include "cutlist/CutList.h"
#include "cutlist/CutListCsv.h"
#include "cutlist/CutListPrint.h"
#include "tessarine.h"

#include <QDialog>
#include <QPair>

#include <functional>

class EngineBinding;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;

class CutListDialog final : public QDialog {
    Q_OBJECT
public:
    CutListDialog(const EngineBinding& engine, tess_project project, const QString& projectName,
                  QWidget* parent = nullptr);

    const CutList& cutList() const { return list_; }
    CutListCsv::Options csvOptions() const;
    QPageSize::PageSizeId paper() const;
    // Sheets needed per board ("ЛДСП, 16 мм", count), shown in the summary; set by the window,
    // which knows the sheet layout.
    using SheetCounter = std::function<QVector<QPair<QString, int>>(const CutList&)>;
    void setSheetCounter(SheetCounter counter);

signals:
    // Before a file dialog runs (tests answer it).
    void fileDialogOpened(QWidget* dialog);
    // "Присадка и DXF...": the drawings and the drilling, which live above the cut list.
    void drillingRequested();
    // "Раскрой..." was pressed.
    void sheetLayoutRequested();
    // "Двери-купе...": the door maker's sheet, which lives above the cut list.
    void doorsSheetRequested();

private:
    void buildTables();
    QWidget* buildSettings();
    QWidget* buildOutput();
    void recompute();
    void fillTables();
    void saveCsv();
    void savePdf(CutListPrint::Content content);
    void print(CutListPrint::Content content);
    QString askFile(const QString& objectName, const QString& filter, const QString& suffix, const QString& name);
    void report(bool ok, const QString& file);
    QString title() const;

    const EngineBinding& engine_;
    tess_project project_;
    QString projectName_;
    QVector<CutListPart> parts_;
    CutList list_;
    QTableWidget* panels_ = nullptr;
    QTableWidget* fittings_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* footnote_ = nullptr;
    QLabel* status_ = nullptr;
    QDoubleSpinBox* frontBand_ = nullptr;
    QDoubleSpinBox* rearBand_ = nullptr;
    QComboBox* preset_ = nullptr;
    QComboBox* separator_ = nullptr;
    QComboBox* decimalMark_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* paper_ = nullptr;
    SheetCounter sheetCounter_;
};
