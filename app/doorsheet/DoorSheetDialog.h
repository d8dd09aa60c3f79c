// "Двери-купе": the door maker's sheet of the current wardrobe in tables (doors, profiles,
// infills) with the rails, fittings and totals below, saved as CSV, printed or saved as an A4 PDF.
#pragma once

#include "doorsheet/DoorSheet.h"

#include <QDialog>

class QLabel;
class QTableWidget;

class DoorSheetDialog final : public QDialog {
    Q_OBJECT
public:
    // `notice` is shown above the buttons (say, why the user's door systems were not read).
    DoorSheetDialog(const DoorSheet& sheet, const QString& projectName, const QString& notice = {},
                    QWidget* parent = nullptr);

    const DoorSheet& sheet() const { return sheet_; }
    // Write what the buttons write, to the file given; the status line says how it went.
    bool saveCsv(const QString& file);
    bool savePdf(const QString& file);

signals:
    // Before a file dialog runs (tests answer it).
    void fileDialogOpened(QWidget* dialog);

private:
    void fillTables();
    QString summary() const;
    QString title() const;
    QString askFile(const QString& objectName, const QString& filter, const QString& suffix);
    void print();

    DoorSheet sheet_;
    QString projectName_;
    QTableWidget* doors_ = nullptr;
    QTableWidget* profiles_ = nullptr;
    QTableWidget* infills_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;
};
