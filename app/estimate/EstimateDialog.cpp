/*
 * Builds the estimate window for one project and keeps it current. The constructor takes the cut
 * list and a sheet-count function once. loadPrices then reads the price list and calls recompute,
 * which rebuilds the Estimate and refills the table, the warning and the totals. The output
 * buttons write PDF, print or CSV from the last computed estimate, and details() gathers the typed
 * fields with a picture that is taken once and reused. Every way the dialog ends goes through
 * done, which stores the workshop fields in settings and the customer beside the project file.
 */
#include "estimate/EstimateDialog.h"

#include "core/UserGuide.h"
#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "estimate/CustomerInfo.h"
#include "estimate/EstimateCsv.h"
#include "estimate/LayoutSheetCount.h"
#include "estimate/Money.h"
#include "estimate/PriceListDialog.h"
#include "estimate/QuotePicture.h"
#include "core/QuoteSettings.h"
#include "sheetlayout/SheetStockFile.h"
#include "widgets/DialogGeometry.h"
#include "widgets/DialogWidgets.h"
#include "widgets/GuideHelp.h"
#include "widgets/PrinterQuestion.h"
#include "widgets/SaveFileQuestion.h"
#include "widgets/Shell.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Red for the cells of lines without a price; it is the same colour as the warning label's #c80000
// style.
const QColor kMissingColour(200, 0, 0);

// The line edit is capped at CustomerInfo::kMaxFieldChars. The note, a plain text edit, gets the
// same cap by truncation in details and saveCustomer.
QLineEdit* makeEdit(const QString& objectName, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setMaxLength(CustomerInfo::kMaxFieldChars);
    return edit;
}

QString percentText(qint64 hundredths) {
    return Money::formatHundredths(hundredths, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

EstimateDialog::EstimateDialog(const EngineBinding& engine, tess_project project, const QString& projectFile,
                               const QString& userFolder, const QString& applicationFolder, QWidget* parent)
    : QDialog(parent),
      engine_(engine),
      project_(project),
      projectFile_(projectFile),
      userFolder_(userFolder),
      applicationFolder_(applicationFolder) {
    setObjectName(QStringLiteral("EstimateDialog"));
    DialogGeometry::remember(*this);
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("estimate"));
    setWindowTitle(projectFile_.isEmpty() ? tr("Смета") : tr("Смета: %1").arg(QFileInfo(projectFile_).fileName()));
    // The cut list and the sheet count are taken only here. After this, recompute sees a change
    // only when the prices change.
    list_ = CutList::fromEngine(engine_, project_);
    // If the default stock file cannot be read, this yields an empty function and the estimate
    // counts sheets by area.
    sheetCount_ = LayoutSheetCount::of(list_, SheetStockFile::defaultPath());

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    pricesLabel_ = new QLabel(this);
    pricesLabel_->setObjectName(QStringLiteral("PricesLabel"));
    pricesLabel_->setWordWrap(true);
    top->addWidget(pricesLabel_, 1);
    auto* editPrices = DialogWidgets::button(QStringLiteral("PricesButton"), tr("Цены..."), this);
    top->addWidget(editPrices);
    layout->addLayout(top);
    // Five columns: name, quantity, unit, price and sum. Group headings span all five.
    lines_ = new QTableWidget(0, 5, this);
    lines_->setObjectName(QStringLiteral("LinesTable"));
    lines_->setAccessibleName(tr("Строки сметы"));
    lines_->setHorizontalHeaderLabels({tr("Наименование"), tr("Кол-во"), tr("Ед."), tr("Цена"), tr("Сумма")});
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lines_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rows are the font height plus 6 pixels.
    lines_->verticalHeader()->setDefaultSectionSize(lines_->fontMetrics().height() + 6);
    layout->addWidget(lines_, 1);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("WarningLabel"));
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: #c80000"));
    layout->addWidget(warning_);
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("TotalsLabel"));
    totals_->setAlignment(Qt::AlignRight);
    // The totals can be selected with the mouse to copy them.
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(totals_);
    auto* lower = new QHBoxLayout;
    lower->addWidget(buildCustomer(), 1);
    lower->addWidget(buildOutput());
    layout->addLayout(lower);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLabel"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* buttons = DialogWidgets::closeButtons(this, tr("Закрыть"));
    layout->addWidget(buttons);
    connect(editPrices, &QPushButton::clicked, this, &EstimateDialog::editPrices);

    // loadPrices must run after every widget exists, because it writes pricesLabel_ and its
    // recompute fills lines_, warning_ and totals_.
    loadPrices();
    resize(900, 760);
}

