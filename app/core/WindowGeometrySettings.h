// The stored state, place and size of a window, under a name of its own (the main window's and a
// dialog's object name): "<name>_WS", "<name>_L", "<name>_T", "<name>_W", "<name>_H".
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class AppSettings;

class WindowGeometrySettings final {
public:
    // Window states as stored: 0 normal, 1 minimised, 2 maximised (minimised windows are stored as 2).
    enum State { kNormal = 0, kMinimised = 1, kMaximised = 2 };

    struct Stored {
        std::optional<State> state;
        std::optional<QPoint> position;  // "_L" and "_T" both readable, or none
        std::optional<QSize> size;       // "_W" and "_H" both positive, or none
    };

    static Stored read(const AppSettings& settings, const QString& name);
    // "_WS" = 2; the earlier normal place stays as it was.
    static void writeMaximised(AppSettings& settings, const QString& name);
    // "_WS" = 0 with the frame's position and the size.
    static void writeNormal(AppSettings& settings, const QString& name, const QPoint& position, const QSize& size);
};
