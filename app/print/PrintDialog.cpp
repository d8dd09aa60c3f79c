// The print dialog.
//
// Sections: creation; showing; printer and page settings; building pages; printing and saving;
// page navigation; settings.
#include "print/PrintDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "core/AppSettings.h"
#include "core/PrintSettings.h"
#include "widgets/DialogGeometry.h"
#include "widgets/Shell.h"
#include "picture/FinalSaveDialog.h"
#include "print/PageFormatsEditor.h"
#include "print/PagePreview.h"
#include "print/PdfPageWriter.h"
#include "print/PictureFilesWriter.h"
#include "print/PrintProgress.h"
#include "print/PrinterOptionsDialog.h"
#include "print/PrinterPageWriter.h"
#include "print/TiffPageWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {
constexpr QSize kDialogSize(954, 652);
constexpr QSize kMinimumSize(928, 680);
constexpr int kSettingsWidth = 300;
// Gap between copies in millimetres, shown until stored settings replace it.
constexpr int kDefaultGapMm = 5;
constexpr int kMaxFieldMm = PrintSettings::kMaxMarginMm;
// Indexes of orientationBox_, in the order its items are added: Альбомная first, then Книжная.
constexpr int kLandscape = 0;
constexpr int kPortrait = 1;

// Default suffix for each SaveKind, indexed by its value; the order matches the name filters in
// chooseFile.
const std::array<const char*, 4> kSuffixes{"pdf", "tif", "png", "jpg"};

// The names of the shipped paper formats (resources/PrintFormats.ini), for lupdate: the list shows
// a format's name in the interface's language, the file keeps it as written.
[[maybe_unused]] constexpr std::array<const char*, 2> kShippedFormatNames{
    QT_TRANSLATE_NOOP("PageFormat", "Фото 10 × 15 см"), QT_TRANSLATE_NOOP("PageFormat", "Фото 13 × 18 см")};

// A format read from the file is shown translated when a translation of its name exists, otherwise
// as written.
QString shownFormatName(const QString& name) {
    return QCoreApplication::translate("PageFormat", name.toUtf8().constData());
}

// Margin and gap fields run from 0 to PrintSettings::kMaxMarginMm; onPrinterChanged later raises
// the minimum of the four margins to the printer's.
QSpinBox* millimetreField(const char* name, int value, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(0, kMaxFieldMm);
    field->setValue(value);
    return field;
}
}  // namespace

// ---- Creation ------------------------------------------------------------------------------------

