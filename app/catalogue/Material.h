// A material as the editor pages hand it to the gallery and get it back.
#pragma once

#include <QColor>
#include <QString>

struct Material {
    QColor color = Qt::white;
    QString texturePath;  // empty: a plain colour
    bool mirror = false;
    int scale = -1;       // track-bar position chosen with the texture; -1: keep the current one
};
