// Page layout of copies.
#include "print/PageLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Scales value by factor and rounds it to the nearest whole number.
int scaled(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

// The largest rectangle of size's proportions inside area, at area's top-left corner.
QRect fitTopLeft(QSize size, const QRect& area) {
    // The smaller ratio makes both sides fit. The clamp keeps each side at least 1 pixel and no
    // larger than the area, despite rounding. For example, 4000 × 3000 into 1000 × 1000 gives a
    // factor of 0.25 and 1000 × 750.
    const double factor = std::min(static_cast<double>(area.width()) / size.width(),
                                   static_cast<double>(area.height()) / size.height());
    const int width = std::clamp(scaled(size.width(), factor), 1, area.width());
    const int height = std::clamp(scaled(size.height(), factor), 1, area.height());
    return {area.topLeft(), QSize(width, height)};
}
}  // namespace

bool PageLayout::hasPrintableArea(QSize page, QMargins margins) {
    return page.width() - margins.left() - margins.right() > 0 && page.height() - margins.top() - margins.bottom() > 0;
}

// Does nothing for a non-positive width. The picture keeps at least 1 pixel per side, while gap
// and marks may round to 0. For example, a page 2480 wide scaled to 620 gives k = 0.25, and a gap
// of 59 becomes 15.
void PageLayout::scaleToWidth(int width, QSize& page, QMargins& margins, int& gap, int& markLength, QSize& original) {
    if (page.width() <= 0 || width <= 0) return;
    const double k = static_cast<double>(width) / page.width();
    page = QSize(width, scaled(page.height(), k));
    original = QSize(std::max(1, scaled(original.width(), k)), std::max(1, scaled(original.height(), k)));
    margins = QMargins(scaled(margins.left(), k), scaled(margins.top(), k), scaled(margins.right(), k),
                       scaled(margins.bottom(), k));
    gap = scaled(gap, k);
    markLength = scaled(markLength, k);
}

PageLayout PageLayout::compute(QSize page, QMargins margins, int gap, int markLength, QSize original) {
    PageLayout layout;
    layout.page = page;
    layout.margins = margins;
    layout.gap = std::max(0, gap);
    layout.markLength = markLength;
    // Without a printable area or with an empty picture, columns and rows stay 0, so isValid is
    // false.
    if (!hasPrintableArea(page, margins) || original.isEmpty()) return layout;

    const QRect printable(margins.left(), margins.top(), page.width() - margins.left() - margins.right(),
                          page.height() - margins.top() - margins.bottom());
    QSize copy = original;
    // The integer divisions test whether at least one copy at full size fits across and down.
    const bool fitsWhole = printable.width() / copy.width() > 0 && printable.height() / copy.height() > 0;
    if (fitsWhole) {
        layout.first = QRect(printable.topLeft(), copy);
    } else {
        layout.first = fitTopLeft(copy, printable);
        copy = layout.first.size();
    }
    // Each copy but the last takes its width plus one gap, so a gap is added to the room. For
    // example, a room of 1000, a copy of 300 and a gap of 50 give 1050 / 350 = 3 columns.
    layout.columns = (page.width() + layout.gap - margins.left() - margins.right()) / (copy.width() + layout.gap);
    layout.rows = (page.height() + layout.gap - margins.top() - margins.bottom()) / (copy.height() + layout.gap);
    return layout;
}

int PageLayout::pageCount(int copies) const {
    if (!isValid() || copies <= 0) return 0;
    // Division rounded up: for example, 7 copies at 4 per page give 2 pages.
    return (copies + copiesPerPage() - 1) / copiesPerPage();
}

QRect PageLayout::destination(int column, int row) const {
    return first.translated((first.width() + gap) * column, (first.height() + gap) * row);
}
