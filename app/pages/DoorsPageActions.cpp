// The doors page.
//
// Sections: controls; engine to controls; doors and their material; the texture catalogue.
#include "pages/DoorsPageActions.h"

#include "core/DoorSizes.h"
#include "pages/DoorPanelsBox.h"
#include "pages/DoorSystemBox.h"
#include "pages/DoorTextureCatalogue.h"
#include "widgets/DragTooltip.h"
#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "core/EngineColor.h"
#include "widgets/ListDragFilter.h"
#include "pages/MaterialSwatch.h"
#include "widgets/ScaleTrackBar.h"
#include "widgets/Shell.h"
#include "catalogue/MaterialCatalogue.h"
#include "catalogue/MaterialGalleryDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// Both session signals refresh every control of the page, the panels and system boxes included.
DoorsPageActions::DoorsPageActions(DesignSession& session, QWidget& panel)
    : QObject(&panel), session_(session), materials_(MaterialCatalogue::standard()) {
    createControls(&panel);
    for (auto signal : {&DesignSession::selectionChanged, &DesignSession::designChanged}) {
        connect(&session_, signal, this, &DoorsPageActions::engineToComponents);
    }
}

// The path is under the application's folder; nothing here checks that it exists.
QString DoorsPageActions::defaultCatalogueFolder() {
    return QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Textures/Category01/1. Дерево"));
}

// ---- Controls ------------------------------------------------------------------------------------

