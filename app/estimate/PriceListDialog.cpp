/*
 * Edits the price list as a table, one row per entry after the header, and saves it on OK. The
 * constructor reads the list from source into list_. fill writes each entry's fields into the
 * columns that columnsOf gives for its kind and tags each row with the entry's index; addRow and
 * removeRow change only rows. accept runs readRows, which rebuilds entries through
 * PriceList::parseFields and copies the leading comments and source text of tagged rows, then
 * calls setEntries and writes to target_. list_ changes only when every step succeeds.
 */
#include "estimate/PriceListDialog.h"
#include "core/UserGuide.h"

#include "widgets/DialogGeometry.h"
#include "widgets/GuideHelp.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Kind = PriceEntry::Kind;

// ColumnCount is the number of columns, not a column.
enum Column { KindColumn, NameColumn, ThicknessColumn, UnitColumn, ValueColumn, ColumnCount };

// The row's column of each field after the keyword, by kind.
QVector<int> columnsOf(Kind kind) {
    // The order must follow PriceList::fields after the keyword, because fill pairs fields and
    // columns one by one and readRows hands the cells back to parseFields in this order. A board
    // fills name, thickness, unit and value.
    switch (kind) {
    case Kind::Header: return {ValueColumn};
    case Kind::Currency: return {NameColumn};
    case Kind::Vat:
    case Kind::Markup:
    case Kind::Waste:
    case Kind::Assembly:
    case Kind::Door:
    case Kind::Rail: return {ValueColumn};
    case Kind::Board: return {NameColumn, ThicknessColumn, UnitColumn, ValueColumn};
    case Kind::Band: return {ThicknessColumn, ValueColumn};
    case Kind::Fitting: return {NameColumn, UnitColumn, ValueColumn};
    case Kind::Labour:
    case Kind::Extra: return {NameColumn, ValueColumn};
    }
    return {};
}

// The role keeping the row's entry as read (its index), so that an unchanged row keeps its text.
constexpr int kEntryRole = Qt::UserRole + 1;

}  // namespace

PriceListDialog::PriceListDialog(const QString& source, const QString& target, QWidget* parent)
    : QDialog(parent), target_(target) {
    setObjectName(QStringLiteral("PriceListDialog"));
    DialogGeometry::remember(*this);
    GuideHelp::addShortcut(this, UserGuide::kWorkshop, QStringLiteral("prices"));
    setWindowTitle(tr("Цены"));
    auto* layout = new QVBoxLayout(this);
    auto* help = new QLabel(tr("Вид: board — плита за м² (m2) или за лист (sheet ДЛИНАxШИРИНА: считать целыми "
                               "листами), band — кромка за метр, door — двери за м² фасада, rail — направляющие "
                               "за метр, fitting — фурнитура за штуку (pc) или метр (m), labour — работа (part, cut, "
                               "band), extra — постоянная строка; vat, markup, waste, assembly — проценты; "
                               "currency — знак валюты. Числа с точкой."),
                            this);
    help->setWordWrap(true);
    layout->addWidget(help);
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("PricesTable"));
    table_->setAccessibleName(tr("Цены"));
    table_->setHorizontalHeaderLabels({tr("Вид"), tr("Наименование"), tr("Толщина, мм"), tr("Единица"), tr("Цена или %")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    layout->addWidget(table_, 1);
    auto* rows = new QHBoxLayout;
    auto* add = new QPushButton(tr("Добавить строку"), this);
    add->setObjectName(QStringLiteral("AddPriceButton"));
    add->setAutoDefault(false);
    auto* remove = new QPushButton(tr("Удалить строку"), this);
    remove->setObjectName(QStringLiteral("RemovePriceButton"));
    remove->setAutoDefault(false);
    rows->addWidget(add);
    rows->addWidget(remove);
    rows->addStretch();
    layout->addLayout(rows);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PricesStatusLabel"));
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PriceListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PriceListDialog::reject);
    connect(add, &QPushButton::clicked, this, &PriceListDialog::addRow);
    connect(remove, &QPushButton::clicked, this, &PriceListDialog::removeRow);

    QString error;
    if (std::optional<PriceList> read = PriceList::read(source, &error)) {
        list_ = *read;
    } else {
        PriceEntry header;
        header.value = PriceList::kVersion;
        // A default PriceEntry is a header, and with value kVersion it forms the one-entry list
        // that setEntries accepts, so the table starts empty.
        list_.setEntries({header}, nullptr);
        status_->setText(tr("Цены не прочитаны: %1").arg(error));
        // Saving would replace the user's file with an empty list: it is mended in a text editor.
        if (QFileInfo::exists(source)) {
            buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
            status_->setText(status_->text() + QLatin1Char(' ') + tr("Исправьте файл в текстовом редакторе."));
        }
    }
    fill();
    resize(820, 560);
}