PrintDialog::PrintDialog(const QString& userFolder, const QString& applicationFolder, QWidget* parent)
    : QDialog(parent), userFolder_(userFolder), applicationFolder_(applicationFolder) {
    setObjectName(QStringLiteral("FormPrint"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("print"));
    setWindowTitle(tr("Печать"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(kMinimumSize);
    resize(kDialogSize);
    DialogGeometry::remember(*this, PrintSettings::kWindowName);
    progress_ = std::make_unique<PrintProgress>(this);
    // Setting changes restart this single-shot timer, so a burst of edits rebuilds the preview
    // once, kPreviewDelayMs after the last.
    updatePreviewTimer_.setSingleShot(true);
    updatePreviewTimer_.setInterval(kPreviewDelayMs);
    connect(&updatePreviewTimer_, &QTimer::timeout, this, &PrintDialog::rebuildPreview);
    // The controls must exist before they are connected and before loadFormats fills formatsBox_.
    createControls();
    connectControls();
    // loadFormats fills the box under updatingComponents_, so this first fill starts no rebuild.
    loadFormats();
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::createControls() {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createPreviewPanel(), 1);
    layout->addWidget(createSettingsPanel());
}

QWidget* PrintDialog::createPreviewPanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    image32_ = new PagePreview(panel);
    // The waiting label is a child of the preview, drawn over the page; it is shown only during
    // buildPages and centred by showEvent.
    waitingPanel_ = new QLabel(tr("Пожалуйста, подождите..."), image32_);
    waitingPanel_->setObjectName(QStringLiteral("WaitingPanel"));
    waitingPanel_->setAlignment(Qt::AlignCenter);
    waitingPanel_->setAutoFillBackground(true);
    waitingPanel_->setFrameShape(QFrame::Box);
    waitingPanel_->resize(240, 60);
    waitingPanel_->hide();
    column->addWidget(image32_, 1);

    backPageButton_ = new QToolButton(panel);
    backPageButton_->setObjectName(QStringLiteral("BackPageButton"));
    backPageButton_->setArrowType(Qt::UpArrow);
    backPageButton_->setAccessibleName(tr("Предыдущая страница"));
    pageNumberEdit_ = new QLineEdit(panel);
    pageNumberEdit_->setObjectName(QStringLiteral("PageNumberEdit"));
    pageNumberEdit_->setMaximumWidth(60);
    pageNumberEdit_->setAlignment(Qt::AlignCenter);
    pageNumberEdit_->setAccessibleName(tr("Страница"));
    pageNumberLabel_ = new QLabel(panel);
    pageNumberLabel_->setObjectName(QStringLiteral("PageNumberLabel"));
    nextPageButton_ = new QToolButton(panel);
    nextPageButton_->setObjectName(QStringLiteral("NextPageButton"));
    nextPageButton_->setArrowType(Qt::DownArrow);
    nextPageButton_->setAccessibleName(tr("Следующая страница"));
    auto* navigation = new QHBoxLayout;
    navigation->addStretch();
    navigation->addWidget(backPageButton_);
    navigation->addWidget(pageNumberEdit_);
    navigation->addWidget(pageNumberLabel_);
    navigation->addWidget(nextPageButton_);
    navigation->addStretch();
    column->addLayout(navigation);
    return panel;
}

QWidget* PrintDialog::createSettingsPanel() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(kSettingsWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto* printerGroup = new QGroupBox(tr("Принтер:"), panel);
    printersBox_ = new QComboBox(printerGroup);
    printersBox_->setObjectName(QStringLiteral("PrintersBox"));
    printersBox_->setAccessibleName(tr("Принтер:"));
    printerSettingsButton_ = new QPushButton(tr("Свойства"), printerGroup);
    printerSettingsButton_->setObjectName(QStringLiteral("PrinterSettingsButton"));
    auto* printerRow = new QHBoxLayout(printerGroup);
    printerRow->addWidget(printersBox_, 1);
    printerRow->addWidget(printerSettingsButton_);
    column->addWidget(printerGroup);

    auto* paperGroup = new QGroupBox(tr("Бумага:"), panel);
    formatsBox_ = new QComboBox(paperGroup);
    formatsBox_->setObjectName(QStringLiteral("FormatsBox"));
    formatsBox_->setAccessibleName(tr("Бумага:"));
    buttonFormatsEditor_ = new QPushButton(tr("Настройка"), paperGroup);
    buttonFormatsEditor_->setObjectName(QStringLiteral("ButtonFormatsEditor"));
    orientationBox_ = new QComboBox(paperGroup);
    orientationBox_->setObjectName(QStringLiteral("OrientationBox"));
    orientationBox_->addItems({tr("Альбомная"), tr("Книжная")});
    auto* paper = new QFormLayout(paperGroup);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(formatsBox_, 1);
    formatRow->addWidget(buttonFormatsEditor_);
    paper->addRow(formatRow);
    paper->addRow(tr("Ориентация:"), orientationBox_);
    column->addWidget(paperGroup);

    auto* copiesGroup = new QGroupBox(tr("Копии:"), panel);
    calendarsEdit_ = new QSpinBox(copiesGroup);
    calendarsEdit_->setObjectName(QStringLiteral("CalendarsEdit"));
    // The number of copies; pageSettings passes it on, and the preview's page count follows from
    // it.
    calendarsEdit_->setRange(1, kMaxCopies);
    markersBox_ = new QComboBox(copiesGroup);
    markersBox_->setObjectName(QStringLiteral("MarkersBox"));
    // Item order follows CropMarks::Kind, since pageSettings casts the index to it.
    markersBox_->addItems({tr("Нет"), tr("Обычные"), tr("Крестики"), tr("Линии")});
    auto* copies = new QFormLayout(copiesGroup);
    copies->addRow(tr("Количество:"), calendarsEdit_);
    copies->addRow(tr("Маркеры обрезки:"), markersBox_);
    whiteBackgroundBox_ = new QCheckBox(tr("Белый фон"), copiesGroup);
    whiteBackgroundBox_->setObjectName(QStringLiteral("CheckBoxWhiteBackground"));
    // Hidden until offerWhiteBackground supplies a way to retake the picture.
    whiteBackgroundBox_->hide();
    copies->addRow(whiteBackgroundBox_);
    column->addWidget(copiesGroup);

    auto* marginsGroup = new QGroupBox(tr("Поля (миллиметры):"), panel);
    fieldTop_ = millimetreField("FieldTop", 0, marginsGroup);
    fieldBottom_ = millimetreField("FieldBottom", 0, marginsGroup);
    fieldLeft_ = millimetreField("FieldLeft", 0, marginsGroup);
    fieldRight_ = millimetreField("FieldRight", 0, marginsGroup);
    fieldOffset_ = millimetreField("FieldOffset", kDefaultGapMm, marginsGroup);
    auto* margins = new QGridLayout(marginsGroup);
    // The caption becomes the field's buddy and its accessible name; span lets the gap caption
    // cover three columns.
    const auto addField = [marginsGroup, margins](const QString& caption, QSpinBox* field, int row, int column, int span) {
        auto* label = new QLabel(caption, marginsGroup);
        label->setBuddy(field);
        field->setAccessibleName(caption);
        margins->addWidget(label, row, column, 1, span);
        margins->addWidget(field, row, column + span);
    };
    addField(tr("Верхнее:"), fieldTop_, 0, 0, 1);
    addField(tr("Нижнее:"), fieldBottom_, 0, 2, 1);
    addField(tr("Левое:"), fieldLeft_, 1, 0, 1);
    addField(tr("Правое:"), fieldRight_, 1, 2, 1);
    addField(tr("Отступы между копиями:"), fieldOffset_, 2, 0, 3);
    column->addWidget(marginsGroup);
    column->addStretch();

    saveAsButton_ = new QPushButton(tr("Сохранить макет как..."), panel);
    saveAsButton_->setObjectName(QStringLiteral("SaveAsButton"));
    printButton_ = new QPushButton(tr("&Печать"), panel);
    printButton_->setObjectName(QStringLiteral("PrintButton"));
    QFont bold = printButton_->font();
    bold.setBold(true);
    printButton_->setFont(bold);
    cancelButton_ = new QPushButton(tr("Отмена"), panel);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    column->addWidget(saveAsButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addWidget(cancelButton_);
    column->addLayout(buttons);

    saveAsPopupMenu_ = new QMenu(this);
    saveAsPopupMenu_->setObjectName(QStringLiteral("SaveAsPopupMenu"));
    // The item's data holds its SaveKind; the slot passes kind and quality, -1 meaning the
    // writer's default.
    const auto addItem = [this](const QString& text, SaveKind kind, int quality) {
        QAction* item = saveAsPopupMenu_->addAction(text);
        item->setData(static_cast<int>(kind));
        connect(item, &QAction::triggered, this, [this, kind, quality] { onSaveItem(kind, quality); });
    };
    addItem(tr("Файл в формате PDF"), Pdf, -1);
    addItem(tr("Файл в формате TIFF"), Tiff, -1);
    addItem(tr("Файлы PNG"), Png, -1);
    // Four JPEG items, one per quality, all of kind Jpeg.
    for (const int quality : {100, 90, 80, 65}) addItem(tr("Файлы JPEG (качество %1%)").arg(quality), Jpeg, quality);
    return panel;
}

void PrintDialog::connectControls() {
    connect(printersBox_, &QComboBox::currentIndexChanged, this, &PrintDialog::onPrinterChanged);
    // Orientation goes through onPrinterChanged so the printer's minimum margins are read again
    // for the turned page; it is ignored while controls are filled by code or pages are built.
    connect(orientationBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (updatingComponents_ || building_) return;
        onPrinterChanged();
    });
    connect(formatsBox_, &QComboBox::currentIndexChanged, this, &PrintDialog::onPageSettingChanged);
    connect(markersBox_, &QComboBox::currentIndexChanged, this, &PrintDialog::onPageSettingChanged);
    connect(whiteBackgroundBox_, &QCheckBox::clicked, this, &PrintDialog::onWhiteBackgroundClicked);
    // Every spin box, the copies included, restarts the preview timer through
    // onPageSettingChanged.
    for (QSpinBox* field : {calendarsEdit_, fieldTop_, fieldBottom_, fieldLeft_, fieldRight_, fieldOffset_}) {
        connect(field, &QSpinBox::valueChanged, this, &PrintDialog::onPageSettingChanged);
    }
    connect(printerSettingsButton_, &QPushButton::clicked, this, &PrintDialog::onPrinterProperties);
    connect(buttonFormatsEditor_, &QPushButton::clicked, this, &PrintDialog::onFormatsEditor);
    connect(saveAsButton_, &QPushButton::clicked, this, [this] {
        saveAsPopupMenu_->popup(saveAsButton_->mapToGlobal(QPoint(0, saveAsButton_->height())));
    });
    connect(printButton_, &QPushButton::clicked, this, &PrintDialog::print);
    // Enter confirms the field it is typed in (the page number, the copies, a margin); only a
    // click or Alt+П prints. No button of the dialog is pressed by Enter.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // goToPage clamps, so these buttons cannot step past either end.
    connect(backPageButton_, &QToolButton::clicked, this, [this] { goToPage(currentPage_ - 1); });
    connect(nextPageButton_, &QToolButton::clicked, this, [this] { goToPage(currentPage_ + 1); });
    connect(pageNumberEdit_, &QLineEdit::editingFinished, this, &PrintDialog::onPageNumberEntered);
}

void PrintDialog::loadFormats(int selectIndex) {
    const QString file = PageFormatsManager::formatsFile(userFolder_, applicationFolder_);
    // Reads the print group from the file PageFormatsManager::formatsFile picks for the two
    // folders.
    formats_.readFromIni(file, PageFormatsManager::kPrintGroup);
    updatingComponents_ = true;
    formatsBox_->clear();
    int a4 = -1;
    for (const PageFormat& format : formats_.formats()) {
        // The first format whose name contains A4 becomes the default when no index is asked for.
        if (a4 < 0 && format.name.contains(QLatin1String("A4"))) a4 = formatsBox_->count();
        formatsBox_->addItem(shownFormatName(format.name));
    }
    const int count = formatsBox_->count();
    // A requested index past the end selects the last format, e.g. 7 with 5 formats gives 4; with
    // no formats the box is set to -1, leaving nothing selected.
    int chosen = selectIndex >= 0 ? std::min(selectIndex, count - 1) : (a4 >= 0 ? a4 : 0);
    formatsBox_->setCurrentIndex(count > 0 ? chosen : -1);
    updatingComponents_ = false;
}

// ---- Showing -------------------------------------------------------------------------------------

int PrintDialog::showModalEx(QSize original, PictureSource finalSource, PictureSource previewSource) {
    // A missing source or an empty picture size rejects the dialog without showing it.
    if (!prepare(original, std::move(finalSource), std::move(previewSource))) return QDialog::Rejected;
    return exec();
}

bool PrintDialog::prepare(QSize original, PictureSource finalSource, PictureSource previewSource) {
    if (!finalSource || !previewSource || original.isEmpty()) return false;
    original_ = original;
    finalSource_ = std::move(finalSource);
    previewSource_ = std::move(previewSource);
    updatingComponents_ = true;
    // The picture's shape picks the orientation: 3840 × 2160 is wider than high, so landscape; the
    // guard keeps this from applying the printer page yet.
    orientationBox_->setCurrentIndex(original.height() >= original.width() ? kPortrait : kLandscape);
    updatingComponents_ = false;
    // Printers are listed and applied first, then the stored settings, after which restoreSettings
    // applies the printer page once more for the restored format and orientation.
    fillPrinters();
    onPrinterChanged();
    restoreSettings();
    return true;
}

void PrintDialog::fillPrinters() {
    updatingComponents_ = true;
    printersBox_->clear();
    const QString current = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) printersBox_->addItem(name);
    const int index = printersBox_->findText(current);
    // The system default printer is chosen when listed, else the first; with no printers the box
    // stays at -1 and print() reports it.
    printersBox_->setCurrentIndex(index >= 0 ? index : (printersBox_->count() > 0 ? 0 : -1));
    updatingComponents_ = false;
}

void PrintDialog::restoreSettings() {
    // Every stored value is optional: an absent one leaves its control as it is, and a format name
    // not found in the box is ignored.
    const PrintSettings stored = PrintSettings::read(AppSettings());
    updatingComponents_ = true;
    if (stored.format) {
        const int index = formatsBox_->findText(*stored.format);
        if (index >= 0) formatsBox_->setCurrentIndex(index);
    }
    if (stored.orientation) orientationBox_->setCurrentIndex(*stored.orientation);
    if (stored.markers) markersBox_->setCurrentIndex(*stored.markers);
    if (stored.marginsMm) {
        fieldTop_->setValue(stored.marginsMm->top());
        fieldBottom_->setValue(stored.marginsMm->bottom());
        fieldLeft_->setValue(stored.marginsMm->left());
        fieldRight_->setValue(stored.marginsMm->right());
    }
    if (stored.gapMm) fieldOffset_->setValue(*stored.gapMm);
    updatingComponents_ = false;
    // The controls changed under the guard, so this one call applies them to the printer and
    // starts the preview timer.
    onPrinterChanged();
}

void PrintDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred once the preview has its shown size, e.g. a 600 × 400 preview puts the 240 × 60
    // label at (180, 170).
    waitingPanel_->move((image32_->width() - waitingPanel_->width()) / 2, (image32_->height() - waitingPanel_->height()) / 2);
}