void DoorsPageActions::createControls(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 6, 6, 6);
    countDoors_ = new QComboBox(panel);
    countDoors_->setObjectName(QStringLiteral("ComboBoxCountDoors"));
    countDoors_->setAccessibleName(QCoreApplication::translate("DoorsPageActions", "Количество дверей"));
    countDoors_->view()->setAccessibleName(QCoreApplication::translate("DoorsPageActions", "Количество дверей"));
    // Item i stands for i + 1 doors, except item 0, which means no doors; one door has no item.
    countDoors_->addItems({QCoreApplication::translate("DoorsPageActions", "Нет дверей"), QCoreApplication::translate("DoorsPageActions", "2 двери"), QCoreApplication::translate("DoorsPageActions", "3 двери"),
                           QCoreApplication::translate("DoorsPageActions", "4 двери"), QCoreApplication::translate("DoorsPageActions", "5 дверей")});
    layout->addWidget(countDoors_);
    doorSizes_ = new QLabel(panel);
    doorSizes_->setObjectName(QStringLiteral("LabelDoorSizes"));
    doorSizes_->setWordWrap(true);
    layout->addWidget(doorSizes_);
    // Only the user's choice lays out doors: a refresh after undo must not re-create them.
    connect(countDoors_, &QComboBox::activated, this, [this] {
        countDoors_->clearFocus();
        changeDoorsCount();
    });

    doorMaterial_ = new QGroupBox(QCoreApplication::translate("DoorsPageActions", "Материал выделенной двери"), panel);
    doorMaterial_->setObjectName(QStringLiteral("GroupBoxDoorTexture"));
    auto* grid = new QGridLayout(doorMaterial_);
    swatch_ = new MaterialSwatch(doorMaterial_);
    swatch_->setObjectName(QStringLiteral("TextureViewerDoor"));
    swatch_->setToolTip(QCoreApplication::translate("DoorsPageActions", "Выбрать заливку"));
    swatch_->setAccessibleName(QCoreApplication::translate("DoorsPageActions", "Материал выделенной двери"));
    button_ = new QPushButton(QStringLiteral("…"), doorMaterial_);
    button_->setObjectName(QStringLiteral("ButtonTextureDoor"));
    button_->setToolTip(QCoreApplication::translate("DoorsPageActions", "Выбрать заливку"));
    button_->setAccessibleName(QCoreApplication::translate("DoorsPageActions", "Выбрать заливку"));
    scale_ = new ScaleTrackBar(doorMaterial_);
    scale_->setObjectName(QStringLiteral("TrackBarTextureDoor"));
    scale_->setAccessibleName(QCoreApplication::translate("DoorsPageActions", "Масштаб"));
    stretch_ = new QCheckBox(QCoreApplication::translate("DoorsPageActions", "Растянуть текстуру"), doorMaterial_);
    stretch_->setObjectName(QStringLiteral("CheckBoxTextureDoorStretch"));
    // The box starts checked and disabled. engineToComponents enables it only for a door with a
    // texture.
    stretch_->setChecked(true);
    stretch_->setEnabled(false);
    grid->addWidget(swatch_, 0, 0, 2, 1);
    grid->addWidget(button_, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(new QLabel(QCoreApplication::translate("DoorsPageActions", "Масштаб:"), doorMaterial_), 2, 0);
    grid->addWidget(scale_, 2, 1);
    grid->addWidget(stretch_, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(doorMaterial_);
    // The panels and system boxes share the page's session and are refreshed from
    // engineToComponents below.
    panels_ = new DoorPanelsBox(session_, panel);
    layout->addWidget(panels_);
    system_ = new DoorSystemBox(session_, panel);
    layout->addWidget(system_);
    connect(swatch_, &MaterialSwatch::clicked, this, &DoorsPageActions::selectDoorTexture);
    connect(button_, &QPushButton::clicked, this, &DoorsPageActions::selectDoorTexture);
    connect(scale_, &QSlider::valueChanged, this, &DoorsPageActions::changeDoorTextureScale);
    connect(stretch_, &QCheckBox::toggled, this, &DoorsPageActions::changeDoorTextureStretch);

    auto* gallery = new QGroupBox(panel);
    gallery->setObjectName(QStringLiteral("GroupBoxDoorGalleryTextures"));
    auto* galleryLayout = new QVBoxLayout(gallery);
    catalogueLabel_ = new QLabel(QCoreApplication::translate("DoorsPageActions", "Каталог текстур:"), gallery);
    catalogue_ = new DoorTextureCatalogue(gallery);
    catalogue_->setEnabled(false);
    catalogueLabel_->setBuddy(catalogue_);
    galleryLayout->addWidget(catalogueLabel_);
    galleryLayout->addWidget(catalogue_, 1);
    layout->addWidget(gallery, 1);
    // A press on the catalogue's viewport passes its position to startDragDropTexture.
    new ListDragFilter(catalogue_->viewport(), QCoreApplication::translate("DoorsPageActions", "Перетащите текстуру на дверь."), true,
                       [this](QPoint pressedAt) { startDragDropTexture(pressedAt); });
}

// ---- Engine to controls --------------------------------------------------------------------------

void DoorsPageActions::engineToComponents() {
    // Before createControls has run, there are no controls to set.
    if (!catalogue_) return;
    // While this is set, selectDoorTexture and the scale and stretch handlers ignore the signals
    // that setting the controls raises.
    QScopedValueRollback updating(updatingComponents_, true);
    panels_->engineToComponents();
    system_->engineToComponents();
    const EngineBinding& engine = session_.engine();
    EngineHandles& handles = session_.handles();

    const int doors = engine->wardrobe_get_entities_count(handles.project, TESS_KIND_DOOR);
    catalogue_->setEnabled(doors > 0);
    // A loaded design may have a count the list does not offer (1, or more than 5): show the nearest.
    shownDoorsIndex_ = doors > 0 ? std::clamp(doors - 1, 1, kMaxDoors - 1) : 0;
    // E.g. no doors gives item 0 and one door gives item 1 ("2 doors"); larger counts are capped
    // at kMaxDoors − 1. changeDoorsCount compares the user's choice with shownDoorsIndex_.
    countDoors_->setCurrentIndex(shownDoorsIndex_);
    doorSizes_->setText(DoorSizes::ofProject(engine, handles.project).text());
    doorSizes_->setVisible(doors > 0);
    catalogueLabel_->setEnabled(catalogue_->isEnabled());

    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
    // These values are used only as a door's material. Any other selected kind leaves the material
    // controls disabled.
    const bool door = engine->wardrobe_get_selection_params(handles.project, &x, &y, &width, &height, &kind, &texture,
                                                            &colour) != 0 &&
                      kind == TESS_KIND_DOOR;
    // An invalid texture is treated as none, so the door shows as a plain colour.
    if (door && !engine->texture_is_valid(texture)) texture = 0;
    if (door) {
        doorMaterial_->setEnabled(true);
        swatch_->setEnabled(true);
        button_->setEnabled(true);
        swatch_->setMaterial(EngineColor::toColor(colour), engine.texturePath(texture));
        // The scale and stretch handlers act on this texture, and 0 makes them do nothing.
        handles.doorTexture = texture;
        if (texture == 0) {
            scale_->setEnabled(false);
            stretch_->setEnabled(false);
        } else {
            double scaleX = 0, scaleY = 0;
            engine->texture_get_scale(texture, &scaleX, &scaleY);
            scale_->setEnabled(true);
            // The slider holds the scale times 10000, so 0.25 is stored as 2500. A slider that is
            // being dragged is left alone so the refresh does not move it under the user.
            if (!scale_->isSliderDown()) scale_->setValue(static_cast<int>(std::lround(scaleX * 10000.0)));
            stretch_->setEnabled(true);
            // Different X and Y scales show as stretched.
            stretch_->setChecked(scaleX != scaleY);
        }
    } else {
        swatch_->setEnabled(false);
        button_->setEnabled(false);
        scale_->setEnabled(false);
        stretch_->setEnabled(false);
    }

    QPalette palette = catalogue_->palette();
    // Text turns gray while the catalogue is disabled, and the line below drops any selection left
    // from when it had doors.
    palette.setColor(QPalette::Text, catalogue_->isEnabled() ? QColor(Qt::black) : QColor(Qt::gray));
    catalogue_->setPalette(palette);
    if (!catalogue_->isEnabled()) catalogue_->clearSelection();
    swatch_->update();
}

// ---- Doors and their material --------------------------------------------------------------------

void DoorsPageActions::changeDoorsCount() {
    const EngineBinding& engine = session_.engine();
    const tess_project project = session_.project();
    const int index = countDoors_->currentIndex();
    // Choosing the item already shown changes nothing, so a design with a count the list lacks is
    // not laid out again.
    if (index == shownDoorsIndex_) return;
    if (index <= 0) {
        engine->wardrobe_remove_doors(project);
    } else {
        // E.g. item 2 asks for 3 doors; doorSplit turns that count into the two values
        // wardrobe_create_doors takes.
        const auto [trackA, trackB] = doorSplit(index + 1);
        engine->wardrobe_create_doors(project, trackA, trackB);
    }
    engineToComponents();
}

// Returns 0 while stretched; otherwise it returns the slider's scale, so 2500 gives 0.25.
double DoorsPageActions::stretchOrScale() const { return stretch_->isChecked() ? 0.0 : scale_->value() / 10000.0; }

// The swatch gets the new catalogue only once it exists.
void DoorsPageActions::setMaterialCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue) {
    materials_ = std::move(catalogue);
    if (swatch_) swatch_->setCatalogue(materials_);
}

