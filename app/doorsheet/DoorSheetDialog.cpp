/*
 * Shows a DoorSheet in a dialog. The three tables, the system label and the summary are filled
 * once from the copy of the sheet the dialog keeps. The CSV and PDF buttons first ask for a file
 * name, then write through DoorSheetCsv or DoorSheetPrint. The Print button asks for an A4 printer
 * and paints the same pages as the PDF. Each outcome is reported in the status label. Numbers are
 * shown in the interface's number locale, and names are passed through the shownName functions.
 */
#include "doorsheet/DoorSheetDialog.h"

#include "core/QtTranslation.h"
#include "core/UserGuide.h"
#include "doorsheet/DoorSheetCsv.h"
#include "doorsheet/DoorSheetPrint.h"
#include "widgets/DialogGeometry.h"
#include "widgets/DialogWidgets.h"
#include "widgets/GuideHelp.h"
#include "widgets/PrinterQuestion.h"
#include "widgets/SaveFileQuestion.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Rounds to a tenth before formatting with 'g' and 8 significant digits, so 1234.56 shows as
// 1234.6 and 900 shows as 900 with no trailing zeros; rounded3 does the same to a thousandth.
QString mm(double value) { return QtTranslation::numberLocale().toString(std::round(value * 10) / 10, 'g', 8); }
QString rounded3(double value) { return QtTranslation::numberLocale().toString(std::round(value * 1000) / 1000, 'g', 8); }

// Grows the table by one row and fills it from the left; the table takes ownership of the new
// items.
void addRow(QTableWidget* table, const QStringList& cells) {
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    for (int column = 0; column < cells.size(); ++column) table->setItem(row, column, new QTableWidgetItem(cells[column]));
}
}  // namespace

// Lays out, from the top: the system label, then the doors and profiles tables beside the infills
// table, then the summary, the optional notice, the button row, the status line and the close
// button.
DoorSheetDialog::DoorSheetDialog(const DoorSheet& sheet, const QString& projectName, const QString& notice,
                                 QWidget* parent)
    : QDialog(parent), sheet_(sheet), projectName_(projectName) {
    setObjectName(QStringLiteral("DoorSheetDialog"));
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("doors-sheet"));
    DialogGeometry::remember(*this);
    setWindowTitle(tr("Двери-купе"));
    auto* layout = new QVBoxLayout(this);
    doors_ = DialogWidgets::table(QStringLiteral("DoorsTable"), tr("Двери"),
                                  {tr("Дверь"), tr("Ширина, мм"), tr("Высота, мм"), tr("Направляющая"), tr("Панелей")}, this);
    profiles_ = DialogWidgets::table(QStringLiteral("ProfilesTable"), tr("Профили"),
                                     {tr("Дверь"), tr("Профиль"), tr("Длина, мм"), tr("Кол-во"), tr("Цвет")}, this);
    infills_ = DialogWidgets::table(QStringLiteral("InfillsTable"), tr("Заполнения"),
                                    {tr("Дверь"), tr("Панель"), tr("Заполнение"), tr("Материал"), tr("Высота, мм"), tr("Ширина, мм"),
                                     tr("Толщина, мм"), tr("Кол-во"), tr("Площадь, м²")},
                                    this);
    const DoorWardrobe& w = sheet_.wardrobe();
    auto* system = new QLabel(tr("Система: %1; цвет профиля: %2; проём %3 × %4 мм")
                                  .arg(QString::fromStdString(w.system.name),
                                       DoorSheet::shownName(DoorSheet::colourName(w.profileColour)), mm(w.openingWidth),
                                       mm(w.openingHeight)),
                              this);
    system->setObjectName(QStringLiteral("SystemLabel"));
    layout->addWidget(system);
    auto* tables = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Двери"), this));
    left->addWidget(doors_, 1);
    left->addWidget(new QLabel(tr("Профили"), this));
    left->addWidget(profiles_, 2);
    // The doors and profiles column takes two parts of the width and the infills column three, and
    // within the left column the profiles table gets twice the height of the doors table.
    tables->addLayout(left, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Заполнения"), this));
    right->addWidget(infills_);
    tables->addLayout(right, 3);
    layout->addLayout(tables, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SummaryLabel"));
    // The summary can be selected with the mouse so its totals can be copied.
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    if (!notice.isEmpty()) {
        auto* noticeLabel = new QLabel(notice, this);
        noticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
        noticeLabel->setWordWrap(true);
        layout->addWidget(noticeLabel);
    }
    auto* row = new QHBoxLayout;
    auto* csv = DialogWidgets::button(QStringLiteral("SaveCsvButton"), tr("Сохранить CSV..."), this);
    auto* printButton = DialogWidgets::button(QStringLiteral("PrintButton"), tr("Печать..."), this);
    auto* pdf = DialogWidgets::button(QStringLiteral("PdfButton"), tr("Сохранить PDF..."), this);
    for (QWidget* button : {csv, printButton, pdf}) row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    layout->addWidget(status_);
    auto* buttons = DialogWidgets::closeButtons(this, tr("Закрыть"));
    layout->addWidget(buttons);
    // An empty file name is taken as no file chosen, and nothing is written.
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString file = askFile(QStringLiteral("CsvSaveDialog"), tr("Файлы CSV (*.csv)"), QStringLiteral("csv"));
        if (!file.isEmpty()) saveCsv(file);
    });
    connect(pdf, &QPushButton::clicked, this, [this] {
        const QString file = askFile(QStringLiteral("PdfSaveDialog"), tr("Файлы PDF (*.pdf)"), QStringLiteral("pdf"));
        if (!file.isEmpty()) savePdf(file);
    });
    connect(printButton, &QPushButton::clicked, this, &DoorSheetDialog::print);
    // Runs only after every table and summary_ exist, because it writes into them.
    fillTables();
    resize(1200, 760);
}

