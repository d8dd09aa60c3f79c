// Asking the user for a material (a plain colour for now).
#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

struct Material {
    QColor color;
    QString texturePath;  // empty: a plain colour
    bool mirror = false;
    int scale = -1;       // track-bar position chosen with the texture; -1: keep the current one
};

namespace MaterialChoice {
// Shows the choice modally, preset with current; nullopt when the user cancels.
std::optional<Material> choose(QWidget* parent, const Material& current);
}  // namespace MaterialChoice
