// The material choice: the colour dialog until the texture gallery takes its place.
#include "MaterialChoice.h"

#include <QColorDialog>

namespace MaterialChoice {

std::optional<Material> choose(QWidget* parent, const Material& current) {
    QColorDialog dialog(current.color, parent);
    dialog.setObjectName(QStringLiteral("MaterialColorDialog"));
    dialog.setWindowTitle(QStringLiteral("Выбрать заливку"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    Material chosen;
    chosen.color = dialog.selectedColor();
    return chosen;
}

}  // namespace MaterialChoice
