// Builds the pages of the print dialog: the copies of one picture laid out on pages of a paper
// format with margins, gaps and crop marks, for the preview (at screen size), for a printer or for
// a file (at 300 dpi).
#pragma once

#include "print/CropMarks.h"
#include "print/PageFormat.h"
#include "print/PageLayout.h"

#include <QImage>
#include <QMargins>
#include <QMarginsF>

#include <functional>
#include <vector>

class PageSink;

struct PageSettings {
    PageFormat format;
    bool landscape = false;
    QMargins marginsMm;           // the dialog's margin fields
    QMarginsF printerMarginsMm;   // what the printer cannot print on, per side
    int gapMm = 5;
    CropMarks::Kind marks = CropMarks::None;
    int copies = 1;
};

class PageBuilder final {
public:
    enum class Mode { Preview = 0, Print = 1, Save = 2 };
    enum class Result { Done, Stopped, Failed };
    static constexpr int kDpi = 300;
    static constexpr int kMarkLengthMm = 5;

    // Called before each copy with the copies done so far; false stops the build.
    using Progress = std::function<bool(int done)>;

    // The layout of settings for mode. Printing lays out the printable area (the page less the
    // printer's margins) with the margin fields less the printer's; the preview is screenWidth wide.
    static PageLayout layoutFor(Mode mode, const PageSettings& settings, QSize original, int screenWidth);

    // The picture at the size of one copy.
    static QImage copyOf(const PageLayout& layout, const QImage& picture);
    // Page page (0-based) of the layout: white, with its copies (copy: from copyOf) drawn in.
    static QImage renderPage(const PageLayout& layout, const PageSettings& settings, const QImage& copy, int page);
    // Print or save: every page goes to sink; stopping or a failed page abandons the sink.
    static Result buildInto(PageSink& sink, const PageLayout& layout, const PageSettings& settings,
                            const QImage& picture, const Progress& progress);

private:
    static void drawCopy(QImage& page, const PageLayout& layout, const PageSettings& settings, const QImage& copy,
                         int index);
    static QImage newPage(const PageLayout& layout);
};
