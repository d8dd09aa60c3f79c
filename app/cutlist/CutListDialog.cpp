/*
 * Shows the cut list of one project in two tables with a summary and a footnote, and exports it as
 * CSV, PDF or print. The parts are read from the engine once, in the constructor; each change of
 * the front or rear band thickness rebuilds list_ from those stored parts in recompute and refills
 * every widget in fillTables. All exports use the current list_, so they match what is shown. The
 * sheet layout, doors sheet and drilling buttons only emit signals, and an optional sheet counter
 * set from outside adds sheet counts to the summary.
 */
#include "cutlist/CutListDialog.h"
#include "core/QtTranslation.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"
#include "widgets/PrinterQuestion.h"

#include "core/EngineBinding.h"
#include "widgets/DialogGeometry.h"
#include "widgets/DialogWidgets.h"
#include "widgets/SaveFileQuestion.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Up to eight significant digits in the interface's number locale, so 1234.5 stays 1234.5 and
// trailing zeros are dropped.
QString mm(double value) { return QtTranslation::numberLocale().toString(value, 'g', 8); }
// Rounds to thousandths before formatting: 2.34567 m² is shown as 2.346.
QString rounded3(double value) { return mm(std::round(value * 1000) / 1000); }

// The table takes ownership of each new item; the row must already exist, so callers set the row
// count first.
void setRow(QTableWidget* table, int row, const QStringList& cells) {
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells[column]));
}
}  // namespace

CutListDialog::CutListDialog(const EngineBinding& engine, tess_project project, const QString& projectName,
                             QWidget* parent)
    : QDialog(parent), engine_(engine), project_(project), projectName_(projectName) {
    setObjectName(QStringLiteral("CutListDialog"));
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("cut-list"));
    DialogGeometry::remember(*this);
    setWindowTitle(tr("Список деталей"));
    // Read once; recompute works from this copy and does not query the engine again.
    parts_ = CutList::readParts(engine_, project_);
    auto* layout = new QVBoxLayout(this);
    // Must run before the tables are added to the layout below, since it creates panels_ and
    // fittings_.
    buildTables();
    layout->addWidget(new QLabel(tr("Панели"), this));
    // Stretch 3 to 1 gives the panels table most of the height.
    layout->addWidget(panels_, 3);
    layout->addWidget(new QLabel(tr("Фурнитура"), this));
    layout->addWidget(fittings_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SummaryLabel"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary_);
    footnote_ = new QLabel(this);
    footnote_->setObjectName(QStringLiteral("FootnoteLabel"));
    footnote_->setWordWrap(true);
    layout->addWidget(footnote_);
    layout->addWidget(buildSettings());
    layout->addWidget(buildOutput());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    layout->addWidget(status_);
    auto* buttons = DialogWidgets::closeButtons(this, tr("Закрыть"));
    layout->addWidget(buttons);
    // Last, because it reads both band spin boxes and writes to the tables and to the summary and
    // footnote labels created above.
    recompute();
    resize(1200, 760);
}

void CutListDialog::buildTables() {
    panels_ = DialogWidgets::table(QStringLiteral("PanelsTable"), tr("Панели"),
                                   {tr("№"), tr("Наименование"), tr("Длина"), tr("Ширина"), tr("Толщина"), tr("Кол-во"),
                                    tr("Материал"), tr("Текстура"), tr("Кромка сверху"), tr("Кромка слева"),
                                    tr("Кромка снизу"), tr("Кромка справа"), tr("В распил")},
                                   this);
    fittings_ = DialogWidgets::table(QStringLiteral("FittingsTable"), tr("Фурнитура"), {tr("Наименование"), tr("Длина, мм"), tr("Размер, мм"), tr("Кол-во")},
                                     this);
}

QWidget* CutListDialog::buildSettings() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Each spin box holds one band thickness from 0 to 10 mm in steps of 0.1.
    auto makeBand = [&](const QString& objectName, const QString& caption, double value) {
        auto* edit = new QDoubleSpinBox(box);
        edit->setObjectName(objectName);
        edit->setRange(0, 10);
        edit->setDecimals(1);
        edit->setSingleStep(0.1);
        edit->setLocale(QtTranslation::numberLocale());
        edit->setSuffix(tr(" мм"));
        edit->setValue(value);
        edit->setAccessibleName(caption);
        auto* label = new QLabel(caption, box);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit);
        // Connected after setValue, so setting the initial value does not call recompute before
        // the other spin box and the labels exist; from then on each change rebuilds the list.
        connect(edit, &QDoubleSpinBox::valueChanged, this, &CutListDialog::recompute);
        return edit;
    };
    frontBand_ = makeBand(QStringLiteral("FrontBandEdit"), tr("Кромка передняя:"), EdgeBanding::kDefaultFront);
    rearBand_ = makeBand(QStringLiteral("RearBandEdit"), tr("Кромка задняя:"), EdgeBanding::kDefaultRear);
    row->addStretch();
    return box;
}

