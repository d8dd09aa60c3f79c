/*
 * Writes the drilled panels out as DXF drawings plus a CSV manifest. write either gives each panel
 * its own file drawn at the origin, or groups panels by material and thickness and lays each
 * group's panels left to right in one file. In both cases drawPanel draws into a DxfWriter, and a
 * manifest row records the file and the panel's x offset in it. Every file goes through QSaveFile,
 * and the manifest is written last, only after every drawing was saved.
 */
#include "drawings/DrillingDxf.h"

#include "cutlist/CutListPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <QSaveFile>
#include <QStringList>

namespace {

// Rounds to hundredths, then prints up to ten significant digits with no fixed tail of zeros:
// 12.345 gives "12.35" and 600 gives "600".
QString number(double value) { return QString::number(std::round(value * 100) / 100, 'g', 10); }

// Quotes a cell only when it holds a comma or a double quote, doubling any inner quotes: a"b
// becomes "a""b".
QString csvCell(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))) return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// QSaveFile writes to a temporary file, and commit replaces path only if the open, the full write
// and the commit all succeed. Otherwise reason gets the native path and Qt's error text.
bool save(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (reason) *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

}  // namespace

QString DrillingDxf::panelFileName(const DrilledPanel& panel) { return panel.label() + QStringLiteral(".dxf"); }

void DrillingDxf::drawPanel(DxfWriter& dxf, const DrilledPanel& panel, QPointF o) {
    dxf.addLayer(QStringLiteral("CONTOUR"), 7);
    dxf.addLayer(QStringLiteral("EDGE"), 3);
    dxf.addLayer(QStringLiteral("TEXT"), 2);
    const double l = panel.length, w = panel.width;
    dxf.closedOutline(QStringLiteral("CONTOUR"), {o, o + QPointF(l, 0), o + QPointF(l, w), o + QPointF(0, w)});
    // The band's edge as a line on it.
    const QPointF ends[4][2] = {{{0, w}, {l, w}}, {{0, 0}, {0, w}}, {{0, 0}, {l, 0}}, {{l, 0}, {l, w}}};
    // Bands are read by index 0 to 3 and drawn along v = w, u = 0, v = 0 and u = l in that order.
    // A band of zero draws nothing.
    for (int edge = 0; edge < 4; ++edge) {
        if (panel.bands[static_cast<size_t>(edge)] > 0) dxf.line(QStringLiteral("EDGE"), o + ends[edge][0], o + ends[edge][1]);
    }
    // The text height is a twelfth of the shorter side, held to 5..40 mm: 600 x 400 gives 33.3,
    // and 100 x 50 gives 5.
    const double height = qBound(5.0, qMin(l, w) / 12, 40.0);
    dxf.text(QStringLiteral("TEXT"), o + QPointF(qMin(30.0, l / 4), w / 2), height,
             QStringLiteral("%1 %2 %3x%4x%5").arg(panel.label(), panel.name, number(l), number(w), number(panel.thickness)));
    for (const DrillHole& hole : panel.holes) {
        // addLayer ignores a name it already has, so a layer keeps the colour of the first hole
        // added on it: 1 for a face hole, 5 for an edge hole.
        dxf.addLayer(hole.layer(), hole.inFace() ? 1 : 5);
        dxf.circle(hole.layer(), o + QPointF(hole.u, hole.v), hole.diameter / 2);
    }
}

bool DrillingDxf::write(const QString& folder, const QVector<DrilledPanel>& panels, Files files, QString* reason) {
    // A failed mkpath stops before any file is touched.
    if (!QDir().mkpath(folder)) {
        if (reason) *reason = QCoreApplication::translate("DrillingDxf", "не удалось создать папку %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QDir dir(folder);
    QStringList manifest{QStringLiteral("file,number,name,material,thickness,length,width,band_front,band_left,"
                                        "band_rear,band_right,x,y")};
    auto row = [&](const QString& file, const DrilledPanel& p, double x) {
        QStringList cells{file, p.label(), csvCell(p.name), csvCell(p.material), number(p.thickness), number(p.length),
                          number(p.width)};
        // The band columns follow the header's front, left, rear, right order by way of
        // CutListPanel's Top, Left, Bottom, Right.
        for (const int edge : {CutListPanel::Top, CutListPanel::Left, CutListPanel::Bottom, CutListPanel::Right})
            cells << number(p.bands[static_cast<size_t>(edge)]);
        // y is always 0, because panels sharing a file only ever shift along x.
        cells << number(x) << QStringLiteral("0");
        manifest << cells.join(QLatin1Char(','));
    };
    if (files == Files::PerPanel) {
        for (const DrilledPanel& panel : panels) {
            DxfWriter dxf;
            drawPanel(dxf, panel, {0, 0});
            const QString name = panelFileName(panel);
            // A failed save returns at once. Files already written stay in place, and no manifest
            // is written.
            if (!save(dir.filePath(name), dxf.finish(), reason)) return false;
            row(name, panel, 0);
        }
    } else {
        // Keys are the material plus the thickness as printed by number, kept in first-seen order,
        // so material-1.dxf holds the first panel's material.
        QStringList materials;
        for (const DrilledPanel& panel : panels) {
            const QString key = panel.material + QLatin1Char('/') + number(panel.thickness);
            if (!materials.contains(key)) materials << key;
        }
        for (int m = 0; m < materials.size(); ++m) {
            DxfWriter dxf;
            const QString name = QStringLiteral("material-%1.dxf").arg(m + 1);
            double x = 0;
            for (const DrilledPanel& panel : panels) {
                if (panel.material + QLatin1Char('/') + number(panel.thickness) != materials[m]) continue;
                drawPanel(dxf, panel, {x, 0});
                row(name, panel, x);
                // Each next panel starts its predecessor's length plus kGap further right: lengths
                // 600 and 400 put the panels at x 0 and x 650.
                x += panel.length + kGap;
            }
            if (!save(dir.filePath(name), dxf.finish(), reason)) return false;
        }
    }
    // The manifest is UTF-8 with a leading byte order mark and CRLF line ends, and the last line
    // is terminated too.
    const QByteArray bom("\xEF\xBB\xBF");
    return save(dir.filePath(QStringLiteral("manifest.csv")), bom + manifest.join(QStringLiteral("\r\n")).toUtf8() + "\r\n",
                reason);
}
