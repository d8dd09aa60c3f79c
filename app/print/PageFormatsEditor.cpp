// Paper formats editor.
#include "print/PageFormatsEditor.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "widgets/DialogGeometry.h"
#include "widgets/Shell.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The upper bound of both size edits, the same number whatever unit is chosen.
constexpr double kMaxSize = 450;
constexpr int kPreviewBorder = 8;

// How the width and height edits behave for one unit: how many decimals they show, their lowest
// value and how far one arrow step moves.
struct UnitEditing {
    int decimals;
    double minimum;
    double step;
};
// The final return covers a PageUnits value outside the four cases and behaves like pixels.
UnitEditing editingOf(PageUnits units) {
    switch (units) {
    case PageUnits::Cm: return {1, 2, 1};
    case PageUnits::Mm: return {0, 20, 1};
    case PageUnits::Px: return {0, 2, 10};
    case PageUnits::Inch: return {2, 1, 0.01};
    }
    return {0, 2, 10};
}

// Only the object name and the maximum are set here; decimals, minimum and step depend on the unit
// and are set later by formatEdits.
QDoubleSpinBox* sizeEdit(const char* name, QWidget* parent) {
    auto* edit = new QDoubleSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximum(kMaxSize);
    return edit;
}
}  // namespace

// List rows and entries of formats_ are kept index for index, so selected() can map the current
// row straight to a format.
PageFormatsEditor::PageFormatsEditor(const QString& sourceFile, const QString& saveFile, int group, int selectedIndex,
                                     QWidget* parent)
    : QDialog(parent), sourceFile_(sourceFile), saveFile_(saveFile), group_(group) {
    setObjectName(QStringLiteral("FormFormatsEditor"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("print-formats"));
    DialogGeometry::remember(*this);
    setWindowTitle(tr("Бумага"));
    // formats_ holds only this group's formats; save merges them back into the whole file.
    formats_.readFromIni(sourceFile, group);

    auto* listGroup = new QGroupBox(tr("Форматы:"), this);
    list_ = new QListWidget(listGroup);
    list_->setObjectName(QStringLiteral("ListFormats"));
    list_->setAccessibleName(tr("Форматы:"));
    // Lets eventFilter turn the Delete key in the list into deleteSelected.
    list_->installEventFilter(this);
    auto* add = new QPushButton(tr("Добавить"), listGroup);
    add->setObjectName(QStringLiteral("ButtonAdd"));
    buttonDelete_ = new QPushButton(tr("Удалить"), listGroup);
    buttonDelete_->setObjectName(QStringLiteral("ButtonDelete"));
    auto* listColumn = new QVBoxLayout(listGroup);
    listColumn->addWidget(list_, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(buttonDelete_);
    listColumn->addLayout(listButtons);

    auto* paramsGroup = new QGroupBox(tr("Параметры:"), this);
    editName_ = new QLineEdit(paramsGroup);
    editName_->setObjectName(QStringLiteral("EditName"));
    editW_ = sizeEdit("EditW", paramsGroup);
    editH_ = sizeEdit("EditH", paramsGroup);
    // The items must follow the PageUnits ordinals, because a combo index is cast to and from
    // PageUnits in showFormat and onEdited.
    const QStringList units{tr("см"), tr("мм"), tr("пиксели"), tr("дюймы")};
    comboBoxUnits1_ = new QComboBox(paramsGroup);
    comboBoxUnits1_->setObjectName(QStringLiteral("ComboBoxUnits1"));
    comboBoxUnits1_->addItems(units);
    comboBoxUnits1_->setAccessibleName(tr("Единицы ширины"));
    comboBoxUnits2_ = new QComboBox(paramsGroup);
    comboBoxUnits2_->setObjectName(QStringLiteral("ComboBoxUnits2"));
    comboBoxUnits2_->addItems(units);
    comboBoxUnits2_->setAccessibleName(tr("Единицы высоты"));
    auto* params = new QFormLayout(paramsGroup);
    params->addRow(tr("Название:"), editName_);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(editW_, 1);
    widthRow->addWidget(comboBoxUnits1_);
    params->addRow(tr("Ширина:"), widthRow);
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(editH_, 1);
    heightRow->addWidget(comboBoxUnits2_);
    params->addRow(tr("Высота:"), heightRow);
    preview_ = new QLabel(paramsGroup);
    preview_->setObjectName(QStringLiteral("PanelPreview"));
    preview_->setMinimumSize(160, 160);
    preview_->setAlignment(Qt::AlignCenter);
    params->addRow(tr("Просмотр:"), preview_);

    auto* saveButton = new QPushButton(tr("Сохранить"), this);
    saveButton->setObjectName(QStringLiteral("ButtonSave"));
    auto* cancel = new QPushButton(tr("Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* columns = new QHBoxLayout;
    columns->addWidget(listGroup, 1);
    columns->addWidget(paramsGroup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The rows are added in the order of formats_, which keeps row n paired with format n.
    for (const PageFormat& format : formats_.formats()) list_->addItem(format.name);
    connect(list_, &QListWidget::currentRowChanged, this, &PageFormatsEditor::showFormat);
    // A double click saves and, when the file is written, closes the dialog.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { save(); });
    connect(editName_, &QLineEdit::textEdited, this, &PageFormatsEditor::onEdited);
    connect(editW_, &QDoubleSpinBox::valueChanged, this, &PageFormatsEditor::onEdited);
    connect(editH_, &QDoubleSpinBox::valueChanged, this, &PageFormatsEditor::onEdited);
    // Only the width combo feeds onEdited; the height combo copies its choice into the width
    // combo, which then fires onEdited. While showFormat or onEdited set the combos themselves,
    // updatingComponents_ stops that copy.
    connect(comboBoxUnits1_, &QComboBox::currentIndexChanged, this, &PageFormatsEditor::onEdited);
    connect(comboBoxUnits2_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!updatingComponents_) comboBoxUnits1_->setCurrentIndex(index);
    });
    connect(add, &QPushButton::clicked, this, &PageFormatsEditor::addFormat);
    connect(buttonDelete_, &QPushButton::clicked, this, &PageFormatsEditor::deleteSelected);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Enter in the format's name or sizes confirms the field; it neither saves nor closes.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // "Отмена" closes without asking.
    connect(cancel, &QPushButton::clicked, this, [this] {
        modified_ = false;
        reject();
    });

    // The requested row is clamped into the list. For example, selectedIndex 7 with 3 formats
    // selects row 2, and an empty list keeps row -1.
    const int count = list_->count();
    list_->setCurrentRow(count == 0 ? -1 : std::clamp(selectedIndex, 0, count - 1));
    // Called directly so the fields and buttons are set up even when setCurrentRow emitted no
    // change, for example with an empty list.
    showFormat(list_->currentRow());
}

int PageFormatsEditor::currentIndex() const { return list_->currentRow(); }

// Returns a pointer into formats_. Adding or removing a format can move the vector's storage, so
// the pointer must not be kept. It is null when no row is selected or the row has no format.
PageFormat* PageFormatsEditor::selected() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(formats_.formats().size())) return nullptr;
    return &formats_.formats()[static_cast<std::size_t>(row)];
}

// Changing the decimals or the minimum can round or clamp the value shown and emit valueChanged,
// so callers raise updatingComponents_ first.
void PageFormatsEditor::formatEdits(PageUnits units) {
    const UnitEditing editing = editingOf(units);
    for (QDoubleSpinBox* edit : {editW_, editH_}) {
        edit->setDecimals(editing.decimals);
        edit->setMinimum(editing.minimum);
        edit->setSingleStep(editing.step);
    }
}

// Delete is offered only while more than one format exists, and without a selection every field is
// disabled.
void PageFormatsEditor::showFormat(int index) {
    buttonDelete_->setEnabled(formats_.formats().size() > 1);
    const PageFormat* format = index >= 0 ? selected() : nullptr;
    for (QWidget* edit : std::initializer_list<QWidget*>{editName_, editW_, editH_, comboBoxUnits1_, comboBoxUnits2_}) {
        edit->setEnabled(format != nullptr);
    }
    if (!format) {
        updatePreview();
        return;
    }
    // Raised so that the setText, setValue and setCurrentIndex calls below do not reach onEdited
    // and mark the formats as modified.
    updatingComponents_ = true;
    formatEdits(format->units);
    // A field being typed into is left as the user has it.
    if (!editName_->hasFocus()) editName_->setText(format->name);
    if (!editW_->hasFocus()) editW_->setValue(format->width);
    if (!editH_->hasFocus()) editH_->setValue(format->height);
    // Both combos show the stored unit, because width and height share one unit.
    comboBoxUnits1_->setCurrentIndex(static_cast<int>(format->units));
    comboBoxUnits2_->setCurrentIndex(static_cast<int>(format->units));
    updatingComponents_ = false;
    updatePreview();
}

// Copies the name and unit from the fields into the selected format. When the unit changed, width
// and height are not read from the edits, whose values formatEdits may have rounded or clamped;
// instead the stored numbers are written back into them.
void PageFormatsEditor::onEdited() {
    if (updatingComponents_) return;
    PageFormat* format = selected();
    if (!format) return;
    const PageUnits units = pageUnitsFromOrdinal(comboBoxUnits1_->currentIndex());
    const bool unitsChanged = units != format->units;
    format->name = editName_->text();
    format->units = units;
    if (unitsChanged) {
        // The edits take the new unit's precision and range; the numbers stay as they were typed.
        updatingComponents_ = true;
        formatEdits(units);
        comboBoxUnits2_->setCurrentIndex(static_cast<int>(units));
        editW_->setValue(format->width);
        editH_->setValue(format->height);
        updatingComponents_ = false;
    } else {
        format->width = editW_->value();
        format->height = editH_->value();
    }
    // Keeps the list row's text in step with the name being typed.
    list_->currentItem()->setText(format->name);
    // Marks the formats as unsaved, which makes reject ask before closing.
    modified_ = true;
    updatePreview();
}

// Draws a white sheet with the format's proportions, always upright, as large as fits the label
// less kPreviewBorder on each side and centred. For example, 210 × 297 in a 160 × 160 label leaves
// a room of 144 × 144, and the sheet becomes about 102 × 144.
void PageFormatsEditor::updatePreview() {
    QPixmap picture(preview_->size());
    picture.fill(palette().color(QPalette::Window));
    const PageFormat* format = selected();
    // A format with a side of zero or less leaves only the window background.
    if (format && format->width > 0 && format->height > 0) {
        // Portrait: the shorter side across.
        const QSizeF paper(std::min(format->width, format->height), std::max(format->width, format->height));
        const QSizeF room(picture.width() - 2 * kPreviewBorder, picture.height() - 2 * kPreviewBorder);
        QRectF sheet(QPointF(), paper.scaled(room, Qt::KeepAspectRatio));
        sheet.moveCenter(QRectF(picture.rect()).center());
        QPainter painter(&picture);
        painter.fillRect(sheet, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(sheet);
    }
    preview_->setPixmap(picture);
}

// Appends an A4-sized format in millimetres to this dialog's group. Selecting its new row emits
// currentRowChanged, which shows it through showFormat.
void PageFormatsEditor::addFormat() {
    PageFormat format;
    format.group = group_;
    format.name = tr("Новый формат");
    format.units = PageUnits::Mm;
    format.width = 210;
    format.height = 297;
    formats_.add(format);
    list_->addItem(format.name);
    list_->setCurrentRow(list_->count() - 1);
    modified_ = true;
}

void PageFormatsEditor::deleteSelected() {
    const int row = list_->currentRow();
    // With a single format or no selection nothing is asked or removed, which keeps at least one
    // format in the list.
    if (formats_.formats().size() <= 1 || row < 0) return;
    if (Shell::showMessageBox(tr("Удалить выбранный формат бумаги?"), Shell::MessageKind::Confirmation) != QMessageBox::Yes) {
        return;
    }
    // formats_ is shortened before the row is taken, so any showFormat that the removal triggers
    // sees rows and formats in step.
    formats_.remove(row);
    updatingComponents_ = true;
    delete list_->takeItem(row);
    updatingComponents_ = false;
    // Keeps the same row, or the new last row when the last one was removed. For example, removing
    // row 2 of 3 selects row 1.
    list_->setCurrentRow(std::min(row, list_->count() - 1));
    showFormat(list_->currentRow());
    modified_ = true;
}

// Every group is read (-1), this group's old entries are dropped and the edited ones are appended
// at the end. The other groups keep their order, and this group moves to the end of the file.
bool PageFormatsEditor::save() {
    // The file may hold formats of other groups: they are kept, the edited group replaces its own.
    PageFormatsManager file;
    file.readFromIni(sourceFile_, -1);
    std::vector<PageFormat>& all = file.formats();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const PageFormat& f) { return f.group == group_; }), all.end());
    for (const PageFormat& format : formats_.formats()) file.add(format);
    // The folder of the save file may not exist yet, so it is created before writing.
    QDir().mkpath(QFileInfo(saveFile_).absolutePath());
    if (!file.saveToIni(saveFile_)) {
        Shell::showMessageBox(tr("Не удалось сохранить форматы бумаги в файл %1.").arg(saveFile_),
                              Shell::MessageKind::Error);
        return false;
    }
    modified_ = false;
    accept();
    return true;
}

// Yes saves; save closes through accept on success and stays open on failure. No discards the
// changes and closes. Any other answer keeps the dialog open.
void PageFormatsEditor::reject() {
    // Closing the window (or Escape) while modified asks first; "Отмена" has cleared the flag.
    if (modified_) {
        const auto answer = Shell::showMessageBox(tr("Форматы бумаги были изменены. Сохранить изменения?"),
                                                  Shell::MessageKind::Question);
        if (answer == QMessageBox::Yes) {
            save();
            return;
        }
        if (answer != QMessageBox::No) return;
        modified_ = false;
    }
    QDialog::reject();
}

// The sketch depends on the label's size, so it is redrawn after a resize.
void PageFormatsEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    updatePreview();
}

// The Delete key is consumed here, so the list never handles it itself.
bool PageFormatsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
