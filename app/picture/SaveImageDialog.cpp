// The picture export dialog.
//
// Sections: creation and destruction; showing; quality and preview; saving; settings.
#include "picture/SaveImageDialog.h"
#include "core/UserGuide.h"
#include "widgets/GuideHelp.h"

#include "core/AppSettings.h"
#include "core/EngineBinding.h"
#include "widgets/DialogGeometry.h"
#include "widgets/ScenePanel.h"
#include "widgets/Shell.h"
#include "platform/Xcb.h"
#include "picture/ImageSizeDialog.h"
#include "picture/PictureFile.h"
#include "picture/SceneShot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {
// The dialog keeps this fixed size; the preview panel takes whatever height the parameter row and
// the button row leave.
constexpr QSize kDialogSize(711, 542);
constexpr int kQualityRowHeight = 20;
// The custom-size entry is appended after the three kQualities entries, so its index is their
// count; selectedSize, onQualityActivated and the stored settings all depend on this.
constexpr int kUserSizeIndex = 3;
// createScene polls the new scene at this interval until it is ready, at most kSceneTimeoutMs,
// which is 200 polls, blocking the GUI thread meanwhile.
constexpr int kScenePollMs = 50;
constexpr int kSceneTimeoutMs = 10000;

struct Quality {
    const char* text;
    QSize size;
};
// The captions are translated only when shown, through tr(quality.text). The order fixes the combo
// indices 0 to 2 that selectedSize returns sizes for and that the settings store.
const std::array<Quality, 3> kQualities{{
    {QT_TRANSLATE_NOOP("SaveImageDialog", "Максимальное разрешение"), {3840, 2160}},
    {QT_TRANSLATE_NOOP("SaveImageDialog", "Среднее разрешение"), {2560, 1440}},
    {QT_TRANSLATE_NOOP("SaveImageDialog", "Обычное разрешение"), {1920, 1080}},
}};

// For example "Обычное разрешение (1920 x 1080)".
QString sizeCaption(const QString& text, QSize size) {
    return QStringLiteral("%1 (%2 x %3)").arg(text).arg(size.width()).arg(size.height());
}

// Indexed by Format - 1: Jpg 1 gives "jpg", Png 2 gives "png", Bmp 3 gives "bmp", the same order
// as the filters in chooseFile.
const std::array<QString, 3> kSuffixes{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("bmp")};
}  // namespace

// ---- Creation and destruction ------------------------------------------------------------------

