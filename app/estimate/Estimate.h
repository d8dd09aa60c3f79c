// The estimate of a wardrobe: its cut list priced by a price list, in lines grouped as materials,
// edging, doors, fittings, work and extras, then the subtotal, the markup, VAT and the total, all
// in kopecks. Each line's sum is rounded to the kopeck from the quantity as shown, and the totals
// are made of those sums, so that printed lines add up to the printed total. A material, fitting
// or work without a price is a line counted as 0 and named in the warning.
#pragma once

#include "estimate/EstimateLine.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CutList;
class PriceList;

class Estimate final {
public:
    // Shelf supports under each loose shelf, confirmat screws in each side wall and partition (two
    // at each end).
    static constexpr int kSupportsPerShelf = 4;
    static constexpr int kScrewsPerUpright = 4;

    // Whole sheets of a material and thickness (millimetres) when the sheet layout knows them;
    // a negative answer (or no function) leaves the count to the area and the waste percentage.
    using SheetCount = std::function<int(const QString& material, double thickness)>;

    static Estimate compute(const CutList& list, const PriceList& prices, const SheetCount& sheets = {});

    const QVector<EstimateLine>& lines() const { return lines_; }
    qint64 subtotal() const { return subtotal_; }
    qint64 markupPercent() const { return markupPercent_; }  // hundredths of a percent
    qint64 markup() const { return markup_; }
    qint64 vatPercent() const { return vatPercent_; }
    qint64 vat() const { return vat_; }
    qint64 total() const { return total_; }
    QString currency() const { return currency_; }
    // The lines without a price; empty when every line has one.
    const QStringList& missing() const { return missing_; }
    // "Нет цены: …; counted as 0" or empty.
    QString warning() const;

    static QString groupName(EstimateLine::Group group);

private:
    void add(EstimateLine line, bool priced);
    void addMaterials(const CutList& list, const PriceList& prices, const SheetCount& sheets);
    void addEdging(const CutList& list, const PriceList& prices);
    void addDoors(const CutList& list, const PriceList& prices);
    void addFittings(const CutList& list, const PriceList& prices);
    void addWork(const CutList& list, const PriceList& prices);
    void addExtras(const PriceList& prices);
    void addTotals(const PriceList& prices);
    qint64 sumOf(std::initializer_list<EstimateLine::Group> groups) const;

    QVector<EstimateLine> lines_;
    QStringList missing_;
    qint64 subtotal_ = 0, markupPercent_ = 0, markup_ = 0, vatPercent_ = 0, vat_ = 0, total_ = 0;
    QString currency_;
};