bool PrintDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !building_ && isVisible()) {
        // Activation rebuilds, but through the timer's slot only once per settle of events.
        QTimer::singleShot(0, this, [this] {
            // Only a dialog without preview pages rebuilds; the checks are repeated because a
            // build may have started before this call runs.
            if (!building_ && isVisible() && pageCount_ == 0) rebuildPreview();
        });
    }
    return QDialog::event(event);
}

void PrintDialog::done(int result) {
    // A pending preview rebuild must not fire once the dialog is closed by print, save or cancel.
    updatePreviewTimer_.stop();
    QDialog::done(result);
}

// ---- Printer and page settings -------------------------------------------------------------------

bool PrintDialog::hasFormat() const {
    // False when the box has no selection or its index lies past the formats read.
    const int index = formatsBox_->currentIndex();
    return index >= 0 && index < static_cast<int>(formats_.formats().size());
}

PageSettings PrintDialog::pageSettings() const {
    PageSettings settings;
    // Without a format, settings.format is left as PageSettings starts it.
    if (hasFormat()) settings.format = formats_.formats().at(static_cast<std::size_t>(formatsBox_->currentIndex()));
    settings.landscape = orientationBox_->currentIndex() == kLandscape;
    // QMargins takes left, top, right, bottom.
    settings.marginsMm = QMargins(fieldLeft_->value(), fieldTop_->value(), fieldRight_->value(), fieldBottom_->value());
    settings.printerMarginsMm = printerMarginsMm_;
    settings.gapMm = fieldOffset_->value();
    // No selection (-1) counts as the first kind, index 0.
    settings.marks = static_cast<CropMarks::Kind>(std::max(0, markersBox_->currentIndex()));
    settings.copies = calendarsEdit_->value();
    return settings;
}