SaveImageDialog::SaveImageDialog(const EngineBinding& engine, QWidget* parent) : QDialog(parent), engine_(engine) {
    setObjectName(QStringLiteral("FormSaveAsImage"));
    GuideHelp::addShortcut(this, UserGuide::kDialogs, QStringLiteral("save-image"));
    DialogGeometry::remember(*this);
    setWindowTitle(tr("Сохранить как изображение"));
    setFixedSize(kDialogSize);

    panelPreview_ = new QWidget(this);
    panelPreview_->setObjectName(QStringLiteral("PanelPreview"));
    panelPreview_->setAutoFillBackground(true);
    QPalette silver = panelPreview_->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panelPreview_->setPalette(silver);
    // The scene panel is a child of the silver preview panel; placePreview sizes it to the
    // output's proportions, so silver shows around it.
    panelScene_ = new ScenePanel(tr("Сохранить как изображение"), panelPreview_);
    panelScene_->setObjectName(QStringLiteral("PanelScene"));

    comboBoxQuality_ = new QComboBox(this);
    comboBoxQuality_->setObjectName(QStringLiteral("ComboBoxQuality"));
    // Sets a minimum height for the rows of the drop-down list.
    comboBoxQuality_->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: %1px; }").arg(kQualityRowHeight));
    checkBoxShowDoors_ = new QCheckBox(tr("Показывать двери"), this);
    checkBoxShowDoors_->setObjectName(QStringLiteral("CheckBoxShowDoors"));
    checkBoxShowUnits_ = new QCheckBox(tr("Показывать размеры"), this);
    checkBoxShowUnits_->setObjectName(QStringLiteral("CheckBoxShowUnits"));
    checkBoxWhiteBackground_ = new QCheckBox(tr("Белый фон"), this);
    checkBoxWhiteBackground_->setObjectName(QStringLiteral("CheckBoxWhiteBackground"));
    // Both boxes start grey; run turns off the third state and sets a real value before the dialog
    // shows.
    for (QCheckBox* box : {checkBoxShowDoors_, checkBoxShowUnits_}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    // A click turns a grey box into a plain one: the third state is only the starting look.
    connect(checkBoxShowDoors_, &QCheckBox::clicked, this, [this](bool checked) {
        checkBoxShowDoors_->setTristate(false);
        // A click is applied to the scene at once, so the preview shows the change before saving.
        engine_->scene_show_doors(scene_, checked ? 1 : 0);
    });
    connect(checkBoxShowUnits_, &QCheckBox::clicked, this, [this](bool checked) {
        checkBoxShowUnits_->setTristate(false);
        engine_->scene_set_dim_visible(scene_, checked ? 1 : 0);
    });

    auto* panelParams = new QWidget(this);
    panelParams->setObjectName(QStringLiteral("PanelParams"));
    auto* params = new QHBoxLayout(panelParams);
    params->addWidget(comboBoxQuality_, 1);
    params->addWidget(checkBoxShowDoors_);
    params->addWidget(checkBoxShowUnits_);
    params->addWidget(checkBoxWhiteBackground_);

    buttonSave_ = new QPushButton(tr("Сохранить"), this);
    buttonSave_->setObjectName(QStringLiteral("ButtonSave"));
    buttonSave_->setDefault(true);
    QFont bold = buttonSave_->font();
    bold.setBold(true);
    buttonSave_->setFont(bold);
    auto* buttonCancel = new QPushButton(tr("Отмена"), this);
    buttonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);

    popupMenuFormats_ = new QMenu(this);
    popupMenuFormats_->setObjectName(QStringLiteral("PopupMenuFormats"));
    const std::array<QString, 3> formatTexts{tr("Сохранить в формате JPG"), tr("Сохранить в формате PNG"),
                                             tr("Сохранить в формате BMP")};
    // Each menu item is tagged with its Format value; formatTexts is indexed by format - 1, which
    // relies on Jpg being 1 and Bmp being 3.
    for (int format = Jpg; format <= Bmp; ++format) {
        QAction* item = popupMenuFormats_->addAction(formatTexts[static_cast<std::size_t>(format - 1)]);
        item->setData(format);
        connect(item, &QAction::triggered, this, [this, format] { onSaveFormat(format); });
    }
    // The Save button only opens the format menu below itself; the saving starts from the item
    // that is chosen.
    connect(buttonSave_, &QPushButton::clicked, this, [this] {
        popupMenuFormats_->popup(buttonSave_->mapToGlobal(buttonSave_->rect().bottomLeft()));
    });

    auto* panelBottom = new QWidget(this);
    panelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->addStretch(1);
    bottom->addWidget(buttonSave_);
    bottom->addWidget(buttonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panelPreview_, 1);
    layout->addWidget(panelParams);
    layout->addWidget(panelBottom);

    // Only the user's choice counts: rebuilding the list must not open the size dialog again.
    connect(comboBoxQuality_, &QComboBox::activated, this, &SaveImageDialog::onQualityActivated);

    connect(panelScene_, &ScenePanel::resized, this, [this](tess_scene scene) {
        Xcb::sync();
        engine_->scene_resize(scene);
    });
    // The scene is created before anything else. readSettings builds the list and selects the
    // stored entry, and placePreview needs that entry's size, so it comes last.
    createScene();
    buildQualityList();
    readSettings();
    placePreview();
}

SaveImageDialog::~SaveImageDialog() {
    // The dialog is Accepted only after a successful save, because onSaveFormat calls accept()
    // then; closing or cancelling leaves the stored settings as they were.
    if (result() == QDialog::Accepted) writeSettings();
    if (scene_ == kNoScene) return;
    // The scene's window lives inside our panel: let it close before the panel goes.
    panelScene_->setScene(kNoScene);
    engine_->scene_destroy(scene_);
}

void SaveImageDialog::createScene() {
    // The window is recorded so that ensureScene can tell when Qt has replaced the panel's native
    // window.
    const unsigned long parent = panelScene_->nativeWindow();
    sceneParent_ = parent;
    Xcb::sync();
    const tess_scene scene = engine_->workspace_create_scene(parent);
    // On a zero handle or a timeout, scene_ keeps its previous value, so failed() and ensureScene
    // report the failure.
    if (scene == 0) return;
    const QDeadlineTimer deadline(kSceneTimeoutMs);
    while (!engine_->scene_is_initialized(scene)) {
        if (deadline.hasExpired()) {
            engine_->scene_destroy(scene);
            return;
        }
        QThread::msleep(kScenePollMs);
    }
    scene_ = scene;
    // Output stays off until run turns it on for the time the dialog is shown.
    engine_->scene_output_enable(scene_, 0);
    engine_->scene_editor_enable(scene_, 0);  // to look at, not to edit
    panelScene_->setScene(scene_);
}