void DoorsPageActions::selectDoorTexture() {
    if (updatingComponents_) return;
    // The dialog starts from what the swatch and slider show now.
    const Material current{swatch_->color(), swatch_->texturePath(), swatch_->mirror(), scale_->value()};
    const std::optional<Material> chosen = MaterialGalleryDialog::choose(swatch_->window(), materials_, current);
    if (!chosen) return;
    {
        // The swatch and slider are set under the guard, so the slider's valueChanged does not
        // reach changeDoorTextureScale with the old texture.
        QScopedValueRollback updating(updatingComponents_, true);
        swatch_->setMaterial(chosen->color, chosen->texturePath, chosen->mirror);
        // A scale of -1 leaves the slider as it was.
        if (chosen->scale != -1) scale_->setValue(chosen->scale);
    }
    const EngineBinding& engine = session_.engine();
    EngineHandles& handles = session_.handles();
    // A material with a texture path is loaded as a texture at the slider's scale; a material
    // without one is applied as the door's colour.
    if (!swatch_->texturePath().isEmpty()) {
        const QString path = swatch_->texturePath();
        const tess_texture texture = engine->project_load_texture(handles.project, EngineBinding::utf16(path),
                                                                  static_cast<int>(path.size()), scale_->value() / 10000.0);
        // A failed load returns 0, and nothing is applied to the door.
        if (texture == 0) {
            Shell::showMessageBox(
                QCoreApplication::translate("DoorsPageActions", "Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден."),
                Shell::MessageKind::Information);
            engineToComponents();  // the swatch shows the material the door still has
            return;
        }
        // This is recorded so the scale and stretch handlers act on the new texture.
        handles.doorTexture = texture;
        engine->wardrobe_set_selected_door_texture(handles.project, texture, stretchOrScale());
    } else {
        engine->wardrobe_set_selected_door_color(handles.project, EngineColor::fromColor(swatch_->color()));
    }
    engineToComponents();
}