void PrintDialog::applyPageToPrinter() {
    // Orientation is applied even without a format; the page size only when one is chosen.
    printer_.setPageOrientation(orientationBox_->currentIndex() == kLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    if (!hasFormat()) return;
    const PageFormat& format = formats_.formats().at(static_cast<std::size_t>(formatsBox_->currentIndex()));
    const auto mm = [&format](double value) { return convertUnits(format.units, PageUnits::Mm, PageBuilder::kDpi, value); };
    // The size is always given portrait, shorter side first, and orientation turns it: a 297 × 210
    // mm format becomes 210 × 297 with landscape set separately.
    const QSizeF portrait(std::min(mm(format.width), mm(format.height)), std::max(mm(format.width), mm(format.height)));
    // FuzzyMatch lets a size close to a standard one be taken as that standard size.
    printer_.setPageSize(QPageSize(portrait, QPageSize::Millimeter, format.name, QPageSize::FuzzyMatch));
}

void PrintDialog::onPrinterChanged() {
    if (updatingComponents_) return;
    const bool hasPrinter = printersBox_->currentIndex() >= 0;
    printerSettingsButton_->setEnabled(hasPrinter);
    printButton_->setEnabled(hasPrinter && hasFormat());
    saveAsButton_->setEnabled(hasFormat());
    // Margins are reset first, so with no printer the margin minima fall to 0.
    printerMarginsMm_ = QMarginsF();
    if (hasPrinter) {
        printer_.setPrinterName(printersBox_->currentText());
        printer_.setResolution(PageBuilder::kDpi);
        applyPageToPrinter();
        // Minimum margins are read in millimetres only after the page size and orientation are
        // set, since they belong to that page.
        QPageLayout layout = printer_.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        printerMarginsMm_ = layout.minimumMargins();
    }
    // Minima round up, with 1e-6 allowed for conversion noise: 4.23 mm needs 5, and 5.0000001
    // stays 5.
    const auto setMinimum = [](QSpinBox* field, double mm) { field->setMinimum(static_cast<int>(std::ceil(mm - 1e-6))); };
    setMinimum(fieldLeft_, printerMarginsMm_.left());
    setMinimum(fieldTop_, printerMarginsMm_.top());
    setMinimum(fieldRight_, printerMarginsMm_.right());
    setMinimum(fieldBottom_, printerMarginsMm_.bottom());
    // Every call, even with no printer, schedules a preview rebuild.
    updatePreviewTimer_.start();
}

void PrintDialog::onPageSettingChanged() {
    // Changes made by the code itself or during a build are ignored; otherwise the buttons, the
    // printer's page and the preview are brought up to date.
    if (updatingComponents_ || building_) return;
    printButton_->setEnabled(printersBox_->currentIndex() >= 0 && hasFormat());
    saveAsButton_->setEnabled(hasFormat());
    applyPageToPrinter();
    updatePreviewTimer_.start();
}

// The printer's own options, not a page set-up: paper and orientation are this dialog's controls.
void PrintDialog::onPrinterProperties() {
    if (printersBox_->currentIndex() < 0) return;
    const QString queue = printersBox_->currentText();
    PrinterOptionsDialog properties(queue, printerOptions(queue), this);
    // Accepted options are kept per queue for the life of this dialog; applyPrinterOptions sends
    // them with the next print.
    if (properties.exec() == QDialog::Accepted) printerOptions_.insert(queue, properties.chosen());
}

// A queue's options are read from the queue once and cached, so reopening its properties starts
// from the last choice.
PrinterOptions PrintDialog::printerOptions(const QString& queue) {
    const auto known = printerOptions_.constFind(queue);
    if (known != printerOptions_.constEnd()) return *known;
    const PrinterOptions read = PrinterOptions::ofQueue(queue);
    printerOptions_.insert(queue, read);
    return read;
}

void PrintDialog::applyPrinterOptions() {
    const auto known = printerOptions_.constFind(printersBox_->currentText());
    // A queue with no cached entry gets default-constructed PrinterOptions.
    const PrinterOptions options = known != printerOptions_.constEnd() ? *known : PrinterOptions();
    // Qt's CUPS engine adds these name, value pairs to the job (its CUPS options property); the
    // driver's duplex goes through the printer's own setting, which Qt turns into the job's sides.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    printer_.printEngine()->setProperty(kCupsOptions, options.jobOptions());
    const QString duplex = options.duplexChoice();
    // Only the two named duplex choices turn duplex on; any other value, empty included, prints
    // one-sided.
    printer_.setDuplex(duplex == QLatin1String("DuplexNoTumble") ? QPrinter::DuplexLongSide
                       : duplex == QLatin1String("DuplexTumble") ? QPrinter::DuplexShortSide
                                                                 : QPrinter::DuplexNone);
}

void PrintDialog::onFormatsEditor() {
    const QString source = PageFormatsManager::formatsFile(userFolder_, applicationFolder_);
    PageFormatsEditor editor(source, PageFormatsManager::userFormatsFile(userFolder_), PageFormatsManager::kPrintGroup,
                             formatsBox_->currentIndex(), this);
    if (editor.exec() != QDialog::Accepted) return;
    // The editor's selection is kept by index; the refilled box then gets its printer page and
    // margin minima applied and the preview rebuilt at once.
    loadFormats(editor.currentIndex());
    onPrinterChanged();
    rebuildPreview();
}

void PrintDialog::offerWhiteBackground(bool white, BackgroundChange change) {
    backgroundChange_ = std::move(change);
    whiteBackgroundBox_->setChecked(white);
    // Without a callback the box stays hidden, and storePageSettings then keeps the stored choice.
    whiteBackgroundBox_->setVisible(static_cast<bool>(backgroundChange_));
}

void PrintDialog::onWhiteBackgroundClicked(bool white) {
    if (!backgroundChange_ || building_) {
        // The click has already toggled the box, so it is set back when no retake is possible now.
        whiteBackgroundBox_->setChecked(!white);
        return;
    }
    if (!backgroundChange_(white)) {
        // The old picture is taken again, so that what is printed matches the box.
        whiteBackgroundBox_->setChecked(!white);
        backgroundChange_(!white);
        reportFailure(tr("Не удалось подготовить изображение для печати, возможно, не хватает памяти."));
    } else {
        PrintSettings chosen;  // only the choice: the other values are absent and stay as stored
        chosen.whiteBackground = white;
        AppSettings settings;
        chosen.write(settings);
    }
    // After any retake the preview is rebuilt at once, since the picture was taken again.
    rebuildPreview();
}

// ---- Building pages ------------------------------------------------------------------------------

void PrintDialog::rebuildPreview() {
    if (building_) return;
    buildPages(PageBuilder::Mode::Preview);
}

bool PrintDialog::refuseWithoutPrintableArea(PageBuilder::Mode mode) {
    // The layout is built with screen width 0, as for printing and saving, only to test that the
    // margins leave room; an invalid one shows a message and returns true.
    const PageLayout layout = PageBuilder::layoutFor(mode, pageSettings(), original_, 0);
    if (layout.isValid()) return false;
    Shell::showMessageBox(tr("Поля не оставляют на странице места для печати. Уменьшите поля."),
                          Shell::MessageKind::Information);
    return true;
}

PageBuilder::Result PrintDialog::buildPages(PageBuilder::Mode mode, const QString& file, SaveKind kind, int quality) {
    // Without a format, or while another build runs, nothing is built and the result is Failed.
    if (!hasFormat() || building_) return PageBuilder::Result::Failed;
    // No preview rebuild may start while pages are built: the timer waits, and the progress window
    // is application-modal.
    building_ = true;
    updatePreviewTimer_.stop();
    waitingPanel_->show();
    waitingPanel_->raise();
    if (isVisible()) waitingPanel_->repaint();  // the build below holds the event loop
    // Cleared so reportFailure adds only this build's sink error.
    lastError_.clear();
    const PageSettings settings = pageSettings();
    PageBuilder::Result result = PageBuilder::Result::Done;
    if (mode == PageBuilder::Mode::Preview) {
        // The preview is sized for the screen the dialog is on, falling back to the primary screen
        // and then to the dialog's default width.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int screenWidth = screen ? screen->geometry().width() : kDialogSize.width();
        previewLayout_ = PageBuilder::layoutFor(mode, settings, original_, screenWidth);
        previewSettings_ = settings;
        // The preview copy is made once per build and previewPage renders pages from it on demand;
        // a null copy means zero pages.
        previewCopy_ = PageBuilder::copyOf(previewLayout_, previewSource_ ? previewSource_() : QImage());
        pageCount_ = previewCopy_.isNull() ? 0 : previewLayout_.pageCount(settings.copies);
    } else {
        std::unique_ptr<PageSink> sink;
        if (mode == PageBuilder::Mode::Print) {
            // The printer's page is set again right before the job, so it uses the current format
            // and orientation.
            applyPageToPrinter();
            sink = std::make_unique<PrinterPageWriter>(printer_);
        } else if (kind == Pdf) {
            sink = std::make_unique<PdfPageWriter>(file);
        } else if (kind == Tiff) {
            sink = std::make_unique<TiffPageWriter>(file);
        } else {
            // Any kind other than Pdf and Tiff is written as picture files, PNG or else JPEG at
            // the item's quality.
            sink = std::make_unique<PictureFilesWriter>(file, kind == Png ? QByteArray("png") : QByteArray("jpeg"), quality);
        }
        progress_->setMaximum(settings.copies);
        progress_->setText(tr("Создание страниц"));
        const PageLayout layout = PageBuilder::layoutFor(mode, settings, original_, 0);
        // Called by buildInto with the number of copies done: events are processed so the progress
        // window's stop is seen, and returning false stops the build.
        const auto progress = [this](int done) {
            QApplication::processEvents();
            if (progress_->stopped()) return false;
            progress_->setValue(done);
            // When done reaches the copies count the text switches to Завершение for the work left
            // after placing copies.
            if (done == pageSettings().copies) progress_->setText(tr("Завершение"));
            return true;
        };
        result = PageBuilder::buildInto(*sink, layout, settings, finalSource_ ? finalSource_() : QImage(), progress);
        // Only a failure takes the sink's reason; any other result leaves lastError_ empty.
        if (result == PageBuilder::Result::Failed) lastError_ = sink->errorString();
    }
    waitingPanel_->hide();
    building_ = false;
    // Only a preview build shows a page and emits previewBuilt; printing and saving leave the
    // preview as it was.
    if (mode == PageBuilder::Mode::Preview) {
        showCurrentPage();
        emit previewBuilt();
    }
    return result;
}

// ---- Printing and saving -------------------------------------------------------------------------

void PrintDialog::reportFailure(const QString& text) {
    // The sink's reason, when one was kept, goes on a second line.
    Shell::showMessageBox(lastError_.isEmpty() ? text : text + QStringLiteral("\n") + lastError_,
                          Shell::MessageKind::Error);
}

void PrintDialog::print() {
    // An empty printer list gets its own message; a missing selection or format returns silently.
    if (printersBox_->count() == 0) {
        Shell::showMessageBox(tr("Принтеры не найдены. Печать невозможна."), Shell::MessageKind::Information);
        return;
    }
    if (printersBox_->currentIndex() < 0 || !hasFormat() || refuseWithoutPrintableArea(PageBuilder::Mode::Print)) return;
    applyPrinterOptions();
    // The dialog is hidden while the progress window runs and accepted afterwards whatever the
    // result, so a failed print also closes it.
    hide();
    progress_->start(tr("Печать..."), QStringLiteral("document-print"), tr("Печать..."));
    const PageBuilder::Result result = buildPages(PageBuilder::Mode::Print);
    // Settings are stored even when printing failed or was stopped.
    storePageSettings();
    progress_->hide();
    if (result == PageBuilder::Result::Failed) reportFailure(tr("Не удалось напечатать."));
    accept();
}

void PrintDialog::onSaveItem(SaveKind kind, int quality) {
    if (!hasFormat()) return;
    // chooseFile may change kind to the file type picked in the save dialog.
    const QString file = chooseFile(kind);
    if (file.isEmpty()) return;
    // A JPEG chosen through the file types of another item is written at the highest quality.
    saveAs(file, kind, kind == Jpeg && quality < 0 ? 100 : quality);
}

bool PrintDialog::confirmOverwritingPageFiles(const QString& file) {
    // Pages are counted as saving would lay them out; page 1 is the chosen file itself, so
    // checking starts at 2: three pages of cal.png check cal_2.png and cal_3.png.
    const PageLayout layout = PageBuilder::layoutFor(PageBuilder::Mode::Save, pageSettings(), original_, 0);
    const int pages = layout.pageCount(pageSettings().copies);
    QStringList existing;
    for (int page = 2; page <= pages; ++page) {
        const QString pageFile = PictureFilesWriter::pageFile(file, page);
        if (QFileInfo::exists(pageFile)) existing << QFileInfo(pageFile).fileName();
    }
    if (existing.isEmpty()) return true;
    const auto answer = QMessageBox::question(
        this, windowTitle(),
        tr("Файлы страниц уже существуют: %1. Заменить их?").arg(existing.join(QStringLiteral(", "))),
        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void PrintDialog::saveAs(const QString& file, SaveKind kind, int quality) {
    if (!hasFormat() || refuseWithoutPrintableArea(PageBuilder::Mode::Save)) return;
    // Only PNG and JPEG write files beside the chosen one, so only they need this check.
    if ((kind == Png || kind == Jpeg) && !confirmOverwritingPageFiles(file)) return;
    hide();
    progress_->start(tr("Сохранение..."), QStringLiteral("document-save"), tr("Подготовка..."));
    const PageBuilder::Result result = buildPages(PageBuilder::Mode::Save, file, kind, quality);
    storePageSettings();
    progress_->hide();
    if (result == PageBuilder::Result::Failed) reportFailure(tr("Не удалось сохранить макет в файл %1.").arg(file));
    accept();
    // The follow-up prompt appears only for a complete save, over the dialog's parent since this
    // dialog has closed.
    if (result != PageBuilder::Result::Done) return;
    FinalSaveDialog prompt(file, parentWidget());
    prompt.exec();
}

QString PrintDialog::chooseFile(SaveKind& kind) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters{tr("Файлы PDF (*.pdf)"), tr("Файлы TIFF (*.tiff *.tif)"), tr("Файлы PNG (*.png)"),
                              tr("Файлы JPG (*.jpg *.jpeg)")};
    dialog.setNameFilters(filters);
    // kind indexes both the filter list and kSuffixes, whose orders follow SaveKind.
    dialog.selectNameFilter(filters.at(kind));
    dialog.setDefaultSuffix(QString::fromLatin1(kSuffixes[static_cast<std::size_t>(kind)]));
    // Changing the file type also changes the suffix added to a name typed without one.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        const qsizetype chosen = filters.indexOf(filter);
        if (chosen >= 0) dialog.setDefaultSuffix(QString::fromLatin1(kSuffixes[static_cast<std::size_t>(chosen)]));
    });
    dialog.selectFile(tr("Печать"));
    emit fileDialogOpened(&dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    // The filter selected last decides the kind written, overriding the menu item chosen.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) kind = static_cast<SaveKind>(chosen);
    // value(0) gives an empty name when nothing is selected.
    return dialog.selectedFiles().value(0);
}

// ---- Page navigation -----------------------------------------------------------------------------

QImage PrintDialog::previewPage(int page) const {
    // Pages are 0-based and rendered on demand from the copy, layout and settings of the last
    // preview build.
    return PageBuilder::renderPage(previewLayout_, previewSettings_, previewCopy_, page);
}

void PrintDialog::showCurrentPage() {
    const int count = pageCount_;
    // The page shown before a rebuild is kept when it still exists: index 5 with 3 pages now shows
    // index 2, the last; no pages gives -1.
    currentPage_ = count == 0 ? -1 : std::clamp(currentPage_, 0, count - 1);
    image32_->setPage(previewPage(currentPage_));
    updateNavigation();
}

void PrintDialog::goToPage(int page) {
    const int count = pageCount_;
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    if (page != currentPage_) {
        // A higher page slides in from below, a lower one from above; the same page only refreshes
        // the navigation.
        image32_->pushPage(previewPage(page), page > currentPage_);
        currentPage_ = page;
    }
    updateNavigation();
}

void PrintDialog::onPageNumberEntered() {
    bool ok = false;
    const int typed = pageNumberEdit_->text().trimmed().toInt(&ok);
    // Text that is not a number goes to the last page; a number out of range is clamped, so 0
    // shows the first page.
    goToPage(ok ? typed - 1 : pageCount_ - 1);
}

void PrintDialog::updateNavigation() {
    const int count = pageCount_;
    pageNumberLabel_->setText(tr("из") + QLatin1Char(' ') + QString::number(count));
    // The edit shows the page 1-based and is empty when there are no pages.
    pageNumberEdit_->setText(currentPage_ >= 0 ? QString::number(currentPage_ + 1) : QString());
    backPageButton_->setEnabled(currentPage_ > 0);
    nextPageButton_->setEnabled(currentPage_ >= 0 && currentPage_ < count - 1);
}

// ---- Settings ------------------------------------------------------------------------------------

void PrintDialog::storePageSettings() {
    PrintSettings page;
    page.markers = markersBox_->currentIndex();
    page.marginsMm = QMargins(fieldLeft_->value(), fieldTop_->value(), fieldRight_->value(), fieldBottom_->value());
    page.gapMm = fieldOffset_->value();
    page.orientation = orientationBox_->currentIndex();
    // The format is stored by its shown text, which restoreSettings looks up with findText.
    if (hasFormat()) page.format = formatsBox_->currentText();
    // A hidden box keeps the stored white-background choice instead of the box's unused state.
    page.whiteBackground = whiteBackgroundBox_->isVisible() ? whiteBackgroundBox_->isChecked()
                                                            : PrintSettings::read(AppSettings()).whiteBackground;
    AppSettings settings;
    page.write(settings);
}