// Qt destroys a dialog's native windows when the dialog ends, and the scene's window with them: the
// scene is started again in the panel's new window.
bool SaveImageDialog::ensureScene() {
    // The existing scene is reused only while the panel still has the window it was started in.
    if (scene_ != kNoScene && panelScene_->nativeWindow() == sceneParent_) return true;
    if (scene_ != kNoScene) {
        panelScene_->setScene(kNoScene);
        engine_->scene_destroy(scene_);
        scene_ = kNoScene;
    }
    createScene();
    return scene_ != kNoScene;
}

// ---- Showing -------------------------------------------------------------------------------------

int SaveImageDialog::run(const EngineHandles& handles, bool doorsPageShown, const QString& projectName) {
    if (!ensureScene()) {
        showFailure();
        return QDialog::Rejected;
    }
    projectName_ = projectName;
    const tess_scene base = handles.scene(PageIndex::Base);
    const tess_scene active = handles.activeScene;
    engine_->scene_set_project(scene_, handles.project);
    // While the dialog is shown, the main view's active scene stops drawing and only this scene
    // draws; both are switched back after exec().
    if (active != kNoScene) engine_->scene_output_enable(active, 0);
    engine_->scene_output_enable(scene_, 1);
    // The view mode and dimension visibility come from the base page's scene, and the measurement
    // unit from the active scene when there is one.
    engine_->scene_set_viewmode(scene_, engine_->scene_get_viewmode(base));
    engine_->scene_set_dim_visible(scene_, engine_->scene_get_dim_visible(base));
    if (active != kNoScene) engine_->scene_set_measure_unit(scene_, engine_->scene_get_measure_unit(active));
    // The scene outlives a single run, so its camera is reset and a view moved in an earlier run
    // does not carry over.
    engine_->scene_set_cameramode(scene_, 0);
    engine_->scene_camera_reset(scene_);

    // Turning off the third state here means the box shows exactly what is sent to the scene just
    // after.
    checkBoxShowDoors_->setTristate(false);
    checkBoxShowDoors_->setChecked(doorsPageShown);
    engine_->scene_show_doors(scene_, doorsPageShown ? 1 : 0);
    const bool units = engine_->scene_get_dim_visible(base) != 0;
    checkBoxShowUnits_->setTristate(false);
    checkBoxShowUnits_->setChecked(units);
    engine_->scene_set_dim_visible(scene_, units ? 1 : 0);

    const int answer = exec();

    // Undoes the output switch made before exec(), whatever the answer was.
    engine_->scene_output_enable(scene_, 0);
    if (active != kNoScene) engine_->scene_output_enable(active, 1);
    return answer;
}

void SaveImageDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placePreview();
}

// ---- Quality and preview -------------------------------------------------------------------------

void SaveImageDialog::buildQualityList() {
    // clear() drops the selection, so the index is taken first and put back after refilling. On
    // the first call it is -1 and nothing is selected until readSettings chooses an entry.
    const int selected = comboBoxQuality_->currentIndex();
    comboBoxQuality_->clear();
    for (const Quality& quality : kQualities) comboBoxQuality_->addItem(sizeCaption(tr(quality.text), quality.size));
    const QString other = tr("Другое разрешение");
    // The custom entry shows its size only while it is in use, for example "Другое разрешение
    // (3000 x 2000)".
    comboBoxQuality_->addItem(useUserSize_ ? sizeCaption(other, userSize_) : other);
    comboBoxQuality_->setCurrentIndex(selected);
}

// Index 3 gives the user's size and indices 0 and 1 give their table sizes. Anything else,
// including 2 and -1 when nothing is selected, gives 1920 x 1080.
QSize SaveImageDialog::selectedSize() const {
    const int index = comboBoxQuality_->currentIndex();
    if (index == kUserSizeIndex) return userSize_;
    if (index == 0 || index == 1) return kQualities[static_cast<std::size_t>(index)].size;
    return kQualities[2].size;
}

// Choosing the custom entry opens the size dialog preset with the last user size. Accepting it
// stores that size and rebuilds the list so the caption shows the size. Choosing a table entry
// clears useUserSize_ but keeps userSize_ for the next time.
void SaveImageDialog::onQualityActivated(int index) {
    if (index == kUserSizeIndex) {
        ImageSizeDialog sizeDialog(userSize_, this);
        if (sizeDialog.exec() == QDialog::Accepted) {
            useUserSize_ = true;
            userSize_ = sizeDialog.imageSize();
            buildQualityList();
            comboBoxQuality_->setCurrentIndex(kUserSizeIndex);
        }
    } else {
        useUserSize_ = false;
        buildQualityList();
    }
    // The preview is placed again for the proportions of the size now selected.
    placePreview();
}

void SaveImageDialog::placePreview() {
    const QRect preview = previewRect(selectedSize(), panelPreview_->size());
    // An empty rectangle, from a zero-sized panel, leaves the scene panel where it was.
    if (!preview.isEmpty()) panelScene_->setGeometry(preview);
}

