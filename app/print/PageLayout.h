// Where the copies of a picture go on the pages: the page and its margins in pixels, the first
// copy's rectangle and the grid of copies per page.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

struct PageLayout {
    QSize page;        // pixels
    QMargins margins;  // pixels, each side of the page
    int gap = 0;       // pixels between copies, across and down
    int markLength = 0;
    QRect first;       // the copy at column 0, row 0
    int columns = 0;
    int rows = 0;

    // Places copies of a picture of size original on page. A copy that fits at full size keeps it;
    // one larger than the printable area is shrunk, keeping its proportions, to fit it at the
    // top-left corner.
    static PageLayout compute(QSize page, QMargins margins, int gap, int markLength, QSize original);
    // The values scaled by factor and rounded, for a preview: the page becomes width pixels wide.
    static void scaleToWidth(int width, QSize& page, QMargins& margins, int& gap, int& markLength, QSize& original);

    // Whether the margins leave any room on the page.
    static bool hasPrintableArea(QSize page, QMargins margins);
    bool isValid() const { return columns > 0 && rows > 0 && !first.isEmpty(); }
    int copiesPerPage() const { return columns * rows; }
    int pageCount(int copies) const;
    // The rectangle of the copy at a place of the grid.
    QRect destination(int column, int row) const;
};
