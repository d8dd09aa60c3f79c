// One line of the estimate: what, how much (in thousandths of its unit), at what price, for what
// sum; the sum is the quantity as shown times the price, rounded to the kopeck.
#pragma once

#include <QString>

#include <cstdint>

struct EstimateLine final {
    enum class Group { Materials, Edging, Doors, Fittings, Work, Extras };

    Group group = Group::Materials;
    QString name;
    qint64 quantity = 0;  // thousandths of the unit
    QString unit;
    qint64 price = 0;     // kopecks a unit
    qint64 sum = 0;       // kopecks
    bool missingPrice = false;
};
