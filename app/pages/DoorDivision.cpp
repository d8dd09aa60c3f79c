/*
 * Turns a door's height into panel heights from a preset's share list, recognises a preset from
 * heights, and converts heights to and from the text of the heights field. heights floors every
 * panel but the last to whole millimetres, so the list always sums to the door. presetOf
 * regenerates each preset's heights and compares them within kSumTolerance. format writes heights
 * in the page's unit; parse reads them back in millimetres, filling a "*" panel with the rest or
 * letting the last panel absorb a small rounding gap.
 */
#include "pages/DoorDivision.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <numeric>

namespace {

// Parts of the door, top to bottom, for each preset.
std::vector<int> shares(DoorDivision::Preset preset) {
    using P = DoorDivision::Preset;
    // Shares are relative: {1, 2} gives the top panel a third of the door and the bottom two
    // thirds.
    switch (preset) {
    case P::One: return {1};
    case P::TwoEqual: return {1, 1};
    case P::ThreeEqual: return {1, 1, 1};
    case P::OneToTwo: return {1, 2};
    case P::TwoToOne: return {2, 1};
    case P::Mosaic4: return {1, 1, 1, 1};
    case P::Mosaic5: return {1, 1, 1, 1, 1};
    case P::Mosaic6: return {1, 1, 1, 1, 1, 1};
    }
    return {1};
}

// Largest difference in millimetres at which two heights count as equal in presetOf; parse also
// starts its sum check from it.
constexpr double kSumTolerance = 0.01;

// Group separators would split a height at the separators the heights are typed with.
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Whole values print without decimals and others with one: 667 gives "667", 666.5 gives "666.5".
QString millimetres(double value) {
    return numberLocale().toString(value, 'f', value == std::round(value) ? 0 : 1);
}

}  // namespace

// This is the order of the division list and of presetOf's search; the first preset that matches
// wins.
QList<DoorDivision::Preset> DoorDivision::presets() {
    return {Preset::One,      Preset::TwoEqual, Preset::ThreeEqual, Preset::OneToTwo,
            Preset::TwoToOne, Preset::Mosaic4,  Preset::Mosaic5,    Preset::Mosaic6};
}

QString DoorDivision::presetName(Preset preset) {
    switch (preset) {
    case Preset::One: return QCoreApplication::translate("DoorDivision", "Одна панель");
    case Preset::TwoEqual: return QCoreApplication::translate("DoorDivision", "Две равные");
    case Preset::ThreeEqual: return QCoreApplication::translate("DoorDivision", "Три равные");
    case Preset::OneToTwo: return QCoreApplication::translate("DoorDivision", "1:2");
    case Preset::TwoToOne: return QCoreApplication::translate("DoorDivision", "2:1");
    case Preset::Mosaic4: return QCoreApplication::translate("DoorDivision", "Мозаика, 4 панели");
    case Preset::Mosaic5: return QCoreApplication::translate("DoorDivision", "Мозаика, 5 панелей");
    case Preset::Mosaic6: return QCoreApplication::translate("DoorDivision", "Мозаика, 6 панелей");
    }
    return {};
}

// E.g. TwoToOne on a 2000 mm door: floor(2000·2/3) = 1333, and the last panel gets 2000 − 1333 =
// 667.
std::vector<double> DoorDivision::heights(Preset preset, double doorHeight) {
    const std::vector<int> parts = shares(preset);
    const int total = std::accumulate(parts.begin(), parts.end(), 0);
    std::vector<double> result;
    double used = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const double height = std::floor(doorHeight * parts[i] / total);
        result.push_back(height);
        used += height;
    }
    result.push_back(doorHeight - used);
    return result;
}

