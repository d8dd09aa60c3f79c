/*
 * Builds a priced quote from a cut list and a price list. compute runs the steps in a fixed order,
 * and each step adds its lines through add, which marks unpriced lines and works out their sums.
 * The assembly line in addWork sums the goods groups, so it must follow them, and addTotals must
 * come last. Quantities are kept in thousandths of their unit, sizes in hundredths of a millimetre
 * and percentages in hundredths of a percent, all as whole numbers.
 */
#include "estimate/Estimate.h"

#include "cutlist/CutList.h"
#include "estimate/Money.h"
#include "estimate/PriceList.h"
#include "tessarine.h"

#include <algorithm>
#include <cmath>

namespace {

using Group = EstimateLine::Group;
using Kind = PriceEntry::Kind;

// The cut list keeps sizes to a hundredth of a millimetre; so do the sums here, in whole numbers.
qint64 hundredths(double mm) { return std::llround(mm * 100); }

// Square hundredths of a millimetre in a thousandth of a square metre.
constexpr qint64 kAreaPerThousandth = 10'000'000;

bool isDoor(const CutListPanel& panel) { return panel.kind == TESS_KIND_DOOR; }
bool isShelf(int kind) {
    return kind == TESS_KIND_SHELF || kind == TESS_KIND_SIDE_SHELF_LEFT || kind == TESS_KIND_SIDE_SHELF_RIGHT;
}
bool isUpright(int kind) { return kind == TESS_KIND_WALL_VERTICAL || kind == TESS_KIND_PARTITION; }

const QString kDoorsFitting = QStringLiteral("Двери-купе");
const QString kUpperRail = QStringLiteral("Направляющая верхняя");
const QString kLowerRail = QStringLiteral("Направляющая нижняя");

QString thicknessText(qint64 hundredthsOfMm) {
    // The decimal point is shown as a comma.
    return Money::formatHundredths(hundredthsOfMm, true).replace(QLatin1Char('.'), QLatin1Char(','));
}

const QString kSquareMetres = QStringLiteral("м²");
const QString kMetres = QStringLiteral("м");
const QString kPieces = QStringLiteral("шт.");
const QString kSheets = QStringLiteral("лист");
const QString kLumpSum = QStringLiteral("усл.");

}  // namespace

Estimate Estimate::compute(const CutList& list, const PriceList& prices, const SheetCount& sheets) {
    Estimate estimate;
    estimate.currency_ = prices.currency();
    estimate.addMaterials(list, prices, sheets);
    estimate.addEdging(list, prices);
    estimate.addDoors(list, prices);
    estimate.addFittings(list, prices);
    estimate.addWork(list, prices);
    estimate.addExtras(prices);
    estimate.addTotals(prices);
    return estimate;
}

// Every line passes through here. An unpriced line is costed at 0 and its name is kept for
// warning(). The sum is quantity × price / 1000, rounded, so 2.5 m (2500) at a price of 12000
// gives 30000.
void Estimate::add(EstimateLine line, bool priced) {
    line.missingPrice = !priced;
    if (!priced) {
        line.price = 0;
        missing_ << line.name;
    }
    line.sum = Money::mulDivRound(line.quantity, line.price, 1000);
    lines_.append(line);
}

