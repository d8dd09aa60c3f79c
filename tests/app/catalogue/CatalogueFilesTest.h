#pragma once

#include <QObject>

// The catalogue's files and rules without a window: ".params" presets in either encoding, the
// natural order of group names, the path table of "Data/SyncTextures.dat", the wall preview.
class CatalogueFilesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paramsAreReadInEitherEncoding_data();
    void paramsAreReadInEitherEncoding();
    void paramsAreWrittenAsUtf16WithAMark();
    void paramsOnAFullDiskKeepTheEarlierFile();
    void groupsAreInNaturalOrder_data();
    void groupsAreInNaturalOrder();
    void syncTexturesMapStoredPaths();
    void wallPreviewTilesAndMirrors();
    void wallPreviewOfExtremeProportionsStaysSmall_data();
    void wallPreviewOfExtremeProportionsStaysSmall();
};
