// "Раскрой": the sheets a panel saw cuts the cut list from, one board after another: the saw's
// settings, the list of sheets, the chosen sheet drawn to scale with its figures and the totals,
// printing, PDF and CSV. The search runs in a worker with progress; "Отмена" keeps the best
// layout found so far.
#pragma once

#include "cutlist/CutList.h"
#include "sheetlayout/SheetLayoutPlan.h"
#include "sheetlayout/SheetStockList.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class SheetView;

class SheetLayoutDialog final : public QDialog {
    Q_OBJECT
public:
    // stockFile: the stock file to read (written with the defaults when missing).
    SheetLayoutDialog(const CutList& list, const QString& projectName, const QString& stockFile,
                      QWidget* parent = nullptr);
    ~SheetLayoutDialog() override;

    const QVector<MaterialSheets>& groups() const { return groups_; }
    bool computing() const { return worker_ != nullptr; }
    SheetLayoutOptions options() const;

public slots:
    // Lays the list out again with the settings shown.
    void compute();
    void cancel();

signals:
    // A layout is shown (also after a cancel).
    void layoutReady();
    // Before a file dialog runs (tests answer it).
    void fileDialogOpened(QWidget* dialog);

private:
    QWidget* buildSettings();
    QWidget* buildOutput();
    void finished(QVector<MaterialSheets> groups, bool cancelled);
    void showSheet(int row);
    void saveCsv();
    void savePdf();
    void print();
    QString askFile(const QString& objectName, const QString& filter, const QString& suffix, const QString& name);
    QString title() const;
    void stopWorker();

    CutList list_;
    QString projectName_;
    SheetStockList stock_;
    QString stockMessage_;
    QVector<MaterialSheets> groups_;
    std::unique_ptr<std::thread> worker_;
    std::atomic<bool> cancel_{false};
    int generation_ = 0;

    QComboBox* stages_ = nullptr;
    QComboBox* firstCut_ = nullptr;
    QComboBox* effort_ = nullptr;
    QCheckBox* offcutsFirst_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QListWidget* sheets_ = nullptr;
    SheetView* view_ = nullptr;
    QLabel* sheetFigures_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* status_ = nullptr;
    QList<QPushButton*> outputButtons_;
};
