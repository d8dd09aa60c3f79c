/*
 * Builds the hand-worked wardrobe as cut-list parts, without the engine, and returns a price list
 * for it as the bytes of a file. Each part is filled by one helper from kind, position, size and
 * material. The price list is a fixed literal in the same line format that the price-list tests
 * parse.
 */
#include "app/estimate/EstimateTestData.h"

#include "tessarine.h"

namespace EstimateTestData {

namespace {

// Fills a part from the engine's kind constant, position, size and material. Only materials
// starting with «дуб» are marked textured; the coloured ones are not.
CutListPart part(int kind, double x, double y, double width, double height, double depth, double thickness,
                 const QString& material) {
    CutListPart item;
    item.part.kind = kind;
    item.part.x = x;
    item.part.y = y;
    item.part.width = width;
    item.part.height = height;
    item.part.depth = depth;
    item.part.thickness = thickness;
    item.material = material;
    item.textured = material.startsWith(QStringLiteral("дуб"));
    return item;
}

}  // namespace

// Sixteen parts: seven listed here, then three side shelves, three doors, the back, the left
// section board and the rod.
QVector<CutListPart> handWorkedParts() {
    const QString oak = QStringLiteral("дуб, светлый");
    const QString white = QStringLiteral("цвет #FFFFFF");
    const QString doorColour = QStringLiteral("цвет #54565B");
    QVector<CutListPart> parts{
        part(TESS_KIND_WALL_HORIZONTAL, -1600, 1100, 2800, 16, 600, 16, oak),
        part(TESS_KIND_WALL_VERTICAL, -1200, 0, 16, 2168, 600, 16, oak),
        part(TESS_KIND_WALL_VERTICAL, 1184, 0, 16, 2168, 600, 16, oak),
        part(TESS_KIND_WALL_HORIZONTAL, -1600, -1100, 2800, 16, 600, 16, oak),
        part(TESS_KIND_PARTITION, 400, 0, 16, 2168, 500, 16, oak),
        part(TESS_KIND_SHELF, -1184, 700, 1584, 16, 500, 16, oak),
        part(TESS_KIND_SHELF, 416, 316, 768, 16, 500, 16, oak),
    };
    // Side shelves at y 0, 500 and 1000.
    for (int i = 0; i < 3; ++i) parts << part(TESS_KIND_SIDE_SHELF_LEFT, -1600, 500 * i, 400, 16, 584, 16, oak);
    // The doors step 780 along x from −1184, giving −1184, −404 and 376, and each is 809.33 wide.
    for (int i = 0; i < 3; ++i) parts << part(TESS_KIND_DOOR, -1184 + 780 * i, 0, 809.33, 2158, 40, 40, doorColour);
    parts << part(TESS_PART_BACK_PANEL, -1199, 0, 2398, 2198, 3, 3, white);
    parts << part(TESS_PART_SECTION_BOARD_LEFT, -1600, 0, 400, 2168, 16, 16, oak);
    parts << part(TESS_KIND_ROD_HORIZONTAL, -1184, 550, 1584, 25, 25, 25, QStringLiteral("цвет #C0C0C0"));
    return parts;
}

// The header comes first, then the currency as escaped UTF-8 bytes and the percent settings. After
// those come board prices by material, thickness and unit (per m2 or per sheet of a given size),
// band prices by thickness, and door, rail, fitting, labour and extra prices.
QByteArray handWorkedPrices() {
    return QByteArrayLiteral(
        "morvane-prices | 1\n"
        "currency | \xE2\x82\xBD\n"
        "vat | 20\n"
        "markup | 12.5\n"
        "waste | 10\n"
        "assembly | 10\n"
        "board | дуб, светлый | 16 | m2 | 1234.56\n"
        "board | цвет #FFFFFF | 3 | sheet 2800x2070 | 999.99\n"
        "band | 2 | 33.33\n"
        "band | 0.4 | 7.77\n"
        "door | 4321\n"
        "rail | 456.78\n"
        "fitting | Штанга | m | 321.09\n"
        "fitting | Полкодержатель | pc | 3.5\n"
        "labour | part | 55.55\n"
        "labour | cut | 12.34\n"
        "labour | band | 9.99\n"
        "extra | Доставка | 1500\n");
}

}  // namespace EstimateTestData
