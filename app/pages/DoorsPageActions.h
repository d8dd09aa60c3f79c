// The doors page: the number of sliding doors, the material of the selected door and the catalogue
// of door textures the user drags onto a door in the scene.
#pragma once

#include "tessarine.h"

#include <QObject>
#include <QString>

#include <memory>

class DesignSession;
class DoorPanelsBox;
class DoorSystemBox;
class DoorTextureCatalogue;
class MaterialCatalogue;
class MaterialSwatch;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class ScaleTrackBar;

class DoorsPageActions final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxDoors = 5;

    // panel: the page's property panel, which the page's controls fill.
    DoorsPageActions(DesignSession& session, QWidget& panel);

    // The catalogue's folder beside the executable.
    static QString defaultCatalogueFolder();

    void engineToComponents();
    // Removes the doors or lays out the number chosen in the combo box, split into two tracks;
    // the count already shown changes nothing.
    void changeDoorsCount();
    // The material catalogue the gallery and the swatch show (the application's own by default).
    void setMaterialCatalogue(std::shared_ptr<const MaterialCatalogue> catalogue);
    void selectDoorTexture();
    void changeDoorTextureScale();
    void changeDoorTextureStretch();
    // Fills the catalogue with the pictures of folder.
    void fillDragDropTextures(const QString& folder = defaultCatalogueFolder());
    // Starts dragging the catalogue's texture at point (viewport coordinates) into the active
    // scene; false when there is no active scene, no texture there or it cannot be loaded.
    bool startDragDropTexture(QPoint point);

    // The split of n doors over the two tracks: n div 2 and the rest.
    static std::pair<int, int> doorSplit(int doors) { return {doors / 2, doors - doors / 2}; }

private:
    void createControls(QWidget* panel);
    double stretchOrScale() const;

    DesignSession& session_;
    bool updatingComponents_ = false;
    int shownDoorsIndex_ = 0;  // the combo box's item for the doors the design has
    QComboBox* countDoors_ = nullptr;
    QLabel* doorSizes_ = nullptr;  // each door's width and the overlap
    QGroupBox* doorMaterial_ = nullptr;
    DoorPanelsBox* panels_ = nullptr;
    DoorSystemBox* system_ = nullptr;
    MaterialSwatch* swatch_ = nullptr;
    std::shared_ptr<const MaterialCatalogue> materials_;
    QPushButton* button_ = nullptr;
    ScaleTrackBar* scale_ = nullptr;
    QCheckBox* stretch_ = nullptr;
    QLabel* catalogueLabel_ = nullptr;
    DoorTextureCatalogue* catalogue_ = nullptr;
};
