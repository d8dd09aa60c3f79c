/*
 * Checks how PageBuilder turns a PageSettings and a picture size into a PageLayout, and how that
 * layout is then rendered. layoutFor works out the page in pixels for the Save, Print or Preview
 * mode, the margins, the rectangle of the first copy and a grid of columns and rows. pageCount and
 * destination derive page counts and cell places from that layout. buildInto renders the pages
 * into a PageSink and asks a progress callback whether to go on; renderPage draws one page from a
 * prepared copy for the preview. CropMarks::draw is checked on its own, pixel by pixel.
 */
#include "app/print/PageLayoutTest.h"

#include "print/PageBuilder.h"
#include "print/PageSink.h"

#include <QPainter>
#include <QTest>

Q_DECLARE_METATYPE(CropMarks::Place)

namespace {
// A 210 x 297 mm format; the Save layouts of it below are expected at 2480 x 3508 pixels in
// portrait, which is 300 dpi.
PageFormat a4() { return PageFormat{6, QStringLiteral("A4"), PageUnits::Mm, 210, 297, 72}; }

// Only the fields these tests vary are set: margins default to none and the gap between copies to
// 5 mm, while copies, marks and printer margins keep PageSettings' own defaults.
PageSettings settingsOf(const PageFormat& format, bool landscape, QMargins marginsMm = {}, int gapMm = 5) {
    PageSettings settings;
    settings.format = format;
    settings.landscape = landscape;
    settings.marginsMm = marginsMm;
    settings.gapMm = gapMm;
    return settings;
}

// Keeps the pages it is given.
class KeptPages final : public PageSink {
public:
    // Keeps a copy of each page in the order given and reports success, so a failure in these
    // tests comes from the builder and not from the sink.
    bool addPage(const QImage& page) override {
        pages.push_back(page);
        return true;
    }
    // The assignment's value lets finish both record the call and report success.
    bool finish() override { return finished = true; }
    // Set when the builder gives up on a stopped build, in which case finish is expected not to be
    // called.
    void abandon() override { abandoned = true; }
    std::vector<QImage> pages;
    bool finished = false;
    bool abandoned = false;
};

// One flat colour, so a pixel inside a drawn copy must show that colour and one outside it the
// page's white.
QImage filled(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}
}  // namespace

// 3840 x 2160 does not fit across a landscape A4 page at 300 dpi (3508 pixels): one copy, shrunk
// to the page's width, at the top-left corner.
void PageLayoutTest::a4LandscapeFitsOneCopyAtTheTopLeft() {
    // Landscape A4 at 300 dpi is 3508 x 2480; the picture is scaled by 3508 / 3840, so its height
    // becomes 2160 × 3508 / 3840 = 1973.25, expected as 1973. With no margins the copy spans the
    // full width from (0, 0).
    const PageLayout layout =
        PageBuilder::layoutFor(PageBuilder::Mode::Save, settingsOf(a4(), true), QSize(3840, 2160), 0);
    QCOMPARE(layout.page, QSize(3508, 2480));
    QCOMPARE(layout.first, QRect(0, 0, 3508, 1973));
    QCOMPARE(layout.columns, 1);
    QCOMPARE(layout.rows, 1);
    QCOMPARE(layout.pageCount(1), 1);
    QCOMPARE(layout.markLength, 59);  // 5 mm
    // The gap is settingsOf's default 5 mm and so equals the mark length: 5 / 25.4 × 300 = 59.06
    // pixels, expected as 59.
    QCOMPARE(layout.gap, 59);
}

void PageLayoutTest::printedPageIsThePrintableArea_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("page");
    // Printer margins left 3, top 4, right 5, bottom 6 mm; each field 10 mm. The margins the printer
    // reports belong to the page as it lies, also in landscape.
    QTest::newRow("portrait") << false << QSize(2386, 3390);   // (210 - 8) x (297 - 10) mm
    QTest::newRow("landscape") << true << QSize(3413, 2362);   // (297 - 8) x (210 - 10) mm
}

void PageLayoutTest::printedPageIsThePrintableArea() {
    QFETCH(bool, landscape);
    QFETCH(QSize, page);
    PageSettings settings = settingsOf(a4(), landscape, QMargins(10, 10, 10, 10));
    settings.printerMarginsMm = QMarginsF(3, 4, 5, 6);
    const PageLayout layout = PageBuilder::layoutFor(PageBuilder::Mode::Print, settings, QSize(100, 100), 0);
    QCOMPARE(layout.page, page);
    // What the printer leaves blank is not left blank again: 7, 6, 5 and 4 mm.
    QCOMPARE(layout.margins, QMargins(83, 71, 59, 47));
    // The first copy starts just inside the reduced margins: 7 mm is 7 / 25.4 × 300 = 82.7,
    // expected as 83 pixels across, and 6 mm is 70.9, expected as 71 down.
    QCOMPARE(layout.first.topLeft(), QPoint(83, 71));
}

