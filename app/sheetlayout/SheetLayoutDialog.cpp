// The "Раскрой" dialog.
#include "sheetlayout/SheetLayoutDialog.h"
#include "core/UserGuide.h"

#include "sheetlayout/SheetDrawing.h"
#include "sheetlayout/SheetLayoutCsv.h"
#include "sheetlayout/SheetLayoutPrint.h"
#include "sheetlayout/SheetStockFile.h"
#include "sheetlayout/SheetView.h"
#include "widgets/DialogGeometry.h"
#include "widgets/DialogWidgets.h"
#include "widgets/GuideHelp.h"
#include "widgets/PrinterQuestion.h"
#include "widgets/SaveFileQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Layouts the search decodes at each effort: quick, usual, thorough.
constexpr int kBudgets[] = {200, 3000, 30000};

}  // namespace

// The stock file is read before buildSettings, because the settings row shows kerf, trim and
// offcut sizes from stock_.
SheetLayoutDialog::SheetLayoutDialog(const CutList& list, const QString& projectName, const QString& stockFile,
                                     QWidget* parent)
    : QDialog(parent), list_(list), projectName_(projectName) {
    setObjectName(QStringLiteral("SheetLayoutDialog"));
    DialogGeometry::remember(*this);
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("sheet-layout"));
    setWindowTitle(tr("Раскрой"));
    QString reason;
    // A failure to write the defaults only sets the message. Loading is still attempted, and a
    // failed load replaces the message and keeps the default sheets.
    if (!SheetStockFile::writeDefaultsIfMissing(stockFile, &reason))
        stockMessage_ = tr("Не удалось создать файл запаса листов: %1").arg(reason);
    if (!SheetStockFile::load(stockFile, stock_, &reason)) stockMessage_ = reason + tr(" Взяты листы по умолчанию.");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSettings());
    auto* splitter = new QSplitter(this);
    sheets_ = new QListWidget(splitter);
    sheets_->setObjectName(QStringLiteral("SheetList"));
    sheets_->setAccessibleName(tr("Листы"));
    view_ = new SheetView(splitter);
    splitter->addWidget(sheets_);
    splitter->addWidget(view_);
    // Any extra width goes to the sheet view, not to the list.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({340, 860});
    layout->addWidget(splitter, 1);
    sheetFigures_ = new QLabel(this);
    sheetFigures_->setObjectName(QStringLiteral("SheetFiguresLabel"));
    sheetFigures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(sheetFigures_);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("TotalsLabel"));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(totals_);
    auto* progressRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("LayoutProgress"));
    cancelButton_ = DialogWidgets::button(QStringLiteral("CancelButton"), tr("Отмена"), this);
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancelButton_);
    layout->addLayout(progressRow);
    layout->addWidget(buildOutput());
    status_ = new QLabel(stockMessage_, this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* buttons = DialogWidgets::closeButtons(this, tr("Закрыть"));
    layout->addWidget(buttons);

    // showSheet follows the selected row; clearing the list in finished also fires this signal.
    connect(sheets_, &QListWidget::currentRowChanged, this, &SheetLayoutDialog::showSheet);
    connect(cancelButton_, &QPushButton::clicked, this, &SheetLayoutDialog::cancel);
    resize(1200, 800);
    // The first layout starts at once, so the dialog opens with a search already running.
    compute();
}

// The worker's lambda captures this and reads cancel_. The thread must therefore be joined before
// the members are destroyed.
SheetLayoutDialog::~SheetLayoutDialog() {
    stopWorker();
}

QWidget* SheetLayoutDialog::buildSettings() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The label is made the field's buddy, and its caption also becomes the field's accessible
    // name.
    auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, box);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        row->addWidget(label);
        row->addWidget(field);
    };
    // The default index 1 selects three cut directions.
    stages_ = DialogWidgets::combo(QStringLiteral("StagesCombo"), {tr("2"), tr("3"), tr("4"), tr("без ограничения")}, box, 1);
    add(tr("Направлений резов:"), stages_);
    firstCut_ = DialogWidgets::combo(QStringLiteral("FirstCutCombo"), {tr("вдоль листа"), tr("поперёк листа")}, box);
    add(tr("Первый рез:"), firstCut_);
    effort_ = DialogWidgets::combo(QStringLiteral("EffortCombo"), {tr("быстрый"), tr("обычный"), tr("долгий")}, box, 1);
    add(tr("Поиск:"), effort_);
    offcutsFirst_ = new QCheckBox(tr("Сначала обрезки со склада"), box);
    offcutsFirst_->setObjectName(QStringLiteral("OffcutsFirstCheck"));
    row->addWidget(offcutsFirst_);
    computeButton_ = DialogWidgets::button(QStringLiteral("ComputeButton"), tr("Рассчитать"), box);
    row->addWidget(computeButton_);
    row->addStretch();
    // The Russian locale formats the numbers with a decimal comma.
    const QString stock = tr("Пропил %1 мм, обзол %2 мм, деловой обрезок от %3 × %4 мм")
                              .arg(QLocale(QLocale::Russian).toString(stock_.kerf),
                                   QLocale(QLocale::Russian).toString(stock_.trim),
                                   QLocale(QLocale::Russian).toString(stock_.minOffcutLength),
                                   QLocale(QLocale::Russian).toString(stock_.minOffcutWidth));
    auto* stockLabel = new QLabel(stock, box);
    stockLabel->setObjectName(QStringLiteral("StockLabel"));
    row->addWidget(stockLabel);
    connect(computeButton_, &QPushButton::clicked, this, &SheetLayoutDialog::compute);
    return box;
}

