/*
 * Reads and writes the two door-width warning limits, each read through boundedInt with the range
 * kLowest … kHighest and its own default.
 */
#include "core/WarningSettings.h"

#include "core/AppSettings.h"

namespace {
const QString kMinDoorWidth = QStringLiteral("Warnings_MinDoorWidth");
const QString kMaxDoorWidth = QStringLiteral("Warnings_MaxDoorWidth");
}  // namespace

WarningSettings WarningSettings::read(const AppSettings& settings) {
    WarningSettings result;
    result.minDoorWidth = settings.boundedInt(kMinDoorWidth, kLowest, kHighest, kDefaultMinDoorWidth);
    result.maxDoorWidth = settings.boundedInt(kMaxDoorWidth, kLowest, kHighest, kDefaultMaxDoorWidth);
    // {} holds both defaults, 450 and 1200, so a stored pair of 1500 and 800 is dropped as a
    // whole.
    if (result.minDoorWidth > result.maxDoorWidth) return {};
    return result;
}

void WarningSettings::write(AppSettings& settings) const {
    settings.store().setValue(kMinDoorWidth, minDoorWidth);
    settings.store().setValue(kMaxDoorWidth, maxDoorWidth);
}