QWidget* EstimateDialog::buildCustomer() {
    auto* box = new QGroupBox(tr("Заказчик"), this);
    auto* form = new QFormLayout(box);
    QString error;
    // A read failure puts the reason in error. It is then shown in the label at the bottom of this
    // box rather than in a message box.
    const CustomerInfo customer = CustomerInfo::read(projectFile_, &error);
    customerName_ = makeEdit(QStringLiteral("CustomerNameEdit"), customer.name, box);
    customerPhone_ = makeEdit(QStringLiteral("CustomerPhoneEdit"), customer.phone, box);
    orderNumber_ = makeEdit(QStringLiteral("OrderNumberEdit"), customer.order, box);
    note_ = new QPlainTextEdit(customer.note, box);
    note_->setObjectName(QStringLiteral("CustomerNoteEdit"));
    note_->setMaximumHeight(note_->fontMetrics().height() * 4);
    form->addRow(tr("Имя:"), customerName_);
    form->addRow(tr("Телефон:"), customerPhone_);
    form->addRow(tr("Номер заказа:"), orderNumber_);
    form->addRow(tr("Примечание:"), note_);
    // Company and contacts come from the application settings, not the project, so they carry over
    // from one project to the next. saveCustomer writes them back.
    const QuoteSettings quote = QuoteSettings::read(AppSettings());
    company_ = makeEdit(QStringLiteral("CompanyEdit"), quote.company, box);
    contacts_ = makeEdit(QStringLiteral("ContactsEdit"), quote.contacts, box);
    form->addRow(tr("Ваша фирма:"), company_);
    form->addRow(tr("Контакты фирмы:"), contacts_);
    auto* where = new QLabel(box);
    where->setObjectName(QStringLiteral("CustomerFileLabel"));
    where->setWordWrap(true);
    where->setText(!error.isEmpty()        ? tr("Данные заказчика не прочитаны: %1").arg(error)
                   : projectFile_.isEmpty() ? tr("Проект не сохранён: данные заказчика сохранятся рядом с ним, "
                                                 "когда он будет сохранён и смета открыта снова.")
                                           : tr("Хранятся рядом с проектом: %1")
                                                 .arg(QFileInfo(CustomerInfo::fileFor(projectFile_)).fileName()));
    form->addRow(where);
    return box;
}

QWidget* EstimateDialog::buildOutput() {
    auto* box = new QGroupBox(tr("Вывод"), this);
    auto* column = new QVBoxLayout(box);
    auto* quotePdf = DialogWidgets::button(QStringLiteral("QuotePdfButton"), tr("PDF для заказчика..."), box);
    auto* workshopPdf = DialogWidgets::button(QStringLiteral("WorkshopPdfButton"), tr("PDF для цеха..."), box);
    auto* printQuote = DialogWidgets::button(QStringLiteral("PrintButton"), tr("Печать для заказчика..."), box);
    auto* csv = DialogWidgets::button(QStringLiteral("CsvButton"), tr("CSV..."), box);
    for (QPushButton* button : {quotePdf, workshopPdf, printQuote, csv}) column->addWidget(button);
    column->addStretch();
    // Both PDF buttons share savePdf and differ only in the copy they ask for.
    connect(quotePdf, &QPushButton::clicked, this, [this] { savePdf(EstimatePrint::Copy::Customer); });
    connect(workshopPdf, &QPushButton::clicked, this, [this] { savePdf(EstimatePrint::Copy::Workshop); });
    connect(printQuote, &QPushButton::clicked, this, &EstimateDialog::print);
    connect(csv, &QPushButton::clicked, this, &EstimateDialog::saveCsv);
    return box;
}