QWidget* SheetLayoutDialog::buildOutput() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* printButton = DialogWidgets::button(QStringLiteral("PrintButton"), tr("Печать..."), box);
    auto* pdfButton = DialogWidgets::button(QStringLiteral("PdfButton"), tr("Сохранить PDF..."), box);
    auto* csvButton = DialogWidgets::button(QStringLiteral("CsvButton"), tr("Сохранить CSV..."), box);
    // These buttons stay disabled while a search runs, and finished enables them only when there
    // are groups.
    outputButtons_ = {printButton, pdfButton, csvButton};
    for (QPushButton* button : outputButtons_) row->addWidget(button);
    row->addStretch();
    connect(printButton, &QPushButton::clicked, this, &SheetLayoutDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &SheetLayoutDialog::savePdf);
    connect(csvButton, &QPushButton::clicked, this, &SheetLayoutDialog::saveCsv);
    return box;
}

// Maps the combo indices to settings. clamp turns an index of -1 (no selection) into 0. The last
// stages entry maps to 0, which means no limit. Example: effort index 2 gives a budget of 30000.
SheetLayoutOptions SheetLayoutDialog::options() const {
    SheetLayoutOptions o;
    const int stages[] = {2, 3, 4, 0};
    o.stages = stages[std::clamp(stages_->currentIndex(), 0, 3)];
    o.firstCutAlong = firstCut_->currentIndex() == 0;
    o.offcutsFirst = offcutsFirst_->isChecked();
    o.searchBudget = kBudgets[std::clamp(effort_->currentIndex(), 0, 2)];
    return o;
}

// Sets the cancel flag and blocks until the worker returns. The worker's queued result may still
// arrive, but by then compute has moved generation_ on, or the dialog is gone.
void SheetLayoutDialog::stopWorker() {
    if (!worker_) return;
    cancel_ = true;
    worker_->join();
    worker_.reset();
}

void SheetLayoutDialog::compute() {
    // Only one worker may run, because every worker shares cancel_. A new generation marks any
    // result still queued from an earlier run as stale.
    stopWorker();
    cancel_ = false;
    const int generation = ++generation_;
    // The groups are prepared on the GUI thread and copied into the worker's lambda, so the worker
    // shares no layout data with the dialog.
    QVector<MaterialSheets> groups = SheetLayoutPlan::prepare(list_, stock_, options());
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setVisible(true);
    cancelButton_->setVisible(true);
    computeButton_->setEnabled(false);
    for (QPushButton* button : outputButtons_) button->setEnabled(false);
    QPointer<SheetLayoutDialog> self(this);
    // Progress is scaled to the bar's range of 0 to 1000 and posted to the GUI thread. The
    // QPointer drops updates that arrive after the dialog is destroyed.
    worker_ = std::make_unique<std::thread>([this, self, generation, groups]() mutable {
        SheetLayoutPlan::solve(groups, &cancel_, [this, self](int done, int total) {
            const int value = total > 0 ? int(1000.0 * done / total) : 0;
            QMetaObject::invokeMethod(this, [self, value] {
                if (self) self->progress_->setValue(value);
            }, Qt::QueuedConnection);
        });
        // The flag is read once solve returns. It is true after either Отмена or stopWorker.
        const bool cancelled = cancel_.load();
        // The results move into the queued call. finished runs on the GUI thread only while the
        // dialog exists and the generation is still the current one.
        QMetaObject::invokeMethod(this, [self, generation, groups = std::move(groups), cancelled]() mutable {
            if (!self || generation != self->generation_) return;
            self->finished(std::move(groups), cancelled);
        }, Qt::QueuedConnection);
    });
}

// Only sets the flag. solve returns its best layout so far, and finished shows it as usual.
void SheetLayoutDialog::cancel() {
    cancel_ = true;
}

