// The picture export's stored choices, named after the dialog "FormSaveAsImage": "…UseUser"
// (bool), "…UserX" and "…UserY" (the custom size in pixels), "…Index" (the chosen quality), "…WhiteBackground" (bool).
#pragma once

#include <QSize>

class AppSettings;

struct ImageExportSettings {
    static constexpr int kSmallestSide = 100;
    static constexpr int kLargestSide = 8192;
    static constexpr QSize kDefaultUserSize{1920, 1080};

    bool useUserSize = false;
    QSize userSize = kDefaultUserSize;  // each side kSmallestSide … kLargestSide
    int qualityIndex = 0;
    bool whiteBackground = false;  // the picture drawn on white (the scene's background otherwise)

    // Values absent or out of range give the defaults; the index lies in 0 … lastQualityIndex.
    static ImageExportSettings read(const AppSettings& settings, int lastQualityIndex);
    void write(AppSettings& settings) const;
};
