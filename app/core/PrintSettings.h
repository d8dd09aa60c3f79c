// The print dialog's stored page settings ("PrintDlg_…" in the application's settings): crop marks,
// margins and gap in millimetres, orientation and paper format name. The dialog's state, place and
// size are stored as window geometry under kWindowName.
#pragma once

#include <QMargins>
#include <QString>

#include <optional>

class AppSettings;

struct PrintSettings {
    static constexpr int kMaxMarginMm = 999;
    // The name the print dialog's geometry is stored under: "PrintDlg_WS", "PrintDlg_W", ….
    static const QString kWindowName;

    std::optional<int> markers;
    std::optional<QMargins> marginsMm;  // each side present or the whole absent
    std::optional<int> gapMm;
    std::optional<int> orientation;
    std::optional<QString> format;
    bool whiteBackground = true;  // the picture drawn on white (the scene's background otherwise)

    // Values absent or out of range stay empty.
    static PrintSettings read(const AppSettings& settings);
    // Writes the values present.
    void write(AppSettings& settings) const;
};