void SheetLayoutDialog::finished(QVector<MaterialSheets> groups, bool cancelled) {
    // The worker posted this call as its last step, so joining here waits only for the thread to
    // end.
    if (worker_) {
        worker_->join();
        worker_.reset();
    }
    groups_ = std::move(groups);
    progress_->setVisible(false);
    cancelButton_->setVisible(false);
    computeButton_->setEnabled(true);
    for (QPushButton* button : outputButtons_) button->setEnabled(!groups_.isEmpty());
    // Clearing the list emits currentRowChanged(-1), which empties the view; groups_ already holds
    // the new result at that point.
    sheets_->clear();
    QStringList totals;
    QStringList unplaced;
    for (const MaterialSheets& group : groups_) {
        for (int i = 0; i < group.sheets(); ++i) {
            auto* item = new QListWidgetItem(tr("%1 — лист %2 из %3, %4 %")
                                                 .arg(SheetDrawing::board(group))
                                                 .arg(i + 1)
                                                 .arg(group.sheets())
                                                 .arg(QLocale(QLocale::Russian).toString(
                                                     group.layout.sheets[size_t(i)].use() * 100, 'f', 1)),
                                             sheets_);
            // Each item stores its group index (worked out from its position in groups_) and its
            // sheet index. These stay valid until the next finished replaces groups_.
            item->setData(Qt::UserRole, QPoint(int(&group - groups_.constData()), i));
        }
        totals << SheetDrawing::totals(group);
        for (const int number : group.layout.unplaced) unplaced << QString::number(number);
    }
    totals_->setText(totals.join(QLatin1Char('\n')));
    QStringList notes;
    if (!stockMessage_.isEmpty()) notes << stockMessage_;
    if (cancelled) notes << tr("Поиск прерван: показан лучший найденный раскрой.");
    if (!unplaced.isEmpty()) {
        // The unplaced list holds one entry per copy; removing duplicates names each part once.
        unplaced.removeDuplicates();
        notes << tr("Не помещаются ни на один лист: детали %1.").arg(unplaced.join(QStringLiteral(", ")));
    }
    if (groups_.isEmpty()) notes << tr("В списке деталей нет панелей для раскроя.");
    status_->setText(notes.join(QLatin1Char(' ')));
    // Selecting row 0 reaches showSheet through the signal. An empty list gets an explicit call
    // that clears the view.
    if (sheets_->count() > 0) sheets_->setCurrentRow(0);
    else showSheet(-1);
    emit layoutReady();
}

void SheetLayoutDialog::showSheet(int row) {
    // A row without an item, or row -1, clears the drawing and the figures.
    QListWidgetItem* item = row >= 0 ? sheets_->item(row) : nullptr;
    if (!item) {
        view_->show(nullptr, -1);
        sheetFigures_->clear();
        return;
    }
    const QPoint at = item->data(Qt::UserRole).toPoint();
    const MaterialSheets& group = groups_[at.x()];
    view_->show(&group, at.y());
    sheetFigures_->setText(SheetDrawing::figures(group, at.y()));
}

QString SheetLayoutDialog::title() const {
    return projectName_.isEmpty() ? tr("Раскрой") : tr("Раскрой: %1").arg(projectName_);
}

// An empty string means the user cancelled the file dialog. fileDialogOpened lets tests answer the
// dialog.
QString SheetLayoutDialog::askFile(const QString& objectName, const QString& filter, const QString& suffix,
                                   const QString& name) {
    return SaveFileQuestion::ask(this, objectName, filter, suffix, name,
                                 [this](QWidget* dialog) { emit fileDialogOpened(dialog); });
}

void SheetLayoutDialog::saveCsv() {
    const QString file = askFile(QStringLiteral("CsvSaveDialog"), tr("Файлы CSV (*.csv)"), QStringLiteral("csv"), tr("Раскрой"));
    if (file.isEmpty()) return;
    QString reason;
    // The status line shows either the saved path or the file name with the reason for the
    // failure.
    status_->setText(SheetLayoutCsv::save(groups_, file, &reason) ? tr("Сохранено: %1").arg(file)
                                                                  : tr("Не удалось записать файл %1: %2").arg(file, reason));
}

void SheetLayoutDialog::savePdf() {
    const QString file = askFile(QStringLiteral("PdfSaveDialog"), tr("Файлы PDF (*.pdf)"), QStringLiteral("pdf"), tr("Раскрой"));
    if (file.isEmpty()) return;
    QString reason;
    status_->setText(SheetLayoutPrint::writePdf(file, groups_, title(), &reason) ? tr("Сохранено: %1").arg(file) : reason);
}

void SheetLayoutDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The page is set to A4 landscape with no margins before the printer dialog, which the user
    // may change. Printing counts as done when paint returns a positive number.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    if (!PrinterQuestion::ask(printer, title(), this)) return;
    const bool printed = SheetLayoutPrint::paint(printer, groups_, title()) > 0;
    status_->setText(printed ? tr("Отправлено на печать") : tr("Не удалось напечатать"));
}