// Boards other than the doors, by material and thickness in the order of the list; the area plus
// the waste percentage, or whole sheets where the material is sold by the sheet.
void Estimate::addMaterials(const CutList& list, const PriceList& prices, const SheetCount& sheets) {
    // There is one row per material and thickness, with thickness compared in hundredths;
    // thicknessMm keeps the first panel's millimetres for the sheet counter.
    struct Board {
        QString material;
        qint64 thickness;
        double thicknessMm;
        qint64 area;  // square hundredths of a millimetre
    };
    QVector<Board> boards;
    for (const CutListPanel& panel : list.panels()) {
        if (isDoor(panel)) continue;
        const qint64 thickness = hundredths(panel.thickness);
        // Example: two 2000 × 600 boards give 200000 × 60000 × 2 = 2.4 × 10^10, that is 2.4 m².
        const qint64 area = hundredths(panel.length) * hundredths(panel.width) * panel.quantity;
        auto board = std::find_if(boards.begin(), boards.end(), [&](const Board& b) {
            return b.material == panel.material && b.thickness == thickness;
        });
        if (board == boards.end()) boards.append({panel.material, thickness, panel.thickness, area});
        else board->area += area;
    }
    // Waste is in hundredths of a percent, so 1000 means 10 %; it applies to both the area and the
    // sheet count.
    const qint64 waste = prices.percent(Kind::Waste);
    for (const Board& board : boards) {
        const PriceEntry* price = prices.find(Kind::Board, board.material, board.thickness);
        EstimateLine line;
        line.group = Group::Materials;
        line.name = QStringLiteral("%1, %2 мм").arg(board.material, thicknessText(board.thickness));
        if (price && price->unit == PriceEntry::Unit::Sheet) {
            // The sheet counter's answer is used when it gives one. A negative answer, or no
            // counter at all, falls back to dividing the area plus waste by the sheet's area.
            int count = sheets ? sheets(board.material, board.thicknessMm) : -1;
            if (count < 0) {
                const __int128 needed = static_cast<__int128>(board.area) * (10000 + waste);
                const __int128 sheet = static_cast<__int128>(price->sheetLength) * 100 * price->sheetWidth * 100 * 10000;
                // The count is rounded up, computed in 128 bits so the products cannot overflow,
                // and capped at a million. Example: 2.4 m² with 10 % waste is 2.64 × 10^14,
                // against 5.796 × 10^14 for a 2800 × 2070 sheet, so one sheet.
                count = static_cast<int>(std::min<__int128>((needed + sheet - 1) / sheet, 1'000'000));
            }
            line.name += QStringLiteral(" (лист %1 × %2)").arg(price->sheetLength).arg(price->sheetWidth);
            line.quantity = qint64(count) * 1000;
            line.unit = kSheets;
        } else {
            // The same boards priced by area: 2.4 × 10^10 × 11000 / 10^11 = 2640, that is 2.64 m².
            line.quantity = Money::mulDivRound(board.area, 10000 + waste, kAreaPerThousandth * 10000);
            line.unit = kSquareMetres;
        }
        if (price) line.price = price->value;
        add(line, price != nullptr);
    }
}

void Estimate::addEdging(const CutList& list, const PriceList& prices) {
    struct Band {
        qint64 thickness;
        qint64 length;  // hundredths of a millimetre
    };
    QVector<Band> bands;
    for (const CutListPanel& panel : list.panels()) {
        for (int edge = 0; edge < 4; ++edge) {
            const qint64 thickness = hundredths(panel.bands[static_cast<size_t>(edge)]);
            if (thickness <= 0) continue;
            // Top and bottom edges run along the length, left and right along the width. Bands are
            // merged by thickness alone, whatever the panel's material.
            const bool along = edge == CutListPanel::Top || edge == CutListPanel::Bottom;
            const qint64 length = hundredths(along ? panel.length : panel.width) * panel.quantity;
            auto band = std::find_if(bands.begin(), bands.end(), [&](const Band& b) { return b.thickness == thickness; });
            if (band == bands.end()) bands.append({thickness, length});
            else band->length += length;
        }
    }
    for (const Band& band : bands) {
        const PriceEntry* price = prices.find(Kind::Band, {}, band.thickness);
        EstimateLine line;
        line.group = Group::Edging;
        line.name = QStringLiteral("Кромка %1 мм").arg(thicknessText(band.thickness));
        // 2000 mm of band on two panels is 400000 hundredths, which becomes 4000 here, or 4 m.
        line.quantity = Money::mulDivRound(band.length, 1, 100);  // millimetres are thousandths of a metre
        line.unit = kMetres;
        if (price) line.price = price->value;
        add(line, price != nullptr);
    }
}