QWidget* CutListDialog::buildOutput() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    auto* csvRow = new QHBoxLayout;
    // The item orders of these four combos are read back by index in csvOptions.
    preset_ = DialogWidgets::combo(QStringLiteral("CsvPresetCombo"), CutListCsv::presetNames(), box);
    separator_ = DialogWidgets::combo(QStringLiteral("CsvSeparatorCombo"), {tr("Запятая"), tr("Точка с запятой"), tr("Табуляция")}, box);
    decimalMark_ = DialogWidgets::combo(QStringLiteral("DecimalMarkCombo"), {tr("Десятичная точка"), tr("Десятичная запятая")}, box);
    unit_ = DialogWidgets::combo(QStringLiteral("UnitCombo"), {tr("Миллиметры"), tr("Дюймы")}, box);
    auto* saveCsv = DialogWidgets::button(QStringLiteral("SaveCsvButton"), tr("Сохранить CSV..."), box);
    for (QWidget* w : std::initializer_list<QWidget*>{preset_, separator_, decimalMark_, unit_, saveCsv}) csvRow->addWidget(w);
    form->addRow(tr("CSV:"), csvRow);
    auto* printRow = new QHBoxLayout;
    paper_ = DialogWidgets::combo(QStringLiteral("PaperCombo"), {QStringLiteral("A4"), QStringLiteral("Letter")}, box);
    auto* printList = DialogWidgets::button(QStringLiteral("PrintListButton"), tr("Печать списка..."), box);
    auto* printLabels = DialogWidgets::button(QStringLiteral("PrintLabelsButton"), tr("Печать этикеток..."), box);
    auto* listPdf = DialogWidgets::button(QStringLiteral("ListPdfButton"), tr("Список в PDF..."), box);
    auto* labelsPdf = DialogWidgets::button(QStringLiteral("LabelsPdfButton"), tr("Этикетки в PDF..."), box);
    auto* drilling = DialogWidgets::button(QStringLiteral("DrillingButton"), tr("Присадка и DXF..."), box);
    for (QWidget* w : std::initializer_list<QWidget*>{paper_, printList, printLabels, listPdf, labelsPdf, drilling})
        printRow->addWidget(w);
    form->addRow(tr("Бумага:"), printRow);
    auto* sheetLayout = DialogWidgets::button(QStringLiteral("SheetLayoutButton"), tr("Раскрой..."), box);
    auto* doorsSheet = DialogWidgets::button(QStringLiteral("DoorsSheetButton"), tr("Двери-купе..."), box);
    auto* sheetsRow = new QHBoxLayout;
    sheetsRow->addWidget(sheetLayout);
    sheetsRow->addWidget(doorsSheet);
    sheetsRow->addStretch();
    form->addRow(tr("Листы:"), sheetsRow);
    // The sheet, doors and drilling buttons only forward to signals; what acts on them is
    // connected outside the dialog.
    connect(doorsSheet, &QPushButton::clicked, this, &CutListDialog::doorsSheetRequested);
    connect(sheetLayout, &QPushButton::clicked, this, &CutListDialog::sheetLayoutRequested);
    connect(saveCsv, &QPushButton::clicked, this, &CutListDialog::saveCsv);
    connect(drilling, &QPushButton::clicked, this, &CutListDialog::drillingRequested);
    // Each pair of print and PDF buttons shares one Content value, list or labels.
    connect(printList, &QPushButton::clicked, this, [this] { print(CutListPrint::Content::List); });
    connect(printLabels, &QPushButton::clicked, this, [this] { print(CutListPrint::Content::Labels); });
    connect(listPdf, &QPushButton::clicked, this, [this] { savePdf(CutListPrint::Content::List); });
    connect(labelsPdf, &QPushButton::clicked, this, [this] { savePdf(CutListPrint::Content::Labels); });
    return box;
}

void CutListDialog::recompute() {
    EdgeBanding banding;
    banding.front = frontBand_->value();
    banding.rear = rearBand_->value();
    // The list is rebuilt from parts_ with the new banding, replacing the previous one entirely.
    list_ = CutList::fromParts(parts_, banding);
    fillTables();
}