// For each door, adds one row to the doors table and one row per profile and per infill to the
// other tables, all keyed by the door's number; the colour name is worked out once for every
// profile row.
void DoorSheetDialog::fillTables() {
    const QString colour = DoorSheet::shownName(DoorSheet::colourName(sheet_.wardrobe().profileColour));
    for (const DoorSheetDoor& door : sheet_.doors()) {
        const QString number = QString::number(door.number);
        addRow(doors_, {number, mm(door.width), mm(door.height), DoorSheet::shownName(DoorSheet::railName(door.rail)),
                        QString::number(sheet_.wardrobe().doors.value(door.number - 1).panels.size())});
        for (const DoorProfileCut& p : door.profiles)
            addRow(profiles_, {number, DoorSheet::shownName(DoorSheet::profileName(p.profile)), mm(p.length),
                               QString::number(p.quantity), colour});
        for (const DoorInfillCut& c : door.infills)
            addRow(infills_, {number, c.half ? tr("%1, половины").arg(c.panel) : QString::number(c.panel),
                              DoorSheet::shownName(DoorSheet::infillName(c.infill, c.tint)), CutList::shownName(c.material), mm(c.height),
                              mm(c.width), mm(c.thickness), QString::number(c.quantity), rounded3(c.squareMetres())});
    }
    summary_->setText(summary());
}

// Builds one line per entry: the rails and fittings always come first, the profile line appears
// only when there are profile totals, and then come one line per glass total, one per board, the
// warnings and, when there are no doors, a note saying so.
QString DoorSheetDialog::summary() const {
    const QString colour = DoorSheet::shownName(DoorSheet::colourName(sheet_.wardrobe().profileColour));
    QStringList lines;
    // The integers are passed through separate arg() calls, after the string argument.
    lines << tr("Направляющие верхняя и нижняя: по %1 мм; роликов: %2 компл.; стопоров: %3")
                 .arg(mm(sheet_.railLength()))
                 .arg(sheet_.rollerSets())
                 .arg(sheet_.stoppers());
    QStringList profiles;
    for (const DoorProfileTotal& t : sheet_.profileTotals())
        profiles << tr("%1 %2 м").arg(DoorSheet::shownName(DoorSheet::profileName(t.profile)), rounded3(t.metres));
    if (!profiles.isEmpty()) lines << tr("Профиль (%1): %2").arg(colour, profiles.join(QStringLiteral("; ")));
    for (const DoorGlassTotal& t : sheet_.glassTotals())
        lines << tr("%1: %2 м², %3 шт.").arg(DoorSheet::shownName(DoorSheet::infillName(t.infill, t.tint)), rounded3(t.squareMetres)).arg(t.pieces);
    for (const CutListPanel& b : sheet_.boards())
        lines << tr("Плита %1, %2 мм: %3 × %4 мм, %5 шт. (в списке деталей)")
                     .arg(CutList::shownName(b.material), mm(b.thickness), mm(b.length), mm(b.width))
                     .arg(b.quantity);
    lines << sheet_.warnings();
    if (sheet_.doors().isEmpty()) lines << tr("В шкафу нет дверей-купе.");
    return lines.join(QLatin1Char('\n'));
}

// The project name is cut to its complete base name, e.g. "wardrobe.tess" gives "wardrobe"; the
// same title heads the print and the PDF.
QString DoorSheetDialog::title() const {
    return projectName_.isEmpty() ? tr("Двери-купе") : tr("Двери-купе: %1").arg(QFileInfo(projectName_).completeBaseName());
}

// The callback emits fileDialogOpened with the file dialog before it runs, so a test can answer
// the dialog.
QString DoorSheetDialog::askFile(const QString& objectName, const QString& filter, const QString& suffix) {
    return SaveFileQuestion::ask(this, objectName, filter, suffix, tr("Двери-купе"),
                                 [this](QWidget* dialog) { emit fileDialogOpened(dialog); });
}

// saveCsv and savePdf report the outcome the same way: the saved path, or the path and the error
// text.
bool DoorSheetDialog::saveCsv(const QString& file) {
    QString error;
    const bool ok = DoorSheetCsv::save(sheet_, file, &error);
    status_->setText(ok ? tr("Сохранено: %1").arg(file) : tr("Не удалось записать файл %1: %2").arg(file, error));
    return ok;
}

bool DoorSheetDialog::savePdf(const QString& file) {
    QString error;
    const bool ok = DoorSheetPrint::writePdf(file, sheet_, title(), &error);
    status_->setText(ok ? tr("Сохранено: %1").arg(file) : tr("Не удалось записать файл %1: %2").arg(file, error));
    return ok;
}

// The printer starts at high resolution with an A4 page; a refusal in PrinterQuestion ends here
// without a status message, and a page count of 0 from paint is reported as a failure.
void DoorSheetDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!PrinterQuestion::ask(printer, title(), this)) return;
    const bool printed = DoorSheetPrint::paint(printer, sheet_, title()) > 0;
    status_->setText(printed ? tr("Отправлено на печать") : tr("Не удалось напечатать"));
}