// Example: output 1920 x 1080 in a 700 x 450 panel gives d 0.3646 and e 0.4167. Since d < e the
// width is the limit, so the preview is 700 x lround(393.75) = 394, placed at (0, 28).
QRect SaveImageDialog::previewRect(QSize output, QSize panel) {
    if (output.isEmpty() || panel.isEmpty()) return {};
    const double d = static_cast<double>(panel.width()) / output.width();
    const double e = static_cast<double>(panel.height()) / output.height();
    // d >= e means the height is the tighter limit, so the preview fills the panel's height and
    // its width follows the output's proportions.
    const QSize preview = d >= e ? QSize(static_cast<int>(std::lround(output.width() * e)), panel.height())
                                 : QSize(panel.width(), static_cast<int>(std::lround(d * output.height())));
    return {QPoint((panel.width() - preview.width()) / 2, (panel.height() - preview.height()) / 2), preview};
}

// ---- Saving --------------------------------------------------------------------------------------

void SaveImageDialog::onSaveFormat(int format) {
    // The file name is preset from the project's name without its extension, or "Новый проект" for
    // an unsaved project.
    const QString preset = projectName_.isEmpty() ? tr("Новый проект") : Shell::fileNameWithoutExtension(projectName_);
    const QString file = chooseFile(format, preset);
    if (file.isEmpty()) return;
    // The wait cursor covers both rendering and writing, and it is restored before the dialog
    // closes or the failure message shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = saveToFile(file);
    QApplication::restoreOverrideCursor();
    if (saved) {
        accept();
    } else {
        showFailure();
    }
}

void SaveImageDialog::showFailure() {
    Shell::showMessageBox(tr("Не удалось сохранить как изображение, возможно, требуется изменить параметры."),
                          Shell::MessageKind::Information);
}

// The filter and the default suffix follow the chosen format, and switching filters switches the
// suffix. A name typed without an extension therefore gets the filter's suffix, and PictureFile
// picks the format from the final extension, writing PNG for any other extension.
QString SaveImageDialog::chooseFile(int format, const QString& presetName) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialogAsImage"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters{tr("Файлы JPG (*.jpg *.jpeg)"), tr("Файлы PNG (*.png)"), tr("Файлы BMP (*.bmp)")};
    dialog.setNameFilters(filters);
    const auto index = static_cast<std::size_t>(format - 1);
    dialog.selectNameFilter(filters.at(static_cast<qsizetype>(index)));
    dialog.setDefaultSuffix(kSuffixes[index]);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
        const qsizetype chosen = filters.indexOf(filter);
        if (chosen >= 0) dialog.setDefaultSuffix(kSuffixes[static_cast<std::size_t>(chosen)]);
    });
    // With a saved project the dialog opens in the project's folder.
    if (!projectName_.isEmpty()) dialog.setDirectory(QFileInfo(projectName_).absolutePath());
    dialog.selectFile(presetName);
    // Emitted before exec() so that an observer can reach the modal dialog while it runs.
    emit fileDialogOpened(&dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    // Cancelling gives an empty string, which onSaveFormat takes as "nothing to save".
    return dialog.selectedFiles().value(0);
}

bool SaveImageDialog::saveToFile(const QString& file) {
    if (scene_ == kNoScene) return false;
    // The scene is the dialog's own: the choice only changes its pictures, not the preview.
    engine_->scene_set_shot_white_background(scene_, checkBoxWhiteBackground_->isChecked() ? 1 : 0);
    return PictureFile::shoot(engine_, scene_, selectedSize(), file, this);
}

// ---- Settings ------------------------------------------------------------------------------------

void SaveImageDialog::readSettings() {
    const ImageExportSettings stored = ImageExportSettings::read(AppSettings(), kUserSizeIndex);
    useUserSize_ = stored.useUserSize;
    userSize_ = stored.userSize;
    buildQualityList();
    comboBoxQuality_->setCurrentIndex(stored.qualityIndex);
    checkBoxWhiteBackground_->setChecked(stored.whiteBackground);
    // A stored index that the list does not have leaves nothing selected, and the first entry is
    // taken then.
    if (comboBoxQuality_->currentIndex() < 0) comboBoxQuality_->setCurrentIndex(0);
}

void SaveImageDialog::writeSettings() {
    ImageExportSettings chosen;
    chosen.useUserSize = useUserSize_;
    chosen.userSize = userSize_;
    // The combo index is stored as it stands, so the order of kQualities and the custom entry's
    // position are part of the saved settings.
    chosen.qualityIndex = comboBoxQuality_->currentIndex();
    chosen.whiteBackground = checkBoxWhiteBackground_->isChecked();
    AppSettings settings;
    chosen.write(settings);
}
