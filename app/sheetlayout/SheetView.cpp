// The view of one sheet.
#include "sheetlayout/SheetView.h"

#include "sheetlayout/SheetDrawing.h"
#include "sheetlayout/SheetLayoutPlan.h"

#include <QPainter>

// Only stores the pointer and index and asks for a repaint; paintEvent reads the group later, and
// until show gives a group nothing is drawn over the base-coloured background.
SheetView::SheetView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SheetView"));
    setMinimumSize(480, 360);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void SheetView::show(const MaterialSheets* group, int index) {
    group_ = group;
    index_ = index;
    update();
}

void SheetView::paintEvent(QPaintEvent*) {
    if (!group_) return;
    QPainter painter(this);
    // The drawing gets an 8-pixel margin on every side and a label height of 85 % of the widget
    // font's line height.
    SheetDrawing::paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8), *group_, index_,
                        fontMetrics().height() * 0.85);
}
