/*
 * Sets the edge bands of cut list panels and states the rule in words. apply gives the carcass and
 * shelf kinds the front band on their Top edge and the rear band on their Bottom edge, and other
 * kinds none. applyAround puts the front thickness on all four edges.
 */
#include "cutlist/EdgeBanding.h"
#include "core/QtTranslation.h"

#include "tessarine.h"

#include <QLocale>
#include <QCoreApplication>

bool EdgeBanding::isBandedKind(int kind) {
    switch (kind) {
    case TESS_KIND_WALL_HORIZONTAL:
    case TESS_KIND_WALL_VERTICAL:
    case TESS_KIND_SHELF:
    case TESS_KIND_PARTITION:
    case TESS_KIND_SIDE_SHELF_LEFT:
    case TESS_KIND_SIDE_SHELF_RIGHT:
        return true;
    default:
        return false;
    }
}

void EdgeBanding::apply(CutListPanel& panel) const {
    // Cleared first, so a panel applied again after its kind or the thicknesses change keeps no
    // old bands.
    panel.bands = {};
    if (!isBandedKind(panel.kind)) return;
    panel.bands[CutListPanel::Top] = front;
    panel.bands[CutListPanel::Bottom] = rear;
}

void EdgeBanding::applyAround(CutListPanel& panel) const { panel.bands = {front, front, front, front}; }

QString EdgeBanding::describe() const {
    const QLocale shown = QtTranslation::numberLocale();
    QString text = QCoreApplication::translate("EdgeBanding", "Кромка: у корпуса, полок и перегородок передняя (видимая) кромка — %1 мм")
                       .arg(shown.toString(front, 'g', 4));
    // The rear band is mentioned only when it is above zero.
    if (rear > 0) text += QCoreApplication::translate("EdgeBanding", ", задняя — %1 мм").arg(shown.toString(rear, 'g', 4));
    text += QCoreApplication::translate("EdgeBanding", "; фасады ящиков — передней кромкой по периметру; торцы, задние стенки, двери "
                           "и короба ящиков без кромки. "
                           "Размер в распил — готовый размер за вычетом толщины кромки.");
    return text;
}
