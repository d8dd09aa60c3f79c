#pragma once

#include <QObject>

// The picture helpers on real files: error texts, orientation, size hints, vector drawings, the
// refusal of huge pictures, resizing, fitting and saving.
class ImageUtilitiesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadingFailuresNameTheReason_data();
    void loadingFailuresNameTheReason();
    void hugePictureIsRefusedBeforeDecoding();
    void loadingKeepsAlphaAndAppliesTheOrientation();
    void sizeHintsDecodeReduced();
    void drawingsAreRenderedAtTheHint_data();
    void drawingsAreRenderedAtTheHint();
    void deviceLoadingIsCapped();
    void resizeKeepsProportionsInEvenSizes_data();
    void resizeKeepsProportionsInEvenSizes();
    void fitRectAligns_data();
    void fitRectAligns();
    void saveWritesAlphaOrNothing();
};