void EstimateDialog::loadPrices() {
    const QString file = PriceList::listFile(userFolder_, applicationFolder_);
    QString error;
    // When the list cannot be read, prices_ becomes a list holding only a version header entry.
    // Lines then find no price and count as 0, and the label gives the reason.
    if (std::optional<PriceList> read = PriceList::read(file, &error)) {
        prices_ = *read;
        pricesLabel_->setText(tr("Цены: %1").arg(file));
    } else {
        PriceEntry header;
        header.value = PriceList::kVersion;
        prices_ = PriceList();
        prices_.setEntries({header}, nullptr);
        pricesLabel_->setText(tr("Цены не прочитаны, всё посчитано как 0: %1").arg(error));
    }
    recompute();
}

void EstimateDialog::recompute() {
    estimate_ = Estimate::compute(list_, prices_, sheetCount_);
    // The table is emptied and rebuilt in full on every recompute.
    lines_->setRowCount(0);
    bool first = true;
    // group is read only after first has turned false, so its starting value never counts. A
    // heading is inserted whenever a line's group differs from the line before it, so a group that
    // came back after another would get a second heading.
    EstimateLine::Group group{};
    for (const EstimateLine& line : estimate_.lines()) {
        if (first || line.group != group) {
            const int row = lines_->rowCount();
            lines_->insertRow(row);
            auto* heading = new QTableWidgetItem(Estimate::groupName(line.group));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            lines_->setItem(row, 0, heading);
            // The heading cell spans all five columns.
            lines_->setSpan(row, 0, 1, 5);
            group = line.group;
            first = false;
        }
        const int row = lines_->rowCount();
        lines_->insertRow(row);
        const QStringList cells{line.name, Money::displayQuantity(line.quantity), line.unit,
                                line.missingPrice ? tr("нет цены") : Money::display(line.price), Money::display(line.sum)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Quantity, price and sum (columns 1, 3 and 4) are right-aligned.
            if (column == 1 || column >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (line.missingPrice) item->setForeground(kMissingColour);
            lines_->setItem(row, column, item);
        }
    }
    warning_->setText(estimate_.warning());
    // The label is hidden when there is no warning, so it leaves no blank line.
    warning_->setVisible(!estimate_.warning().isEmpty());
    const QString currency = estimate_.currency();
    // The label shows rich text for the line breaks and the bold total, so the currency from the
    // price list is HTML-escaped. The Money::display numbers hold only digits, no-break spaces, a
    // comma and a minus sign.
    totals_->setText(tr("Итого: %1 %2<br>Наценка %3 %: %4 %2<br>НДС %5 %: %6 %2<br><b>Всего: %7 %2</b>")
                         .arg(Money::display(estimate_.subtotal()), currency.toHtmlEscaped(),
                              percentText(estimate_.markupPercent()), Money::display(estimate_.markup()),
                              percentText(estimate_.vatPercent()), Money::display(estimate_.vat()),
                              Money::display(estimate_.total())));
}

void EstimateDialog::editPrices() {
    // The editor is given both the list file in use and the user's own list file.
    PriceListDialog dialog(PriceList::listFile(userFolder_, applicationFolder_), PriceList::userListFile(userFolder_), this);
    // When the editor is cancelled, the prices and the estimate stay as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    loadPrices();
}

EstimatePrint::Details EstimateDialog::details() {
    // The picture is taken lazily on the first output and cached. A take that returns a null image
    // is tried again on the next output.
    if (picture_.isNull()) picture_ = QuotePicture::take(engine_, project_, this);
    EstimatePrint::Details d;
    d.company = company_->text().trimmed();
    d.contacts = contacts_->text().trimmed();
    d.date = QDate::currentDate();
    d.customer.name = customerName_->text().trimmed();
    d.customer.phone = customerPhone_->text().trimmed();
    d.customer.order = orderNumber_->text().trimmed();
    // QPlainTextEdit has no maximum length, so the note is cut here to the same cap the line edits
    // have.
    d.customer.note = note_->toPlainText().trimmed().left(CustomerInfo::kMaxFieldChars);
    d.picture = picture_;
    d.dimensions = QuotePicture::dimensions(engine_, project_);
    // The full path is passed on; the printout shows only its file name.
    d.projectName = projectFile_;
    return d;
}

QString EstimateDialog::askFile(const QString& objectName, const QString& filter, const QString& suffix,
                                const QString& name) {
    // The signal fires with the file dialog before it runs, so a test can answer it.
    return SaveFileQuestion::ask(this, objectName, filter, suffix, name,
                                 [this](QWidget* dialog) { emit fileDialogOpened(dialog); });
}

void EstimateDialog::report(bool ok, const QString& file, const QString& reason) {
    // The reason follows a colon only when there is one.
    status_->setText(ok ? tr("Сохранено: %1").arg(file)
                        : tr("Не удалось записать файл %1%2").arg(file, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason));
}

void EstimateDialog::savePdf(EstimatePrint::Copy copy) {
    const bool customer = copy == EstimatePrint::Copy::Customer;
    // The copy decides both the dialog's object name and the file name it suggests.
    const QString file = askFile(customer ? QStringLiteral("QuotePdfSaveDialog") : QStringLiteral("WorkshopPdfSaveDialog"),
                                 tr("Файлы PDF (*.pdf)"), QStringLiteral("pdf"), customer ? tr("Смета") : tr("Смета для цеха"));
    // An empty path means the user cancelled.
    if (file.isEmpty()) return;
    QString reason;
    // details() may take the picture here, the first time any output is made.
    report(EstimatePrint::writePdf(file, estimate_, details(), copy, &reason), file, reason);
}

void EstimateDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    // A4 is set before the printer question, so the user sees it as the starting page size.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!PrinterQuestion::ask(printer, tr("Смета"), this)) return;
    // paint returns the page count, and 0 on failure, so any positive count is reported as
    // printed.
    const bool ok = EstimatePrint::paint(printer, estimate_, details(), EstimatePrint::Copy::Customer) > 0;
    status_->setText(ok ? tr("Смета отправлена на печать.") : tr("Не удалось напечатать смету."));
}

