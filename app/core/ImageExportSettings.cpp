// Picture export settings.
#include "core/ImageExportSettings.h"

#include "core/AppSettings.h"

namespace {
const QString kUseUser = QStringLiteral("FormSaveAsImageUseUser");
const QString kUserX = QStringLiteral("FormSaveAsImageUserX");
const QString kUserY = QStringLiteral("FormSaveAsImageUserY");
const QString kIndex = QStringLiteral("FormSaveAsImageIndex");
const QString kWhiteBackground = QStringLiteral("FormSaveAsImageWhiteBackground");
}  // namespace

ImageExportSettings ImageExportSettings::read(const AppSettings& settings, int lastQualityIndex) {
    ImageExportSettings result;
    result.useUserSize = settings.flag(kUseUser, false);
    // Each side is bounded on its own: a stored width of 50 with height 1080 reads as the default
    // width, giving 1920 by 1080.
    result.userSize = QSize(settings.boundedInt(kUserX, kSmallestSide, kLargestSide, kDefaultUserSize.width()),
                            settings.boundedInt(kUserY, kSmallestSide, kLargestSide, kDefaultUserSize.height()));
    // The upper bound comes from the caller, so an index beyond the dialog's current list reads as
    // 0.
    result.qualityIndex = settings.boundedInt(kIndex, 0, lastQualityIndex, 0);
    result.whiteBackground = settings.flag(kWhiteBackground, false);
    return result;
}

void ImageExportSettings::write(AppSettings& settings) const {
    QSettings& store = settings.store();
    store.setValue(kUseUser, useUserSize);
    store.setValue(kUserX, userSize.width());
    store.setValue(kUserY, userSize.height());
    store.setValue(kIndex, qualityIndex);
    store.setValue(kWhiteBackground, whiteBackground);
    // Synced at once, so the choices are written out before the method returns.
    settings.sync();
}
