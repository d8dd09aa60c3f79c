// How a sliding door's height is divided into horizontal panels: the doors page's presets and the
// heights a user types. Heights are in millimetres, listed from the top, and always add up to the
// door's height.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class DoorDivision {
public:
    enum class Preset { One, TwoEqual, ThreeEqual, OneToTwo, TwoToOne, Mosaic4, Mosaic5, Mosaic6 };
    static constexpr int kMaxPanels = 6;
    // Below this a panel leaves no room for its infill between the profiles.
    static constexpr double kMinPanelHeight = 100;

    static QList<Preset> presets();
    static QString presetName(Preset preset);
    // The preset's heights for a door: whole millimetres, the last panel taking what rounding left.
    static std::vector<double> heights(Preset preset, double doorHeight);
    // The preset whose heights these are, if any.
    static std::optional<Preset> presetOf(const std::vector<double>& heights, double doorHeight);

    // Heights as the page shows them: numbers in the unit (millimetresPerUnit each), separated by "; ".
    static QString format(const std::vector<double>& heights, double millimetresPerUnit, int decimals);
    // Heights typed by the user, separated by ";" or spaces, with "." or "," as the decimal point.
    // One field may be "*": that panel takes the rest of the door. Without it, heights that do not add
    // up to the door are refused. error gets the reason.
    static std::optional<std::vector<double>> parse(const QString& text, double doorHeight,
                                                    double millimetresPerUnit, QString* error);
};