void PageLayoutTest::threeCopiesTwicePerPageMakeTwoPages() {
    PageSettings settings = settingsOf(a4(), false);
    settings.copies = 3;
    settings.marks = CropMarks::Lines;
    const QSize picture(2000, 1500);
    const PageLayout layout = PageBuilder::layoutFor(PageBuilder::Mode::Save, settings, picture, 0);
    // Two 1500-pixel rows plus the 59-pixel gap need 3059 of the page's 3508 pixels, while a
    // second column would need 2000 + 59 + 2000 = 4059 of 2480. That makes a 1 x 2 grid, so three
    // copies fill two pages.
    QCOMPARE(layout.columns, 1);
    QCOMPARE(layout.rows, 2);
    // Because the copy fits, it keeps its own size at the top-left corner.
    QCOMPARE(layout.first, QRect(QPoint(0, 0), picture));
    QCOMPARE(layout.pageCount(3), 2);

    KeptPages sink;
    int progressCalls = 0;
    // The callback's return decides whether the build goes on. The result Done shows that all four
    // expected calls returned true, so done never passed 3 here.
    const auto result = PageBuilder::buildInto(sink, layout, settings, filled(picture, Qt::blue), [&](int done) {
        ++progressCalls;
        return done <= 3;
    });
    QCOMPARE(int(result), int(PageBuilder::Result::Done));
    QVERIFY(sink.finished);
    QCOMPARE(progressCalls, 4);
    QCOMPARE(sink.pages.size(), std::size_t(2));
    // Centre of the cell in column 0, row 1, where the second copy of a page goes.
    const QPoint secondRow = layout.destination(0, 1).center();
    QCOMPARE(sink.pages[0].size(), QSize(2480, 3508));
    QCOMPARE(sink.pages[0].pixel(secondRow), QColor(Qt::blue).rgb());
    QCOMPARE(sink.pages[1].pixel(layout.first.center()), QColor(Qt::blue).rgb());
    QCOMPARE(sink.pages[1].pixel(secondRow), QColor(Qt::white).rgb());  // the second page holds one copy
    // The bottom-right pixel lies below the second row (1500 + 59 + 1500 = 3059 < 3508), so it
    // stays paper white.
    QCOMPARE(sink.pages[1].pixel(layout.page.width() - 1, layout.page.height() - 1), QColor(Qt::white).rgb());

    // The preview draws the same pages one at a time; stopping abandons the output.
    const QImage copy = PageBuilder::copyOf(layout, filled(picture, Qt::blue));
    QCOMPARE(PageBuilder::renderPage(layout, settings, copy, 0), sink.pages[0]);
    QCOMPARE(PageBuilder::renderPage(layout, settings, copy, 1), sink.pages[1]);
    QVERIFY(PageBuilder::renderPage(layout, settings, copy, 2).isNull());
    KeptPages stopped;
    // The callback returns false once done reaches 2, so the build ends early with Stopped, the
    // sink is abandoned and finish is not called.
    const auto stop = PageBuilder::buildInto(stopped, layout, settings, filled(picture, Qt::blue),
                                             [](int done) { return done < 2; });
    QCOMPARE(int(stop), int(PageBuilder::Result::Stopped));
    QVERIFY(stopped.abandoned);
    QVERIFY(!stopped.finished);
}

void PageLayoutTest::previewIsScaledToTheScreen() {
    PageSettings settings = settingsOf(a4(), false, QMargins(10, 20, 10, 20));
    const PageLayout layout = PageBuilder::layoutFor(PageBuilder::Mode::Preview, settings, QSize(3840, 2160), 1280);
    // Preview pages are 1280 wide, and 3508 × 1280 / 2480 = 1810.6 gives the 1811 height. The 10
    // and 20 mm margins (118 and 236 pixels at 300 dpi) shrink by the same factor, to 61 and 122.
    QCOMPARE(layout.page, QSize(1280, 1811));
    const double k = 1280.0 / 2480;
    QCOMPARE(layout.margins, QMargins(qRound(118 * k), qRound(236 * k), qRound(118 * k), qRound(236 * k)));
    // Shrunk into the printable width, proportions kept.
    QCOMPARE(layout.first.left(), layout.margins.left());
    QCOMPARE(layout.first.width(), 1280 - 2 * layout.margins.left());
    // The height may differ by one pixel from width × 2160 / 3840 because the scaled size is
    // rounded.
    QVERIFY(qAbs(layout.first.height() - layout.first.width() * 2160 / 3840) <= 1);
}