void DoorsPageActions::changeDoorTextureScale() {
    EngineHandles& handles = session_.handles();
    if (updatingComponents_ || handles.doorTexture == 0) return;
    {
        QScopedValueRollback updating(updatingComponents_, true);
        // Moving the slider ends stretching. The guard keeps the box's toggled signal from
        // reaching changeDoorTextureStretch.
        stretch_->setChecked(false);
    }
    // The engine call runs through applyInRun, together with the run start taken from the slider.
    session_.applyInRun(scale_->takeRunStart(), [&] {
        session_.engine()->wardrobe_set_selected_door_texture(handles.project, handles.doorTexture,
                                                              scale_->value() / 10000.0);
    });
}

void DoorsPageActions::changeDoorTextureStretch() {
    const EngineHandles& handles = session_.handles();
    if (updatingComponents_ || handles.doorTexture == 0) return;
    // This writes the stretch or the slider's scale, then refreshes, which reads the scales back
    // to set the box.
    session_.engine()->wardrobe_set_selected_door_texture(handles.project, handles.doorTexture, stretchOrScale());
    engineToComponents();
}

// ---- The texture catalogue -----------------------------------------------------------------------

void DoorsPageActions::fillDragDropTextures(const QString& folder) {
    // Nothing happens before the catalogue exists.
    if (catalogue_) catalogue_->fill(folder);
}

bool DoorsPageActions::startDragDropTexture(QPoint point) {
    const EngineHandles& handles = session_.handles();
    // Without an active scene, no drag starts and false is returned.
    if (handles.activeScene == kNoScene) return false;
    const QListWidgetItem* item = catalogue_->itemAt(point);
    if (!item) return false;
    const int row = catalogue_->row(item);
    const QString path = catalogue_->pathOf(row);
    const EngineBinding& engine = session_.engine();
    // Scale 0.0 is passed, the same value stretchOrScale gives for a stretched texture.
    const tess_texture texture =
        engine->project_load_texture(handles.project, EngineBinding::utf16(path), static_cast<int>(path.size()), 0.0);
    // A file that does not load as a texture starts no drag.
    if (texture == 0) return false;
    // The pointer is released and the thumbnail is shown before the engine's drag starts.
    DragTooltip::releasePointer();
    DragTooltip::show(engine, catalogue_->thumbnailOf(row));
    engine->scene_start_dragdrop_texture(handles.activeScene, texture, 0.0);
    return true;
}