void CutListDialog::fillTables() {
    // Set before setRow so each row exists; shrinking it drops rows left over from a longer list.
    panels_->setRowCount(static_cast<int>(list_.panels().size()));
    int row = 0;
    for (const CutListPanel& p : list_.panels()) {
        QStringList cells{QString::number(p.number), CutList::shownName(p.name), mm(p.length), mm(p.width), mm(p.thickness),
                          QString::number(p.quantity), CutList::shownName(p.material), p.grain ? tr("да") : tr("нет")};
        // Zero-thickness bands show as empty cells; the bands fill four columns in the array's
        // order.
        for (double band : p.bands) cells << (band > 0 ? mm(band) : QString());
        cells << QStringLiteral("%1 × %2").arg(mm(p.cutLength()), mm(p.cutWidth()));
        setRow(panels_, row++, cells);
    }
    fittings_->setRowCount(static_cast<int>(list_.fittings().size()));
    row = 0;
    for (const CutListFitting& f : list_.fittings())
        setRow(fittings_, row++, {CutList::shownName(f.name), f.length > 0 ? mm(f.length) : QString(), f.size, QString::number(f.quantity)});

    const CutListSummary& s = list_.summary();
    QStringList lines;
    for (const CutListSummary::Board& b : s.boards)
        lines << tr("Плита %1, %2 мм: %3 м²").arg(CutList::shownName(b.material), mm(b.thickness), rounded3(b.squareMetres));
    // Sheet lines appear only when a counter is set; each pair it returns gives a board's name and
    // its sheet count.
    if (sheetCounter_) {
        for (const auto& [board, sheets] : sheetCounter_(list_)) lines << tr("Листов %1: %2").arg(board).arg(sheets);
    }
    for (const CutListSummary::Band& b : s.bands)
        lines << tr("Кромка %1 мм: %2 м").arg(mm(b.thickness), rounded3(b.metres));
    for (const CutListSummary::Glass& g : s.glass)
        lines << tr("%1: %2 м², %3 шт.").arg(CutList::shownName(g.name), rounded3(g.squareMetres)).arg(g.pieces);
    // Shows pairs of shoes, not the number of holders.
    lines << tr("Штанги для вешалок: %1 м; полки: %2 м²; обувь: %3 пар; ящиков: %4")
                 .arg(rounded3(s.hangingRailMetres), rounded3(s.shelfSquareMetres))
                 .arg(s.shoePairs)
                 .arg(s.drawers);
    summary_->setText(lines.join(QLatin1Char('\n')));
    footnote_->setText(list_.footnote());
}

CutListCsv::Options CutListDialog::csvOptions() const {
    CutListCsv::Options options;
    options.preset = static_cast<CutListCsv::Preset>(preset_->currentIndex());
    const QChar separators[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    // std::max turns an index of -1, when no item is current, into the first entry, a comma.
    options.separator = separators[std::max(0, separator_->currentIndex())];
    // Index 1 means the decimal comma here and inches on the next line, following the combo orders
    // in buildOutput.
    options.decimalMark = decimalMark_->currentIndex() == 1 ? QLatin1Char(',') : QLatin1Char('.');
    options.unit = unit_->currentIndex() == 1 ? CutListCsv::Unit::Inches : CutListCsv::Unit::Millimetres;
    return options;
}

void CutListDialog::setSheetCounter(SheetCounter counter) {
    sheetCounter_ = std::move(counter);
    // Refills at once so the sheet counts show without waiting for a band change.
    fillTables();
}

QPageSize::PageSizeId CutListDialog::paper() const {
    return paper_->currentIndex() == 1 ? QPageSize::Letter : QPageSize::A4;
}

QString CutListDialog::title() const {
    return projectName_.isEmpty() ? tr("Список деталей") : tr("Список деталей: %1").arg(projectName_);
}

QString CutListDialog::askFile(const QString& objectName, const QString& filter, const QString& suffix,
                               const QString& name) {
    // Listeners receive the open file dialog through fileDialogOpened; callers treat an empty name
    // as no file chosen.
    return SaveFileQuestion::ask(this, objectName, filter, suffix, name,
                                 [this](QWidget* dialog) { emit fileDialogOpened(dialog); });
}

void CutListDialog::report(bool ok, const QString& file) {
    status_->setText(ok ? tr("Сохранено: %1").arg(file) : tr("Не удалось записать файл %1").arg(file));
}

void CutListDialog::saveCsv() {
    const QString file = askFile(QStringLiteral("CsvSaveDialog"), tr("Файлы CSV (*.csv)"), QStringLiteral("csv"),
                                 tr("Список деталей"));
    if (!file.isEmpty()) report(CutListCsv::save(list_, file, csvOptions()), file);
}

void CutListDialog::savePdf(CutListPrint::Content content) {
    // The suggested file name follows the content, labels or list.
    const QString name = content == CutListPrint::Content::Labels ? tr("Этикетки деталей") : tr("Список деталей");
    const QString file = askFile(QStringLiteral("PdfSaveDialog"), tr("Файлы PDF (*.pdf)"), QStringLiteral("pdf"), name);
    if (!file.isEmpty()) report(CutListPrint::writePdf(file, paper(), list_, content, title()), file);
}

void CutListDialog::print(CutListPrint::Content content) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(paper()));
    // If the printer dialog is declined, nothing is printed and the status stays as it was.
    if (!PrinterQuestion::ask(printer, title(), this)) return;
    // paint returns a count; only a count above zero is reported as printed.
    const bool printed = CutListPrint::paint(printer, list_, content, title()) > 0;
    status_->setText(printed ? tr("Отправлено на печать") : tr("Не удалось напечатать"));
}
