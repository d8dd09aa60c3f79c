// The print dialog's stored settings ("PrintDlg_…" in the application's settings): window state
// and size, crop marks, margins and gap in millimetres, orientation and paper format name.
#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

class AppSettings;

struct PrintSettings {
    static constexpr int kMaxMarginMm = 999;

    std::optional<int> windowState;
    std::optional<QSize> windowSize;
    std::optional<int> markers;
    std::optional<QMargins> marginsMm;  // each side present or the whole absent
    std::optional<int> gapMm;
    std::optional<int> orientation;
    std::optional<QString> format;

    // Values absent or out of range stay empty.
    static PrintSettings read(AppSettings& settings);
    void writeWindow(AppSettings& settings) const;
    void writePage(AppSettings& settings) const;
};
