// "Смета": the priced lines of the current project grouped under their headings, lines without a
// price in red with the warning above the totals; the customer (kept beside the project file) and
// the workshop's name and contacts (settings); the price list's editor ("Цены..."); the quote for
// the customer and the workshop's copy as PDF or on a printer, and the lines as CSV.
#pragma once

#include "cutlist/CutList.h"
#include "estimate/Estimate.h"
#include "estimate/EstimatePrint.h"
#include "estimate/PriceList.h"
#include "tessarine.h"

#include <QDialog>

class EngineBinding;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class EstimateDialog final : public QDialog {
    Q_OBJECT
public:
    // userFolder holds the user's price list; applicationFolder the shipped example.
    EstimateDialog(const EngineBinding& engine, tess_project project, const QString& projectFile,
                   const QString& userFolder, const QString& applicationFolder, QWidget* parent = nullptr);

    const Estimate& estimate() const { return estimate_; }
    // The customer and the workshop as typed.
    EstimatePrint::Details details();
    void done(int result) override;

signals:
    // Before a file dialog runs (tests answer it).
    void fileDialogOpened(QWidget* dialog);

private:
    QWidget* buildCustomer();
    QWidget* buildOutput();
    void loadPrices();
    void recompute();
    void editPrices();
    void savePdf(EstimatePrint::Copy copy);
    void print();
    void saveCsv();
    QString askFile(const QString& objectName, const QString& filter, const QString& suffix, const QString& name);
    void report(bool ok, const QString& file, const QString& reason = {});
    void saveCustomer();

    const EngineBinding& engine_;
    tess_project project_;
    QString projectFile_;
    QString userFolder_;
    QString applicationFolder_;
    CutList list_;
    PriceList prices_;
    Estimate estimate_;
    Estimate::SheetCount sheetCount_;  // whole sheets from the sheet layout
    QImage picture_;
    QTableWidget* lines_ = nullptr;
    QLabel* pricesLabel_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* customerName_ = nullptr;
    QLineEdit* customerPhone_ = nullptr;
    QLineEdit* orderNumber_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
    QLineEdit* company_ = nullptr;
    QLineEdit* contacts_ = nullptr;
};
