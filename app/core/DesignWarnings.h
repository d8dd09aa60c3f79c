// What makes a design hard or impossible to build, worked out from the engine's list of parts:
// doors narrower or wider than the limits of the settings, compartments narrower than the element
// in them, and a carcass outside the sizes a workshop makes. The warnings inform; nothing is
// refused. Widget-free, so that the rules can be tested without a display.
#pragma once

#include "core/EngineHandles.h"
#include "tessarine.h"

#include <QString>
#include <QVector>

class EngineBinding;

struct DesignWarning {
    enum class Kind { DoorTooNarrow, DoorTooWide, CompartmentTooNarrow, CarcassWidth, CarcassHeight, CarcassDepth };
    Kind kind = Kind::DoorTooNarrow;
    int part = -1;  // the index for wardrobe_get_part and wardrobe_select_part; -1: the carcass itself
    QString text;
};

class DesignWarnings final {
public:
    // The door limits of the settings (mm).
    struct Limits {
        double minDoorWidth = 450;
        double maxDoorWidth = 1200;
    };
    struct Carcass {
        double width = 0, height = 0, depth = 0;
    };

    // Sensible carcass sizes (mm): a side wall is cut from a 2800 mm board with room for the saw,
    // a carcass narrower than 600 mm takes no sliding doors of a usable width, and below 400 mm of
    // depth a coat hanger no longer fits behind the doors' rails.
    static constexpr double kMinWidth = 600, kMaxWidth = 4000;
    static constexpr double kMinHeight = 1800, kMaxHeight = 2750;
    static constexpr double kMinDepth = 400, kMaxDepth = 800;
    // The narrowest drawer box that still takes runners (mm).
    static constexpr double kMinDrawerWidth = 250;

    static QVector<DesignWarning> check(const QVector<tess_part>& parts, const Carcass& carcass, const Limits& limits);
    static QVector<DesignWarning> fromEngine(const EngineBinding& engine, tess_project project, const Limits& limits);
};