// A door is priced by the area of its front, with its infills: the list's door rows (whole doors or
// their board infills) and its mirror and glass are not priced again.
void Estimate::addDoors(const CutList& list, const PriceList& prices) {
    qint64 area = 0;
    int doors = 0;
    // Only door fronts are counted; a quote without doors gets no door line.
    for (const CutListPanel& panel : list.doorFronts()) {
        area += hundredths(panel.length) * hundredths(panel.width) * panel.quantity;
        doors += panel.quantity;
    }
    if (doors > 0) {
        const PriceEntry* price = prices.find(Kind::Door);
        EstimateLine line;
        line.group = Group::Doors;
        line.name = QStringLiteral("Двери-купе, %1 шт., по площади фасада").arg(doors);
        line.quantity = Money::mulDivRound(area, 1, kAreaPerThousandth);
        line.unit = kSquareMetres;
        if (price) line.price = price->value;
        add(line, price != nullptr);
    }
    // Both rails share the one Rail price, but each rail fitting gets its own line, sized by its
    // length in metres.
    const PriceEntry* rail = prices.find(Kind::Rail);
    for (const CutListFitting& fitting : list.fittings()) {
        if (fitting.name != kUpperRail && fitting.name != kLowerRail) continue;
        EstimateLine line;
        line.group = Group::Doors;
        line.name = fitting.name;
        line.quantity = Money::mulDivRound(hundredths(fitting.length) * fitting.quantity, 1, 100);
        line.unit = kMetres;
        if (rail) line.price = rail->value;
        add(line, rail != nullptr);
    }
}

void Estimate::addFittings(const CutList& list, const PriceList& prices) {
    const auto addFitting = [&](const QString& name, const QString& shownName, double length, int quantity) {
        const PriceEntry* price = prices.find(Kind::Fitting, name);
        // A fitting with a length is counted in metres unless its price is per piece. Without a
        // length, or when priced by the piece, it is counted in pieces.
        const bool byMetre = length > 0 && (!price || price->unit == PriceEntry::Unit::Metre);
        EstimateLine line;
        line.group = Group::Fittings;
        line.name = shownName;
        line.quantity = byMetre ? Money::mulDivRound(hundredths(length) * quantity, 1, 100) : qint64(quantity) * 1000;
        line.unit = byMetre ? kMetres : kPieces;
        if (price) line.price = price->value;
        add(line, price != nullptr);
    };
    for (const CutListFitting& fitting : list.fittings()) {
        // Door infills, the door set and the rails are already covered by addDoors.
        if (fitting.doorInfill || fitting.name == kDoorsFitting || fitting.name == kUpperRail ||
            fitting.name == kLowerRail)
            continue;
        QString shown = fitting.name;
        if (!fitting.size.isEmpty()) shown += QLatin1Char(' ') + fitting.size;
        else if (fitting.length > 0)
            shown += QStringLiteral(" %1 мм").arg(thicknessText(hundredths(fitting.length)));
        // The price is looked up by the bare name, while the line shows the size or length beside
        // it.
        addFitting(fitting.name, shown, fitting.length, fitting.quantity);
    }
    int shelves = 0, uprights = 0;
    for (const CutListPanel& panel : list.panels()) {
        if (isShelf(panel.kind)) shelves += panel.quantity;
        if (isUpright(panel.kind)) uprights += panel.quantity;
    }
    if (shelves > 0) {
        const QString name = QStringLiteral("Полкодержатель");
        // Shelf supports and confirmat screws are derived from panel counts: kSupportsPerShelf per
        // shelf and kScrewsPerUpright per upright or partition.
        addFitting(name, name, 0, shelves * kSupportsPerShelf);
    }
    if (uprights > 0) {
        const QString name = QStringLiteral("Конфирмат");
        addFitting(name, name, 0, uprights * kScrewsPerUpright);
    }
}

