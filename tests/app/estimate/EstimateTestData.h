// The cut-list test's hand-worked wardrobe as the engine gives its parts, and a price list for it.
#pragma once

#include "cutlist/CutList.h"

#include <QByteArray>
#include <QVector>

namespace EstimateTestData {

// Carcass 2400 x 2200 x 600 of 16 mm oak with a left section of three shelves 400 wide, a
// partition, two shelves, a rod, three doors on the 2368 opening and a white 3 mm back.
QVector<CutListPart> handWorkedParts();

// Prices for it, without one for the confirmat screws; markup 12.5 %, waste 10 %, assembly 10 %.
QByteArray handWorkedPrices();

}  // namespace EstimateTestData
