#pragma once

#include <QObject>

// The material gallery, the swatch and the import wizard as windows on a catalogue of real files,
// and the carcass page taking a material from the gallery into the real engine.
class MaterialGalleryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsAreListedInNaturalOrder();
    void paletteButtonOfTheColourIsPressed_data();
    void paletteButtonOfTheColourIsPressed();
    void userTextureOpensMyMaterials();
    void mappedProjectPathOpensItsGroup();
    void applyReadsMirrorAndScalePresets();
    void applyNeedsAnExistingSelectedPicture();
    void paramsScaleReachesTheCarcassPage();
    void paletteColourReachesTheSelectedDoor();
    void swatchShrinksLargePicturesAndGreysWhenDisabled();
    void importingTwiceStoresTwoMaterials();
    void importStoresLargePicturesAt1024();
    void importRefusesUnreadablePictures();
    void wallPreviewFollowsTheScaleOnceItRests();
    void failedImportWriteKeepsTheWizardOpen();
    void screenshots();
};