void Estimate::addWork(const CutList& list, const PriceList& prices) {
    qint64 parts = 0, cut = 0, banded = 0;  // pieces; hundredths of a millimetre
    for (const CutListPanel& panel : list.panels()) {
        if (isDoor(panel)) continue;
        parts += panel.quantity;
        // Cutting counts the full perimeter of each piece's cut size; banding counts each banded
        // edge at the finished length or width.
        cut += 2 * (hundredths(panel.cutLength()) + hundredths(panel.cutWidth())) * panel.quantity;
        for (int edge = 0; edge < 4; ++edge) {
            if (panel.bands[static_cast<size_t>(edge)] <= 0) continue;
            const bool along = edge == CutListPanel::Top || edge == CutListPanel::Bottom;
            banded += hundredths(along ? panel.length : panel.width) * panel.quantity;
        }
    }
    const auto addLabour = [&](const QString& item, const QString& name, qint64 quantity, const QString& unit) {
        // Work with nothing to do gets no line.
        if (quantity <= 0) return;
        const PriceEntry* price = prices.find(Kind::Labour, item);
        EstimateLine line;
        line.group = Group::Work;
        line.name = name;
        line.quantity = quantity;
        line.unit = unit;
        if (price) line.price = price->value;
        add(line, price != nullptr);
    };
    addLabour(QStringLiteral("part"), QStringLiteral("Обработка деталей"), parts * 1000, kPieces);
    addLabour(QStringLiteral("cut"), QStringLiteral("Распил"), Money::mulDivRound(cut, 1, 100), kMetres);
    addLabour(QStringLiteral("band"), QStringLiteral("Кромкооблицовка"), Money::mulDivRound(banded, 1, 100), kMetres);
    const qint64 assembly = prices.percent(Kind::Assembly);
    // Assembly needs both an Assembly entry and a positive percentage. It is a lump sum priced as
    // that share of the goods, so goods of 100000 at 15 % (1500) give 15000.
    if (prices.find(Kind::Assembly) && assembly > 0) {
        const qint64 goods = sumOf({Group::Materials, Group::Edging, Group::Doors, Group::Fittings});
        EstimateLine line;
        line.group = Group::Work;
        line.name = QStringLiteral("Сборка, %1 % от материалов, кромки, дверей и фурнитуры")
                        .arg(Money::formatHundredths(assembly, true).replace(QLatin1Char('.'), QLatin1Char(',')));
        line.quantity = 1000;
        line.unit = kLumpSum;
        line.price = Money::mulDivRound(goods, assembly, 10000);
        add(line, true);
    }
}

void Estimate::addExtras(const PriceList& prices) {
    for (const PriceEntry& entry : prices.entries()) {
        // Each Extra entry becomes a lump-sum line at its own value, always counted as priced.
        if (entry.kind != Kind::Extra) continue;
        EstimateLine line;
        line.group = Group::Extras;
        line.name = entry.name;
        line.quantity = 1000;
        line.unit = kLumpSum;
        line.price = entry.value;
        add(line, true);
    }
}

void Estimate::addTotals(const PriceList& prices) {
    subtotal_ = 0;
    // The running subtotal is capped at Money::kMaxSum after each line.
    for (const EstimateLine& line : lines_) subtotal_ = std::min(subtotal_ + line.sum, Money::kMaxSum);
    markupPercent_ = prices.percent(Kind::Markup);
    markup_ = Money::mulDivRound(subtotal_, markupPercent_, 10000);
    vatPercent_ = prices.percent(Kind::Vat);
    // VAT is charged on the subtotal plus markup. For example, 100000 with a 20 % markup gives
    // 20000, and 20 % VAT on 120000 gives 24000, for a total of 144000.
    vat_ = Money::mulDivRound(subtotal_ + markup_, vatPercent_, 10000);
    total_ = subtotal_ + markup_ + vat_;
}

qint64 Estimate::sumOf(std::initializer_list<EstimateLine::Group> groups) const {
    qint64 sum = 0;
    for (const EstimateLine& line : lines_)
        if (std::find(groups.begin(), groups.end(), line.group) != groups.end()) sum += line.sum;
    return sum;
}

QString Estimate::warning() const {
    if (missing_.isEmpty()) return {};
    // Empty when every line had a price. A name is listed once for each unpriced line added under
    // it.
    return QStringLiteral("Нет цены (%1, посчитано как 0): %2").arg(missing_.size()).arg(missing_.join(QStringLiteral("; ")));
}

QString Estimate::groupName(EstimateLine::Group group) {
    switch (group) {
    case Group::Materials: return QStringLiteral("Материалы");
    case Group::Edging: return QStringLiteral("Кромка");
    case Group::Doors: return QStringLiteral("Двери");
    case Group::Fittings: return QStringLiteral("Фурнитура");
    case Group::Work: return QStringLiteral("Работа");
    case Group::Extras: return QStringLiteral("Дополнительно");
    }
    // Reached only for a value outside the enum's named groups.
    return {};
}
