// One paper format: a name, a size in its own units and a resolution.
#pragma once

#include "print/PageUnits.h"

#include <QSize>
#include <QString>

struct PageFormat {
    int group = -1;
    QString name;
    PageUnits units = PageUnits::Px;
    double width = 0;   // in units
    double height = 0;  // in units
    int dpi = 300;

    // The size in pixels at dpi, or at the format's own dpi when dpi is -1.
    QSize sizeInPx(int dpi = -1) const;
};
