// The material gallery.
#include "catalogue/MaterialGalleryDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "catalogue/GalleryGroupDelegate.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/MaterialPalette.h"
#include "catalogue/TextFile.h"
#include "catalogue/TextureImportWizard.h"
#include "catalogue/TextureParams.h"
#include "catalogue/ThumbnailBrowser.h"
#include "widgets/DialogGeometry.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
constexpr int kGlyph = 32;
const QString kPaletteEntry = QCoreApplication::translate("MaterialGalleryDialog", "Каталог цветов");

// A palette glyph: the colour inside a grey and a black frame.
QIcon colourGlyph(const QColor& colour) {
    // 32 × 32 filled with the colour; a black frame on the edge pixels and a grey one just inside
    // it.
    QPixmap glyph(kGlyph, kGlyph);
    glyph.fill(colour);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kGlyph - 1, kGlyph - 1);
    painter.setPen(Qt::gray);
    painter.drawRect(1, 1, kGlyph - 3, kGlyph - 3);
    return QIcon(glyph);
}

// The alpha byte is dropped, so only red, green and blue are compared with the palette table.
QRgb rgbOf(const QColor& colour) { return colour.rgb() & 0xFFFFFFu; }

// Whether fileName is listed in the folder's "Mirrored.txt" (one name a line).
bool listedAsMirrored(const QString& folder, const QString& fileName) {
    // A missing list means not mirrored; each line is trimmed (which also removes a CR) and
    // compared without case.
    const std::optional<QString> text = TextFile::read(QDir(folder).filePath(QStringLiteral("Mirrored.txt")));
    if (!text) return false;
    for (const QString& line : text->split(QLatin1Char('\n'))) {
        if (line.trimmed().compare(fileName, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}
}  // namespace

MaterialGalleryDialog::MaterialGalleryDialog(std::shared_ptr<const MaterialCatalogue> catalogue, QWidget* parent)
    : QDialog(parent), catalogue_(std::move(catalogue)) {
    setObjectName(QStringLiteral("FormGalleryTextures"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("gallery"));
    DialogGeometry::remember(*this);
    createControls();
    // The dialog starts on the colour page with white and with the first category's root as the
    // active folder.
    lastColor_ = Qt::white;
    redrawSelectColourGlyph();
    lastCategory_ = -1;
    activeDirectory_ = catalogue_->categoryRoot(1);
    pages_->setCurrentWidget(pageColors_);
}

MaterialGalleryDialog::~MaterialGalleryDialog() = default;

std::optional<Material> MaterialGalleryDialog::choose(QWidget* parent, std::shared_ptr<const MaterialCatalogue> catalogue,
                                                      const Material& current) {
    MaterialGalleryDialog dialog(std::move(catalogue), parent);
    // setMode comes first: it clears the groups and the list that selectTextureAndColor then
    // fills; "Category01" is the fallback when the texture's path names no category.
    dialog.setMode(kColoursAndTextures);
    dialog.selectTextureAndColor(current.color, current.texturePath, current.mirror, current.scale,
                                 QStringLiteral("Category01"));
    // Cancelling gives nullopt; on acceptance the last* values are the ones apply() stored.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Material{dialog.lastSelectColor(), dialog.lastSelectTexture(), dialog.lastSelectMirror(),
                    dialog.lastSelectScale()};
}

// ---- Controls ------------------------------------------------------------------------------------

void MaterialGalleryDialog::createControls() {
    setFixedSize(878, 592);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox"));
    list_->setAccessibleName(QCoreApplication::translate("MaterialGalleryDialog", "Группы материалов"));
    list_->setFixedWidth(200);
    list_->setItemDelegate(new GalleryGroupDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row −1 (a cleared list) and the row already shown are ignored; selectCategory sets the row
    // under a signal blocker, so it does not call itself through this handler.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != lastCategory_) selectCategory(row);
    });

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LabelTitle"));
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title_->setFont(titleFont);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl"));
    pageColors_ = createPalettePage();
    pageTextures_ = new QWidget(pages_);
    pageTextures_->setObjectName(QStringLiteral("PageTextures"));
    auto* texturesLayout = new QVBoxLayout(pageTextures_);
    texturesLayout->setContentsMargins(0, 0, 0, 0);
    browser_ = new ThumbnailBrowser(pageTextures_);
    texturesLayout->addWidget(browser_);
    pages_->addWidget(pageColors_);
    pages_->addWidget(pageTextures_);
    connect(browser_, &QListWidget::itemSelectionChanged, this, &MaterialGalleryDialog::updateApplyButton);
    // A double click on a thumbnail acts as a click on Apply.
    connect(browser_, &QListWidget::itemDoubleClicked, this, [this] { apply_->click(); });

    categories_ = new QButtonGroup(this);
    auto* categoryRow = new QHBoxLayout;
    // The buttons have ids 1 … kCategories and stay hidden; code checks them, and pressedCategory
    // reads the checked id.
    for (int n = 1; n <= MaterialCatalogue::kCategories; ++n) {
        auto* button = new QPushButton(QCoreApplication::translate("MaterialGalleryDialog", "Категория %1").arg(n), this);
        button->setObjectName(QStringLiteral("ButtonFolder%1").arg(n));
        button->setCheckable(true);
        button->hide();
        categories_->addButton(button, n);
        categoryRow->addWidget(button);
    }

    import_ = new QPushButton(QCoreApplication::translate("MaterialGalleryDialog", "Добавить свои материалы"), this);
    import_->setObjectName(QStringLiteral("ButtonImportTextures"));
    connect(import_, &QPushButton::clicked, this, &MaterialGalleryDialog::importTextures);
    apply_ = new QPushButton(QCoreApplication::translate("MaterialGalleryDialog", "Применить"), this);
    apply_->setObjectName(QStringLiteral("ButtonApply"));
    apply_->setDefault(true);
    QFont bold = apply_->font();
    bold.setBold(true);
    apply_->setFont(bold);
    connect(apply_, &QPushButton::clicked, this, &MaterialGalleryDialog::apply);
    auto* cancel = new QPushButton(QCoreApplication::translate("MaterialGalleryDialog", "Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(title_);
    right->addWidget(pages_, 1);
    right->addLayout(categoryRow);
    auto* body = new QHBoxLayout;
    body->addWidget(list_);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(import_);
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

QWidget* MaterialGalleryDialog::createPalettePage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("PageColors"));
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    palette_ = new QButtonGroup(this);
    palette_->setExclusive(true);
    for (int n = 1; n <= MaterialPalette::kColours; ++n) {
        auto* button = new QToolButton(page);
        button->setObjectName(QStringLiteral("ButtonColor%1").arg(n));
        // Button n shows kColour[n − 1]; palette ids run from 1, leaving id 0 to the hidden
        // empty-colour button.
        const QColor colour = QColor::fromRgb(MaterialPalette::kColour[n - 1]);
        button->setAccessibleName(colour.name(QColor::HexRgb).toUpper());
        button->setToolTip(button->accessibleName());
        button->setCheckable(true);
        button->setFixedSize(48, 42);
        button->setIconSize(QSize(kGlyph, kGlyph));
        button->setIcon(colourGlyph(colour));
        // The filter lets a double click on a palette colour choose it and apply at once (see
        // eventFilter).
        button->installEventFilter(this);
        palette_->addButton(button, n);
        const QPoint cell = MaterialPalette::cell(n);
        grid->addWidget(button, cell.y(), cell.x());
    }
    emptyColour_ = new QToolButton(page);
    emptyColour_->setObjectName(QStringLiteral("ButtonEmptyColor"));
    emptyColour_->setCheckable(true);
    emptyColour_->hide();
    // The hidden button with id 0 is checked when the current colour is not in the palette; in the
    // exclusive group this leaves no visible button checked.
    palette_->addButton(emptyColour_, 0);
    emptyColour_->setChecked(true);
    connect(palette_, &QButtonGroup::idClicked, this, &MaterialGalleryDialog::paletteClicked);

    selectColour_ = new QPushButton(QCoreApplication::translate("MaterialGalleryDialog", "Выбрать другой цвет"), page);
    selectColour_->setObjectName(QStringLiteral("ButtonSelectColor"));
    selectColour_->setIconSize(QSize(kGlyph, kGlyph));
    connect(selectColour_, &QPushButton::clicked, this, &MaterialGalleryDialog::selectOtherColour);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(selectColour_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

bool MaterialGalleryDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Only palette colours (id > 0) are handled; the empty-colour button (id 0) and objects
    // outside the group (id −1) fall through.
    if (event->type() == QEvent::MouseButtonDblClick && button && palette_->id(button) > 0) {
        button->click();  // the double click may swallow the release that completes the first click
        apply_->click();
        // Returning true consumes the double click so it is not handled again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Groups --------------------------------------------------------------------------------------

void MaterialGalleryDialog::setMode(int mode) {
    // Resets the list to the palette entry alone and shows the colour page; mode_ is kept so
    // applyFolder can run this again.
    mode_ = mode;
    setWindowTitle(QCoreApplication::translate("MaterialGalleryDialog", "Каталог цветов и материалов"));
    title_->setText(QCoreApplication::translate("MaterialGalleryDialog", "Цвета и материалы"));
    subFolders_.clear();
    lastCategory_ = -1;
    for (QAbstractButton* button : categories_->buttons()) button->hide();
    rebuildList();
    selectCategory(0);
}

void MaterialGalleryDialog::rebuildList() {
    // The signal blocker stops clearing and refilling the list from firing currentRowChanged and
    // so selectCategory.
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->addItem(kPaletteEntry);
    for (const QString& folder : subFolders_) list_->addItem(MaterialCatalogue::displayName(folder));
    // Row 0 is the palette entry and always has a line under it.
    list_->item(0)->setData(GalleryGroupDelegate::kSeparatorRole, true);
    // Rows 1 … size hold the groups, so item(size − 1) is the row just above the user's group, and
    // its line separates the two. The size >= 2 check keeps it off row 0, which already has one.
    // Example: {"1. Wood", kUserGroup} marks row 1.
    if (!subFolders_.isEmpty() && subFolders_.last() == MaterialCatalogue::kUserGroup && subFolders_.size() >= 2) {
        list_->item(static_cast<int>(subFolders_.size()) - 1)->setData(GalleryGroupDelegate::kSeparatorRole, true);
    }
}

// With no category button checked, checkedId is −1 and category 1 is used.
int MaterialGalleryDialog::pressedCategory() const { return std::max(1, categories_->checkedId()); }

void MaterialGalleryDialog::pressCategory(const QString& folderName) {
    for (int n = 1; n <= MaterialCatalogue::kCategories; ++n) {
        // Matched without case: "category02" checks button 2; any other name, empty included,
        // falls back to button 1.
        if (folderName.compare(QStringLiteral("Category%1").arg(n, 2, 10, QLatin1Char('0')), Qt::CaseInsensitive) == 0) {
            categories_->button(n)->setChecked(true);
            return;
        }
    }
    categories_->button(1)->setChecked(true);
}

void MaterialGalleryDialog::applyFolder() {
    // The previous row is read before setMode resets lastCategory_ to −1, then restored within 0 …
    // size: previous 5 with 3 groups gives row 3, and −1 gives the palette row.
    const int previous = lastCategory_;
    const int category = pressedCategory();
    activeDirectory_ = catalogue_->categoryRoot(category);
    setMode(mode_);
    subFolders_ = catalogue_->groups(category);
    // The user's group is listed last, and only when its folder exists.
    if (QFileInfo(catalogue_->userGroup(category)).isDir()) subFolders_ << MaterialCatalogue::kUserGroup;
    rebuildList();
    selectCategory(std::max(0, std::min(previous, static_cast<int>(subFolders_.size()))));
}

void MaterialGalleryDialog::selectCategory(int index) {
    // The thumbnails are cleared for every choice, the palette included; an index past the groups
    // changes no page.
    browser_->clear();
    lastCategory_ = index;
    {
        const QSignalBlocker blocker(list_);
        list_->setCurrentRow(index);
    }
    if (index == 0) {
        pages_->setCurrentWidget(pageColors_);
    } else if (index >= 1 && index - 1 < subFolders_.size()) {
        pages_->setCurrentWidget(pageTextures_);
        const QString& group = subFolders_.at(index - 1);
        // The user's group lives under the application-data folder, not under the category root.
        const QString folder = group == MaterialCatalogue::kUserGroup ? catalogue_->userGroup(pressedCategory())
                                                                       : activeDirectory_ + group;
        // Names are shown only on the first group of the first category.
        if (QFileInfo(folder).isDir()) browser_->fill(folder, pressedCategory() == 1 && index == 1);
        // The selection is cleared so Apply stays disabled until the user picks a thumbnail.
        browser_->clearSelection();
    }
    updateApplyButton();
}

// ---- Presetting ----------------------------------------------------------------------------------

void MaterialGalleryDialog::selectTextureAndColor(const QColor& color, const QString& textureFile, bool mirror,
                                                  int scale, const QString& defaultFolder) {
    // Paths stored in older projects are mapped onto shipped files before anything else uses them.
    const QString texture = catalogue_->remap(textureFile);
    lastColor_ = color;
    lastTexture_ = texture;
    lastMirror_ = mirror;
    lastScale_ = scale;
    // The empty-colour button is checked first; a matching palette colour then takes the check,
    // otherwise no visible button shows one.
    emptyColour_->setChecked(true);
    for (int n = 1; n <= MaterialPalette::kColours; ++n) {
        if (rgbOf(color) == MaterialPalette::kColour[n - 1]) palette_->button(n)->setChecked(true);
    }
    redrawSelectColourGlyph();

    // A first pass with the default folder fills the list even when there is no texture.
    pressCategory(defaultFolder);
    applyFolder();
    if (!texture.isEmpty()) {
        // Paths stored on Windows separate their folders with backslashes.
        const QFileInfo file(QString(texture).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const QString parent = file.absolutePath();
        // Example: "A/Textures/Category02/Stone/granite.jpg" has parent ".../Stone" and
        // grandparent "A/Textures/Category02/", which ends with categoryPath(2), so "Category02"
        // is pressed and the group "Stone" is looked for.
        const QString grandparent = QFileInfo(parent).absolutePath() + QLatin1Char('/');
        QString category;
        for (int n = 1; n <= MaterialCatalogue::kCategories; ++n) {
            if (grandparent.toLower().endsWith(MaterialCatalogue::categoryPath(n).toLower())) {
                category = QStringLiteral("Category%1").arg(n, 2, 10, QLatin1Char('0'));
            }
        }
        pressCategory(category.isEmpty() ? defaultFolder : category);
        applyFolder();
        // A texture under the application-data folder selects the last row, where applyFolder put
        // the user's group.
        if (grandparent.startsWith(catalogue_->userDataFolder())) {
            selectCategory(static_cast<int>(subFolders_.size()));
        } else {
            const QString group = QFileInfo(parent).fileName();
            // Otherwise the group is found by its folder name without case; with no match the row
            // that applyFolder chose stays.
            for (int i = 0; i < subFolders_.size(); ++i) {
                if (subFolders_.at(i).compare(group, Qt::CaseInsensitive) == 0) {
                    selectCategory(i + 1);
                    break;
                }
            }
        }
        // The file is looked up by name within the group now shown.
        browser_->selectFile(file.fileName());
    }
    updateApplyButton();
}

// ---- Choosing ------------------------------------------------------------------------------------

void MaterialGalleryDialog::updateApplyButton() {
    // The colour page always allows Apply; the texture page only once a thumbnail is selected.
    apply_->setEnabled(pages_->currentWidget() == pageColors_ || !browser_->selectedItems().isEmpty());
}

void MaterialGalleryDialog::redrawSelectColourGlyph() { selectColour_->setIcon(colourGlyph(lastColor_)); }

void MaterialGalleryDialog::paletteClicked(int n) {
    // The guard skips id 0, the hidden empty-colour button; choosing a palette colour drops any
    // texture.
    if (n < 1 || n > MaterialPalette::kColours) return;
    lastColor_ = QColor::fromRgb(MaterialPalette::kColour[n - 1]);
    lastTexture_.clear();
    redrawSelectColourGlyph();
}

void MaterialGalleryDialog::selectOtherColour() {
    QColorDialog dialog(lastColor_, this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    // A custom colour checks the hidden button so that no palette colour stays checked.
    emptyColour_->setChecked(true);
    lastColor_ = dialog.selectedColor();
    redrawSelectColourGlyph();
}

void MaterialGalleryDialog::apply() {
    if (pages_->currentWidget() == pageColors_) {
        // On the colour page the result is a colour with no texture.
        lastTexture_.clear();
        accept();
        return;
    }
    const QString file = browser_->selectedFile();
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;  // the picture has gone: stay open
    // A texture comes with white as its colour, mirroring from Mirrored.txt and scale −1; a
    // readable parameters file beside the picture then overrides mirror and scale.
    lastColor_ = Qt::white;
    lastTexture_ = file;
    lastMirror_ = listedAsMirrored(QFileInfo(file).absolutePath(), QFileInfo(file).fileName());
    lastScale_ = -1;
    const QString paramsFile = TextureParams::fileFor(file);
    if (QFileInfo(paramsFile).isFile()) {
        if (const std::optional<TextureParams> params = TextureParams::read(paramsFile)) {
            lastMirror_ = params->mirror;
            lastScale_ = params->scale;
        }
    }
    accept();
}

void MaterialGalleryDialog::importTextures() {
    TextureImportWizard wizard(catalogue_, this);
    wizard.setDefaultCategory(pressedCategory());
    if (wizard.exec() != QDialog::Accepted) return;
    // The folder is read again so imported files show up, then the last row is selected, which is
    // the user's group when its folder exists.
    applyFolder();
    selectCategory(static_cast<int>(subFolders_.size()));
}
