// The texture import wizard.
#include "catalogue/TextureImportWizard.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "catalogue/ImageUtilities.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/PicturePreview.h"
#include "widgets/DialogGeometry.h"
#include "widgets/Shell.h"
#include "catalogue/TextureParams.h"
#include "catalogue/WallPreview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QCoreApplication>

#include <set>

namespace {
// Delay in milliseconds after the last scale change before the wall is rendered again.
constexpr int kWallTimerMs = 200;
// Gap in pixels between the select button and the preview's bottom edge once a picture is loaded.
constexpr int kSelectButtonLift = 16;

// Restores the cursor when saving ends, before any message box.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    // The active flag makes restore run only once. After an explicit restore, the destructor does
    // not pop a second override cursor.
    void restore() {
        if (active) QApplication::restoreOverrideCursor();
        active = false;
    }
    bool active = true;
};
}  // namespace

// createControls must run before setDefaultCategory and updateButtons, because both use
// categories_, preview_, next_ and selectPicture_.
TextureImportWizard::TextureImportWizard(std::shared_ptr<const MaterialCatalogue> catalogue, QWidget* parent)
    : QDialog(parent), catalogue_(std::move(catalogue)) {
    setObjectName(QStringLiteral("FormImportTextures"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("texture-import"));
    DialogGeometry::remember(*this);
    setWindowTitle(QCoreApplication::translate("TextureImportWizard", "Добавление своих материалов"));
    createControls();
    wallTimer_.setObjectName(QStringLiteral("TimerUpdateWallPreview"));
    wallTimer_.setSingleShot(true);
    wallTimer_.setInterval(kWallTimerMs);
    connect(&wallTimer_, &QTimer::timeout, this, &TextureImportWizard::redrawWall);
    // The wizard opens with category 1 pressed, so category() has a value even if the caller never
    // presets one.
    setDefaultCategory(1);
    updateButtons();
}

TextureImportWizard::~TextureImportWizard() = default;

const QImage& TextureImportWizard::picture() const { return preview_->picture(); }

void TextureImportWizard::createControls() {
    setFixedSize(635, 482);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    // Page indices are fixed here: 0 is the picture and 1 is the scale. next, back, updateButtons
    // and redrawWall all test these numbers.
    pages_->addWidget(createPicturePage());
    pages_->addWidget(createScalePage());
    auto* categoryPage = new QWidget(pages_);
    categoryPage->setObjectName(QStringLiteral("PageSelectCategory"));
    auto* categoryLayout = new QHBoxLayout(categoryPage);
    categories_ = new QButtonGroup(this);
    // Each button's id is its category number, so category() can read the pressed category
    // straight from checkedId.
    for (int n = 1; n <= MaterialCatalogue::kCategories; ++n) {
        auto* button = new QPushButton(QCoreApplication::translate("TextureImportWizard", "Категория %1").arg(n), categoryPage);
        button->setObjectName(QStringLiteral("ButtonCategory%1").arg(n));
        button->setCheckable(true);
        categories_->addButton(button, n);
        categoryLayout->addWidget(button);
    }
    pages_->addWidget(categoryPage);  // holds the category; never shown

    back_ = new QPushButton(QCoreApplication::translate("TextureImportWizard", "Назад"), this);
    back_->setObjectName(QStringLiteral("ButtonBack"));
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    connect(back_, &QPushButton::clicked, this, &TextureImportWizard::back);
    next_ = new QPushButton(QCoreApplication::translate("TextureImportWizard", "Далее"), this);
    next_->setObjectName(QStringLiteral("ButtonNext"));
    // As the default button, Next is pressed by Enter on either page.
    next_->setDefault(true);
    connect(next_, &QPushButton::clicked, this, &TextureImportWizard::next);
    auto* cancel = new QPushButton(QCoreApplication::translate("TextureImportWizard", "Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Cancel only rejects the dialog; nothing is written before save.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
}

namespace {
// A wizard page: its prompt above a preview that takes the room left.
QWidget* previewPage(QWidget* parent, const QString& name, const QString& prompt, const QString& previewName,
                     PicturePreview*& preview) {
    // The new preview is returned through the reference parameter, which fills the caller's member
    // pointer (preview_ or wall_).
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(prompt, page));
    preview = new PicturePreview(page);
    preview->setObjectName(previewName);
    layout->addWidget(preview, 1);
    return page;
}
}  // namespace

QWidget* TextureImportWizard::createPicturePage() {
    QWidget* page = previewPage(pages_, QStringLiteral("PageSelectTexture"), QCoreApplication::translate("TextureImportWizard", "Выберите изображение материала:"),
                                QStringLiteral("Image32PreviewTexture"), preview_);
    // The select button is a child of the preview with no layout, so it floats over the picture
    // and placeSelectButton positions it by hand.
    selectPicture_ = new QPushButton(preview_);
    selectPicture_->setObjectName(QStringLiteral("ButtonSelectTexture"));
    connect(selectPicture_, &QPushButton::clicked, this, &TextureImportWizard::selectPicture);
    // A double click on the preview opens the same file dialog as the button.
    connect(preview_, &PicturePreview::doubleClicked, this, &TextureImportWizard::selectPicture);
    // Each resize of the preview moves the button back to the centre or to the bottom.
    connect(preview_, &PicturePreview::resized, this, &TextureImportWizard::placeSelectButton);
    return page;
}

QWidget* TextureImportWizard::createScalePage() {
    QWidget* page = previewPage(pages_, QStringLiteral("PageSelectScale"),
                                QCoreApplication::translate("TextureImportWizard", "Выберите масштаб по умолчанию и режим отображения:"),
                                QStringLiteral("Image32PreviewWall"), wall_);
    // previewPage always gives the page a QVBoxLayout, so the controls below are appended under
    // the wall preview.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("TextureImportWizard", "Масштаб:"), page));
    scale_ = new QSlider(Qt::Horizontal, page);
    scale_->setObjectName(QStringLiteral("TrackBarWallScale"));
    scale_->setAccessibleName(QCoreApplication::translate("TextureImportWizard", "Масштаб"));
    // The slider runs from 1 to 60 and starts at kDefaultScale, 8. Its value is used for both the
    // wall rendering and the saved scale.
    scale_->setRange(1, 60);
    scale_->setValue(kDefaultScale);
    row->addWidget(scale_, 1);
    layout->addLayout(row);
    flip_ = new QCheckBox(QCoreApplication::translate("TextureImportWizard", "Убрать стыки материала"), page);
    flip_->setObjectName(QStringLiteral("CheckBoxWallFlip"));
    flip_->setChecked(false);
    // The box is hidden and unchecked, so rendering and saving both receive false for mirror
    // unless code elsewhere checks it.
    flip_->hide();
    layout->addWidget(flip_);
    // The wall is redrawn once the user pauses on a scale.
    connect(scale_, &QSlider::valueChanged, this, [this] { wallTimer_.start(); });
    connect(flip_, &QCheckBox::toggled, this, &TextureImportWizard::redrawWall);
    // The wall is rendered at the preview's own size, so a resize needs a fresh rendering.
    connect(wall_, &PicturePreview::resized, this, &TextureImportWizard::redrawWall);
    return page;
}

void TextureImportWizard::setDefaultCategory(int index) {
    // An out-of-range index is clamped to the nearest category; for example, 0 presses category 1.
    // Checking a button in the exclusive group releases the one pressed before.
    if (QAbstractButton* button = categories_->button(std::clamp(index, 1, MaterialCatalogue::kCategories))) {
        button->setChecked(true);
    }
    updateButtons();
}

// checkedId is -1 when no button is pressed, and max turns that into category 1.
int TextureImportWizard::category() const { return std::max(1, categories_->checkedId()); }

QStringList TextureImportWizard::pictureFilters() {
    // The set removes duplicate suffixes and sorts them, and lowering the case merges names that
    // differ only in case.
    std::set<QString> suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) suffixes.insert(QString::fromLatin1(format).toLower());
    // svg is always offered, whether or not the reader lists it.
    suffixes.insert(QStringLiteral("svg"));
    QStringList all;
    QStringList each;
    for (const QString& suffix : suffixes) {
        all << QStringLiteral("*.") + suffix;
        each << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
    }
    // The combined filter comes first, followed by one filter per suffix, such as "PNG (*.png)".
    return QStringList{QCoreApplication::translate("TextureImportWizard", "Все изображения (%1)").arg(all.join(QLatin1Char(' ')))} + each;
}

// ---- Steps ---------------------------------------------------------------------------------------

void TextureImportWizard::updateButtons() {
    const bool first = pages_->currentIndex() == 0;
    const bool loaded = !preview_->picture().isNull();
    back_->setEnabled(!first);
    // On the picture page, Next needs a loaded picture. On the scale page it is always enabled and
    // means Done.
    next_->setEnabled(!first || loaded);
    next_->setText(first ? QCoreApplication::translate("TextureImportWizard", "Далее") : QCoreApplication::translate("TextureImportWizard", "Готово"));
    next_->setIcon(style()->standardIcon(first ? QStyle::SP_ArrowRight : QStyle::SP_DialogApplyButton));
    // Right-to-left direction puts the arrow icon after the caption on the first page.
    next_->setLayoutDirection(first ? Qt::RightToLeft : Qt::LeftToRight);  // the glyph after the caption
    QFont font = next_->font();
    font.setBold(!first);
    next_->setFont(font);
    selectPicture_->setText(loaded ? QCoreApplication::translate("TextureImportWizard", "Выбрать другое изображение...") : QCoreApplication::translate("TextureImportWizard", "Выбрать изображение..."));
    // The caption change alters the button's size, so it is centred again.
    placeSelectButton();
}

void TextureImportWizard::placeSelectButton() {
    selectPicture_->adjustSize();
    const QSize size = selectPicture_->size();
    const QRect area = preview_->rect();
    // Without a picture the button sits in the middle of the preview. With one it sits near the
    // bottom. For example, a 300-pixel-high preview and a 30-pixel button give y = 299 − 16 − 30 =
    // 253.
    const int y = preview_->picture().isNull() ? area.center().y() - size.height() / 2
                                               : area.bottom() - kSelectButtonLift - size.height();
    selectPicture_->move(area.center().x() - size.width() / 2, y);
}

void TextureImportWizard::selectPicture() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(pictureFilters());
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // A cancelled dialog, or one that returns no file, leaves the current picture and page
    // unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QImage picture;
    // The loader returns an error text, and a non-empty text means failure. The preview then keeps
    // its previous picture.
    if (!ImageUtilities::loadPictureToBitmap32(&picture, dialog.selectedFiles().first()).isEmpty()) {
        Shell::showMessageBox(
            QCoreApplication::translate("TextureImportWizard", "Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден."),
            Shell::MessageKind::Information);
        return;
    }
    preview_->setPicture(picture);
    updateButtons();
    // A successful load moves straight to the scale page through next.
    next_->click();
}