void PageLayoutTest::marginsWithoutRoomGiveNoPages() {
    // Each case leaves no printable area on the 210 x 297 mm page: 105 + 105 uses the whole width,
    // 200 + 97 the whole height, and 150 mm on every side exceeds both.
    for (const QMargins margins : {QMargins(105, 0, 105, 0), QMargins(0, 200, 0, 97), QMargins(150, 150, 150, 150)}) {
        const PageLayout layout =
            PageBuilder::layoutFor(PageBuilder::Mode::Save, settingsOf(a4(), false, margins), QSize(100, 100), 0);
        QVERIFY(!layout.isValid());
        QCOMPARE(layout.pageCount(5), 0);
        KeptPages sink;
        // No progress callback is given. With an invalid layout the build reports Failed, and no
        // page reaches the sink.
        QCOMPARE(int(PageBuilder::buildInto(sink, layout, settingsOf(a4(), false, margins), filled({100, 100}, Qt::red), {})),
                 int(PageBuilder::Result::Failed));
        QVERIFY(sink.pages.empty());
    }
}

void PageLayoutTest::cropMarks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<CropMarks::Place>("place");
    QTest::addColumn<QList<QPoint>>("marked");
    QTest::addColumn<QList<QPoint>>("clear");
    // The copy spans 100 … 200 across and 100 … 160 down; marks 30 long, gap 20.
    CropMarks::Place alone{true, true, true, true};
    CropMarks::Place topLeftOfBlock{true, true, false, false};
    QTest::newRow("none") << int(CropMarks::None) << alone << QList<QPoint>{} << QList<QPoint>{{85, 100}, {100, 85}};
    // For plain marks, (75, 100) lies on the line of the copy's top edge, 25 pixels to its left,
    // and is marked. (65, 100), 35 pixels away, and (90, 90), off both edge lines, stay white.
    QTest::newRow("plain, alone") << int(CropMarks::Plain) << alone
                                  << QList<QPoint>{{75, 100}, {75, 160}, {100, 75}, {200, 75}, {225, 100}, {200, 185}}
                                  << QList<QPoint>{{65, 100}, {100, 65}, {90, 90}};
    QTest::newRow("plain, inside the block") << int(CropMarks::Plain) << topLeftOfBlock
                                             << QList<QPoint>{{75, 100}, {100, 75}}
                                             << QList<QPoint>{{225, 100}, {200, 185}, {215, 160}};
    // Crosses are marked on both sides of the corner, at 91 and at 109 across, while 85 and 120
    // stay white. Each arm therefore reaches more than 9 but less than 15 pixels from the corner
    // along that line.
    QTest::newRow("crosses") << int(CropMarks::Crosses) << alone << QList<QPoint>{{91, 100}, {109, 100}, {200, 91}, {200, 169}}
                             << QList<QPoint>{{85, 100}, {100, 85}, {120, 100}};
    // Lines end near the 20-pixel gap: (81, 100), 19 pixels out, is marked, and (79, 100), 21 out,
    // is white. The same holds on the right at (219, 160) and (221, 160).
    QTest::newRow("lines") << int(CropMarks::Lines) << alone << QList<QPoint>{{81, 100}, {219, 160}, {100, 81}, {200, 179}}
                           << QList<QPoint>{{79, 100}, {100, 79}, {221, 160}};
}

void PageLayoutTest::cropMarks() {
    QFETCH(int, kind);
    QFETCH(CropMarks::Place, place);
    QFETCH(QList<QPoint>, marked);
    QFETCH(QList<QPoint>, clear);
    QImage page(320, 260, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        // The painter lives only in this block, so it is done with the image before the pixels are
        // read.
        QPainter painter(&page);
        CropMarks::draw(painter, static_cast<CropMarks::Kind>(kind), QRect(100, 100, 100, 60), place, 30, 20);
    }
    // Each failure names the point that was checked, as x,y.
    for (const QPoint point : marked) QVERIFY2(page.pixel(point) != QColor(Qt::white).rgb(), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    for (const QPoint point : clear) QVERIFY2(page.pixel(point) == QColor(Qt::white).rgb(), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
}