void EstimateDialog::saveCsv() {
    const QString file = askFile(QStringLiteral("CsvSaveDialog"), tr("Файлы CSV (*.csv)"), QStringLiteral("csv"), tr("Смета"));
    if (file.isEmpty()) return;
    QString reason;
    report(EstimateCsv::save(estimate_, file, &reason), file, reason);
}

void EstimateDialog::saveCustomer() {
    AppSettings settings;
    // The workshop fields go to settings even for an unsaved project. The customer is stored only
    // once a project file exists.
    QuoteSettings quote;
    quote.company = company_->text().trimmed();
    quote.contacts = contacts_->text().trimmed();
    quote.write(settings);
    if (projectFile_.isEmpty()) return;
    CustomerInfo customer;
    customer.name = customerName_->text().trimmed();
    customer.phone = customerPhone_->text().trimmed();
    customer.order = orderNumber_->text().trimmed();
    customer.note = note_->toPlainText().trimmed().left(CustomerInfo::kMaxFieldChars);
    QString error;
    // Compared with what is on disk, so closing without changes does not rewrite the customer
    // file.
    if (customer == CustomerInfo::read(projectFile_)) return;
    // The dialog is closing: a failure is told in a box of its own.
    if (!customer.write(projectFile_, &error))
        Shell::showMessageBox(tr("Данные заказчика не сохранены: %1").arg(error), Shell::MessageKind::Error);
}

// accept, reject, Escape and closing the window all end in done, so the fields are saved whichever
// way the dialog closes.
void EstimateDialog::done(int result) {
    saveCustomer();
    QDialog::done(result);
}