void TextureImportWizard::next() {
    // Without a picture neither step proceeds, even if next is called directly.
    if (preview_->picture().isNull()) return;
    if (pages_->currentIndex() == 0) {
        pages_->setCurrentIndex(1);
        // The wall is rendered at once, because redrawWall does nothing until page 1 is current.
        redrawWall();
        updateButtons();
        return;
    }
    // The dialog is accepted only after save succeeds; a failed save leaves the scale page open.
    if (save()) accept();
}

void TextureImportWizard::back() {
    // On the first page Back does nothing but refresh the buttons.
    if (pages_->currentIndex() > 0) pages_->setCurrentIndex(pages_->currentIndex() - 1);
    updateButtons();
}

void TextureImportWizard::redrawWall() {
    // Stopping the timer keeps a pending timeout from rendering the same wall a second time.
    wallTimer_.stop();
    // Resizes and changes while another page is shown are ignored; entering the scale page renders
    // the wall.
    if (pages_->currentIndex() != 1) return;
    // The wall is rendered from the full loaded picture, not from the copy reduced for storage.
    wall_->setPicture(WallPreview::render(preview_->picture(), wall_->size(), scale_->value(), flip_->isChecked()));
}

// ---- Saving --------------------------------------------------------------------------------------

// Writes the picture and its presets into the user's group. A failure names the reason, leaves no
// half-written material behind, and keeps the wizard open.
bool TextureImportWizard::save() {
    // The wait cursor lasts for the whole save, and every return path restores it.
    WaitCursor waiting;
    QImage stored = preview_->picture();
    // Only a picture wider or taller than kMaxStoredSize is resized for storage; a smaller one is
    // stored as it is.
    if (stored.width() > kMaxStoredSize || stored.height() > kMaxStoredSize) {
        ImageUtilities::resizeBitmap32(stored, kMaxStoredSize, kMaxStoredSize, false);
    }
    TextureParams params;
    params.scale = scale_->value();
    params.mirror = flip_->isChecked();

    // The material goes into the user's group of the pressed category.
    const QString folder = catalogue_->userGroup(category());
    QString reason;
    QString file;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        reason = QCoreApplication::translate("TextureImportWizard", "папку нельзя создать: %1").arg(QDir::toNativeSeparators(folder));
    } else {
        // The PNG's path in the folder is built from the "UserTexture" prefix and the ".png"
        // suffix; the presets file name is derived from it.
        file = Shell::uniqueFileName(folder, QStringLiteral("UserTexture"), QStringLiteral(".png"));
        const QString paramsFile = TextureParams::fileFor(file);
        // failed records which file the reason belongs to: the picture, or the presets file when
        // writing those fails.
        QString failed = file;
        if (ImageUtilities::saveBitmap32(stored, file, -1, &reason)) {
            if (params.write(paramsFile, &reason)) {
                // savedPicture_ is set only when both the picture and its presets have been
                // written.
                savedPicture_ = file;
                return true;
            }
            failed = paramsFile;
            QFile::remove(file);  // a picture without its presets is no material
        }
        // The reason is prefixed with the native path of the file that failed, so the message
        // names that file.
        reason = QDir::toNativeSeparators(failed) + QStringLiteral(": ") + reason;
    }
    // The cursor is restored before the message box, so the box is not shown under a wait cursor.
    waiting.restore();
    Shell::showMessageBox(QCoreApplication::translate("TextureImportWizard", "Не удалось сохранить материал") + QStringLiteral(":\n") + reason,
                          Shell::MessageKind::Error);
    return false;
}
