// The limits of the design warnings: "Warnings_MinDoorWidth" and "Warnings_MaxDoorWidth" in
// millimetres (450 and 1200 by default, each 100 … 3000; a minimum above the maximum gives both
// defaults).
#pragma once

#include "core/DesignWarnings.h"

class AppSettings;

struct WarningSettings final {
    static constexpr int kLowest = 100;
    static constexpr int kHighest = 3000;
    static constexpr int kDefaultMinDoorWidth = 450;
    static constexpr int kDefaultMaxDoorWidth = 1200;

    int minDoorWidth = kDefaultMinDoorWidth;
    int maxDoorWidth = kDefaultMaxDoorWidth;

    DesignWarnings::Limits limits() const { return {double(minDoorWidth), double(maxDoorWidth)}; }

    static WarningSettings read(const AppSettings& settings);
    void write(AppSettings& settings) const;
};