void PriceListDialog::fill() {
    table_->setRowCount(0);
    const QVector<PriceEntry>& entries = list_.entries();
    for (int i = 1; i < entries.size(); ++i) {  // the header is not a price
        const int row = table_->rowCount();
        table_->insertRow(row);
        for (int column = 0; column < ColumnCount; ++column) table_->setItem(row, column, new QTableWidgetItem);
        const QStringList fields = PriceList::fields(entries[i]);
        table_->item(row, KindColumn)->setText(fields.value(0));
        // The index into list_.entries() lets readRows find the entry as read even after rows are
        // added, removed or moved above it.
        table_->item(row, KindColumn)->setData(kEntryRole, i);
        const QVector<int> columns = columnsOf(entries[i].kind);
        // Stops at whichever runs out first, the fields or the columns.
        for (int f = 1; f < fields.size() && f - 1 < columns.size(); ++f) table_->item(row, columns[f - 1])->setText(fields[f]);
    }
}

void PriceListDialog::addRow() {
    // Inserts below the current row, or at the end when no row is current.
    const int row = table_->currentRow() < 0 ? table_->rowCount() : table_->currentRow() + 1;
    table_->insertRow(row);
    // Every cell gets an item so the row can be edited. The new row has no kEntryRole, so it is
    // written as a new line.
    for (int column = 0; column < ColumnCount; ++column) table_->setItem(row, column, new QTableWidgetItem);
    // A new row starts as extra, the kind whose only fields are a name and a price.
    table_->item(row, KindColumn)->setText(QStringLiteral("extra"));
    table_->setCurrentCell(row, NameColumn);
    table_->editItem(table_->item(row, NameColumn));
}

void PriceListDialog::removeRow() {
    // Removing a row drops its entry from the saved file, together with the comment lines read
    // above it.
    if (table_->currentRow() >= 0) table_->removeRow(table_->currentRow());
}

std::optional<QVector<PriceEntry>> PriceListDialog::readRows(QString* error) const {
    // The header is taken from list_, not from the table, which never shows it.
    QVector<PriceEntry> entries{list_.entries().value(0)};
    for (int row = 0; row < table_->rowCount(); ++row) {
        const auto text = [&](int column) { return table_->item(row, column) ? table_->item(row, column)->text().trimmed() : QString(); };
        QStringList fields{text(KindColumn)};
        QString reason;
        // The kind names the columns its fields are in.
        Kind kind = Kind::Header;
        bool known = false;
        // Header is left out, so a row cannot add a second header; such a row is reported as an
        // unknown kind.
        for (Kind k : {Kind::Currency, Kind::Vat, Kind::Markup, Kind::Waste, Kind::Assembly, Kind::Board, Kind::Band,
                       Kind::Door, Kind::Rail, Kind::Fitting, Kind::Labour, Kind::Extra}) {
            if (PriceList::keyword(k) == fields[0]) {
                kind = k;
                known = true;
            }
        }
        if (!known) {
            *error = tr("Строка %1: вид «%2» не из списка выше").arg(row + 1).arg(fields[0]);
            return std::nullopt;
        }
        // Cells that the kind does not use are ignored, even if they hold text.
        for (int column : columnsOf(kind)) fields << text(column);
        std::optional<PriceEntry> entry = PriceList::parseFields(fields, &reason);
        if (!entry) {
            *error = tr("Строка %1: %2").arg(row + 1).arg(reason);
            return std::nullopt;
        }
        const QVariant original = table_->item(row, KindColumn)->data(kEntryRole);
        // A tagged row keeps its leading comments and source text. toBytes then writes the old
        // line unchanged when the values still match, and rebuilds only that line when they don't.
        if (original.isValid()) {
            const PriceEntry& before = list_.entries().value(original.toInt());
            entry->leading = before.leading;
            entry->source = before.source;
        }
        entries << *entry;
    }
    return entries;
}

void PriceListDialog::accept() {
    QString error;
    const std::optional<QVector<PriceEntry>> entries = readRows(&error);
    // A copy is edited, so a refused or failed save leaves list_ as it was and the dialog open for
    // another try. The copy also keeps the trailing comments, the line ends and the byte-order
    // mark.
    PriceList edited = list_;
    if (!entries || !edited.setEntries(*entries, &error) || !edited.write(target_, &error)) {
        // The reason comes from whichever step failed first: readRows, setEntries or write.
        status_->setText(error);
        return;
    }
    list_ = edited;
    QDialog::accept();
}