// A preset with a different panel count is skipped before any height is compared, so ThreeEqual
// and Mosaic4 can never match the same list.
std::optional<DoorDivision::Preset> DoorDivision::presetOf(const std::vector<double>& heights, double doorHeight) {
    for (Preset preset : presets()) {
        const std::vector<double> candidate = DoorDivision::heights(preset, doorHeight);
        if (candidate.size() != heights.size()) continue;
        bool same = true;
        for (size_t i = 0; i < heights.size() && same; ++i) same = std::abs(candidate[i] - heights[i]) <= kSumTolerance;
        if (same) return preset;
    }
    return std::nullopt;
}

// The decimal point is the locale's, which parse accepts as "." or ",". E.g. 667 mm at 10 mm per
// unit with one decimal gives "66.7" or "66,7".
QString DoorDivision::format(const std::vector<double>& heights, double millimetresPerUnit, int decimals) {
    QStringList fields;
    for (double height : heights) fields << numberLocale().toString(height / millimetresPerUnit, 'f', decimals);
    return fields.join(QStringLiteral("; "));
}

std::optional<std::vector<double>> DoorDivision::parse(const QString& typed, double doorHeight,
                                                       double millimetresPerUnit, QString* error) {
    auto refuse = [error](const QString& reason) -> std::optional<std::vector<double>> {
        if (error) *error = reason;
        return std::nullopt;
    };
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    // Runs of ";" and whitespace count as one separator, so "600; 700  *" yields three fields.
    const QStringList fields = typed.trimmed().split(separators, Qt::SkipEmptyParts);
    if (fields.isEmpty() || fields.size() > kMaxPanels)
        return refuse(QCoreApplication::translate("DoorDivision", "Дверь делится на панели от 1 до %1.").arg(kMaxPanels));

    std::vector<double> heights;
    // Index of the "*" panel, or -1; its slot holds 0 until the other fields are summed.
    int rest = -1;
    double sum = 0;
    for (const QString& field : fields) {
        if (field == QLatin1String("*")) {
            if (rest >= 0) return refuse(QCoreApplication::translate("DoorDivision", "Знак «*» может стоять только у одной панели."));
            rest = static_cast<int>(heights.size());
            heights.push_back(0);
            continue;
        }
        QString number = field;
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        // A field that is not a number leaves ok false and is refused just below, as are zero and
        // negative heights.
        const double value = number.toDouble(&ok) * millimetresPerUnit;
        if (!ok || !std::isfinite(value) || value <= 0) return refuse(QCoreApplication::translate("DoorDivision", "«%1» — не высота панели.").arg(field));
        heights.push_back(value);
        sum += value;
    }
    // E.g. door 2000 and "600;*;700": heights [600, 0, 700], sum 1300, so the middle panel gets
    // 700. Without "*", the allowed gap grows with the unit and the field count: at 10 mm per unit
    // with three fields it is 0.01 + 0.05·10·3 = 1.51 mm.
    if (rest >= 0) {
        heights[rest] = doorHeight - sum;
    } else if (std::abs(sum - doorHeight) > kSumTolerance + 0.05 * millimetresPerUnit * fields.size()) {
        return refuse(QCoreApplication::translate("DoorDivision", "Высоты панелей в сумме должны дать высоту двери, %1 мм; у вас %2 мм. "
                           "Поставьте «*» вместо одной высоты, чтобы эта панель заняла остаток.")
                          .arg(millimetres(doorHeight), millimetres(sum)));
    } else {
        // E.g. "66.7 66.7 66.7" at 10 mm per unit on a 2000 mm door sums to 2001; that 1 mm gap is
        // within 1.51, so the last panel becomes 666.
        heights.back() += doorHeight - sum;  // heights shown rounded in a coarse unit: the last takes the rest
    }
    // This also catches a "*" panel whose rest came out small or negative because the typed
    // heights nearly filled or exceeded the door.
    for (double height : heights)
        if (height < kMinPanelHeight)
            return refuse(QCoreApplication::translate("DoorDivision", "Панель ниже %1 мм не поместится между профилями.").arg(kMinPanelHeight));
    return heights;
}
