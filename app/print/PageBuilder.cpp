// Page building.
#include "print/PageBuilder.h"

#include "print/PageSink.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
int px(PageUnits units, double value) {
    // Every length is rounded to the nearest whole pixel at kDpi.
    return static_cast<int>(std::lround(convertUnits(units, PageUnits::Px, PageBuilder::kDpi, value)));
}
int mmToPx(double mm) { return px(PageUnits::Mm, mm); }
}  // namespace

PageLayout PageBuilder::layoutFor(Mode mode, const PageSettings& settings, QSize original, int screenWidth) {
    PageFormat format = settings.format;
    // Setting dpi to kDpi makes sizeInPx use the same resolution as px.
    format.dpi = kDpi;
    QSize page;
    QMargins margins;
    if (mode == Mode::Print) {
        // The printable area: the printer's margins come in millimetres and are turned into the
        // format's units. They belong to the page as oriented, so landscape subtracts the left
        // and right margins from the long side.
        const QMarginsF& printer = settings.printerMarginsMm;
        const auto inFormat = [&format](double mm) { return convertUnits(PageUnits::Mm, format.units, kDpi, mm); };
        const double across = settings.landscape ? format.height : format.width;
        const double down = settings.landscape ? format.width : format.height;
        // Example: a portrait page 210 mm wide with 4 mm printer margins on the left and right
        // leaves 202 mm across, which is then converted to pixels.
        page = QSize(px(format.units, across - inFormat(printer.left()) - inFormat(printer.right())),
                     px(format.units, down - inFormat(printer.top()) - inFormat(printer.bottom())));
        // The page already excludes the printer's margins, so only the part of the user's margin
        // beyond them is added. 10 mm wanted over a 4 mm printer margin gives 6 mm; a margin
        // smaller than the printer's gives 0.
        const auto beyondPrinter = [](int field, double minimum) { return mmToPx(std::max(0.0, field - minimum)); };
        margins = QMargins(beyondPrinter(settings.marginsMm.left(), printer.left()),
                           beyondPrinter(settings.marginsMm.top(), printer.top()),
                           beyondPrinter(settings.marginsMm.right(), printer.right()),
                           beyondPrinter(settings.marginsMm.bottom(), printer.bottom()));
    } else {
        page = format.sizeInPx(-1);
        if (settings.landscape) page.transpose();
        const QMargins& mm = settings.marginsMm;
        margins = QMargins(mmToPx(mm.left()), mmToPx(mm.top()), mmToPx(mm.right()), mmToPx(mm.bottom()));
    }
    int gap = mmToPx(settings.gapMm);
    int markLength = mmToPx(kMarkLengthMm);
    // A preview is scaled to the screen width before the layout is computed, so every size in it
    // is in screen pixels.
    if (mode == Mode::Preview) PageLayout::scaleToWidth(screenWidth, page, margins, gap, markLength, original);
    return PageLayout::compute(page, margins, gap, markLength, original);
}

QImage PageBuilder::newPage(const PageLayout& layout) {
    QImage page(layout.page, QImage::Format_ARGB32);
    page.fill(Qt::white);
    return page;
}

void PageBuilder::drawCopy(QImage& page, const PageLayout& layout, const PageSettings& settings, const QImage& copy,
                           int index) {
    // Copies fill each page row by row.
    const int onPage = index % layout.copiesPerPage();
    const int column = onPage % layout.columns;
    const int row = onPage / layout.columns;
    const QRect destination = layout.destination(column, row);
    QPainter painter(&page);
    painter.drawImage(destination.topLeft(), copy);
    // The block's outside: a copy is last in its row or column also when no copy follows it there.
    const int placed = std::min(settings.copies - (index - onPage), layout.copiesPerPage());
    CropMarks::Place place;
    place.firstColumn = column == 0;
    place.firstRow = row == 0;
    place.lastColumn = column == layout.columns - 1 || onPage + 1 >= placed;
    place.lastRow = row == layout.rows - 1 || onPage + layout.columns >= placed;
    CropMarks::draw(painter, settings.marks, destination, place, layout.markLength, layout.gap);
}

QImage PageBuilder::copyOf(const PageLayout& layout, const QImage& picture) {
    if (!layout.isValid() || picture.isNull()) return {};
    // The copy is stretched to the size of the layout's first cell, ignoring the picture's aspect
    // ratio.
    return picture.scaled(layout.first.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PageBuilder::renderPage(const PageLayout& layout, const PageSettings& settings, const QImage& copy, int page) {
    // A page number outside the page count for the copies gives a null image.
    if (!layout.isValid() || copy.isNull() || page < 0 || page >= layout.pageCount(settings.copies)) return {};
    QImage result = newPage(layout);
    const int first = page * layout.copiesPerPage();
    const int end = std::min(settings.copies, first + layout.copiesPerPage());
    for (int index = first; index < end; ++index) drawCopy(result, layout, settings, copy, index);
    return result;
}

PageBuilder::Result PageBuilder::buildInto(PageSink& sink, const PageLayout& layout, const PageSettings& settings,
                                           const QImage& picture, const Progress& progress) {
    // The sink is abandoned on every path that does not finish, so each failure or stop ends it.
    if (!layout.isValid() || picture.isNull() || settings.copies <= 0) {
        sink.abandon();
        return Result::Failed;
    }
    // Every copy has the same size: the picture is resampled once.
    const QImage copy = copyOf(layout, picture);
    QImage page;
    for (int index = 0; index < settings.copies; ++index) {
        // progress receives the number of copies drawn so far and may return false to stop. It is
        // called once more with the total before the last page is handed over.
        if (progress && !progress(index)) {
            sink.abandon();
            return Result::Stopped;
        }
        // A page goes to the sink only when the next one starts, so the final page is handed over
        // after the loop. On the first pass page is still null and is only created.
        if (index % layout.copiesPerPage() == 0) {
            if (!page.isNull() && !sink.addPage(page)) {
                sink.abandon();
                return Result::Failed;
            }
            page = newPage(layout);
        }
        drawCopy(page, layout, settings, copy, index);
    }
    if (progress && !progress(settings.copies)) {
        sink.abandon();
        return Result::Stopped;
    }
    if (!sink.addPage(page)) {
        sink.abandon();
        return Result::Failed;
    }
    // finish is reached only after every page has been accepted.
    return sink.finish() ? Result::Done : Result::Failed;
}
