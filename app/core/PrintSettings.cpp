// Print dialog settings.
#include "core/PrintSettings.h"

#include "core/AppSettings.h"

namespace {
const QString kMarkers = QStringLiteral("PrintDlg_Markers");
const QString kFieldTop = QStringLiteral("PrintDlg_FieldTop");
const QString kFieldRight = QStringLiteral("PrintDlg_FieldRight");
const QString kFieldLeft = QStringLiteral("PrintDlg_FieldLeft");
const QString kFieldBottom = QStringLiteral("PrintDlg_FieldBottom");
const QString kFieldOffset = QStringLiteral("PrintDlg_FieldOffset");
const QString kOrientation = QStringLiteral("PrintDlg_Orientation");
const QString kFormat = QStringLiteral("PrintDlg_Format");
const QString kWhiteBackground = QStringLiteral("PrintDlg_WhiteBackground");
// Sentinel default for boundedInt: an absent or out-of-range value comes back as -1, below every
// range used here, and the lambda turns it into an empty optional.
constexpr int kMissing = -1;
}  // namespace

const QString PrintSettings::kWindowName = QStringLiteral("PrintDlg");

PrintSettings PrintSettings::read(const AppSettings& settings) {
    const auto bounded = [](const AppSettings& settings, const QString& key, int minimum, int maximum) {
        const int value = settings.boundedInt(key, minimum, maximum, kMissing);
        return value == kMissing ? std::nullopt : std::optional<int>(value);
    };
    PrintSettings result;
    // Crop marks are accepted in 0 … 3.
    result.markers = bounded(settings, kMarkers, 0, 3);
    const auto top = bounded(settings, kFieldTop, 0, kMaxMarginMm);
    const auto right = bounded(settings, kFieldRight, 0, kMaxMarginMm);
    const auto left = bounded(settings, kFieldLeft, 0, kMaxMarginMm);
    const auto bottom = bounded(settings, kFieldBottom, 0, kMaxMarginMm);
    // Margins are kept only as a set: top, right and left 10 with bottom 1200 (above 999) gives no
    // margins at all.
    if (top && right && left && bottom) result.marginsMm = QMargins(*left, *top, *right, *bottom);
    result.gapMm = bounded(settings, kFieldOffset, 0, kMaxMarginMm);
    // Orientation is 0 or 1.
    result.orientation = bounded(settings, kOrientation, 0, 1);
    // The format name is taken unchecked; contains() tells an absent key from a stored empty
    // string.
    if (settings.store().contains(kFormat)) result.format = settings.store().value(kFormat).toString();
    // Defaults to true, unlike the picture export's white background.
    result.whiteBackground = settings.flag(kWhiteBackground, true);
    return result;
}

void PrintSettings::write(AppSettings& settings) const {
    QSettings& store = settings.store();
    // Empty values are skipped, so a value stored earlier stays in the settings instead of being
    // erased.
    if (markers) store.setValue(kMarkers, *markers);
    if (marginsMm) {
        store.setValue(kFieldTop, marginsMm->top());
        store.setValue(kFieldRight, marginsMm->right());
        store.setValue(kFieldLeft, marginsMm->left());
        store.setValue(kFieldBottom, marginsMm->bottom());
    }
    if (gapMm) store.setValue(kFieldOffset, *gapMm);
    if (orientation) store.setValue(kOrientation, *orientation);
    if (format) store.setValue(kFormat, *format);
    // Written always, being a plain bool.
    store.setValue(kWhiteBackground, whiteBackground);
    settings.sync();
}
