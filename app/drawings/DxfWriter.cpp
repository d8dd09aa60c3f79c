/*
 * Builds a DXF R12 file in memory. Each drawing call appends its group pairs to entities_ and
 * widens the bounding box that finish writes as the header's extents. addLayer only records names
 * and colours. finish emits the header, the line type, layer and text style tables, an empty
 * blocks section, and then the stored entities. Because the tables are built in finish, layers may
 * be added before or after the entities that use them, and finish can be called at any time
 * without changing the writer.
 */
#include "drawings/DxfWriter.h"

namespace {

// A group is the code right-aligned in three characters, a newline, the value and a newline: code
// 8 with "EDGE" gives "  8\nEDGE\n".
QByteArray group(int code, const QByteArray& value) {
    return QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

// Numbers never depend on the locale; millimetres to a thousandth.
QByteArray decimal(double value) {
    // Three decimals are printed, then trailing zeros are dropped but one is kept after the point.
    // So 12.5 gives "12.5" and 3 gives "3.0", while -0.0001 comes out as "-0.0" and is written as
    // "0.0".
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.append('0');
    return text == "-0.0" ? QByteArray("0.0") : text;
}

// Text in the drawing's code page, Windows-1251: ASCII, the Cyrillic letters; anything else as
// \U+XXXX.
QByteArray codePage(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Printable ASCII passes unchanged. The Cyrillic block maps in order onto 0xC0 upward, so
        // U+0410 gives 0xC0 and U+044F gives 0xFF, while a tab becomes \U+0009.
        if (u >= 32 && u < 127) out.append(static_cast<char>(u));
        else if (u >= 0x0410 && u <= 0x044F) out.append(static_cast<char>(0xC0 + (u - 0x0410)));
        else if (u == 0x0401) out.append('\xA8');
        else if (u == 0x0451) out.append('\xB8');
        else out.append("\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0'));
    }
    return out;
}

}  // namespace

// A repeated name is ignored and keeps its first colour. layers_ and colours_ grow together, so
// index i in one matches index i in the other.
void DxfWriter::addLayer(const QString& name, int colour) {
    if (layers_.contains(name)) return;
    layers_ << name;
    colours_ << colour;
}

void DxfWriter::pair(int code, const QString& value) { entities_ += group(code, codePage(value)); }

void DxfWriter::number(int code, double value) { entities_ += group(code, decimal(value)); }

// An offset of 1 writes codes 11, 21 and 31, the second point of a LINE. z is always 0.
void DxfWriter::point(QPointF p, int offset) {
    number(10 + offset, p.x());
    number(20 + offset, p.y());
    number(30 + offset, 0);
    grow(p);
}

void DxfWriter::grow(QPointF p) {
    // The first point sets both corners. Until then min_ and max_ stay at (0, 0), which is what
    // finish writes for an empty drawing.
    if (empty_) {
        min_ = max_ = p;
        empty_ = false;
        return;
    }
    min_ = QPointF(qMin(min_.x(), p.x()), qMin(min_.y(), p.y()));
    max_ = QPointF(qMax(max_.x(), p.x()), qMax(max_.y(), p.y()));
}

void DxfWriter::line(const QString& layer, QPointF from, QPointF to) {
    pair(0, QStringLiteral("LINE"));
    pair(8, layer);
    point(from);
    point(to, 1);
}

void DxfWriter::closedOutline(const QString& layer, const QVector<QPointF>& points) {
    pair(0, QStringLiteral("POLYLINE"));
    pair(8, layer);
    // Group 66 = 1 says vertices follow, and 70 = 1 closes the polyline. The 10/20/30 point is a
    // zero placeholder written through number rather than point, so it leaves the extents alone.
    pair(66, QStringLiteral("1"));
    number(10, 0);
    number(20, 0);
    number(30, 0);
    pair(70, QStringLiteral("1"));
    for (const QPointF& p : points) {
        pair(0, QStringLiteral("VERTEX"));
        pair(8, layer);
        point(p);
    }
    pair(0, QStringLiteral("SEQEND"));
    pair(8, layer);
}

void DxfWriter::circle(const QString& layer, QPointF centre, double radius) {
    pair(0, QStringLiteral("CIRCLE"));
    pair(8, layer);
    point(centre);
    number(40, radius);
    // point only grows the box by the centre, so the two opposite corners of the circle's square
    // are added here.
    grow(centre - QPointF(radius, radius));
    grow(centre + QPointF(radius, radius));
}

void DxfWriter::text(const QString& layer, QPointF at, double height, const QString& text) {
    pair(0, QStringLiteral("TEXT"));
    pair(8, layer);
    // Only the anchor enters the extents; the size of the text itself does not.
    point(at);
    number(40, height);
    pair(1, text);
}

QByteArray DxfWriter::finish() const {
    QByteArray out;
    auto put = [&out](int code, const QByteArray& value) { out += group(code, value); };
    auto xyz = [&](int code, QPointF p) {
        put(code, decimal(p.x()));
        put(code + 10, decimal(p.y()));
        put(code + 20, "0.0");
    };
    put(0, "SECTION");
    put(2, "HEADER");
    put(9, "$ACADVER");
    put(1, "AC1009");
    put(9, "$DWGCODEPAGE");
    put(3, "ANSI_1251");
    put(9, "$INSBASE");
    xyz(10, {0, 0});
    put(9, "$EXTMIN");
    xyz(10, min_);
    put(9, "$EXTMAX");
    xyz(10, max_);
    // A $MEASUREMENT of 1 marks the drawing as metric.
    put(9, "$MEASUREMENT");
    put(70, "1");
    put(0, "ENDSEC");

    put(0, "SECTION");
    put(2, "TABLES");
    put(0, "TABLE");
    put(2, "LTYPE");
    put(70, "1");
    put(0, "LTYPE");
    put(2, "CONTINUOUS");
    put(70, "0");
    put(3, "Solid line");
    put(72, "65");
    put(73, "0");
    put(40, "0.0");
    put(0, "ENDTAB");
    put(0, "TABLE");
    put(2, "LAYER");
    // The count includes layer 0, which always comes first, in colour 7, ahead of the added
    // layers.
    put(70, QByteArray::number(layers_.size() + 1));
    const QStringList names = QStringList{QStringLiteral("0")} + layers_;
    for (int i = 0; i < names.size(); ++i) {
        put(0, "LAYER");
        put(2, codePage(names[i]));
        put(70, "0");
        put(62, QByteArray::number(i == 0 ? 7 : colours_[i - 1]));
        put(6, "CONTINUOUS");
    }
    put(0, "ENDTAB");
    put(0, "TABLE");
    put(2, "STYLE");
    put(70, "1");
    put(0, "STYLE");
    put(2, "STANDARD");
    put(70, "0");
    put(40, "0.0");
    put(41, "1.0");
    put(50, "0.0");
    put(71, "0");
    put(42, "2.5");
    put(3, "txt");
    put(4, "");
    put(0, "ENDTAB");
    put(0, "ENDSEC");

    put(0, "SECTION");
    put(2, "BLOCKS");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "ENTITIES");
    out += entities_;
    put(0, "ENDSEC");
    put(0, "EOF");
    return out;
}
