// Ordering names the way people count: "2. Камень" before "10. Металл".
#pragma once

#include <QString>

namespace NaturalOrder {

// Negative, zero or positive as a sorts before, with or after b. Both names are trimmed; where both
// have a digit at the same position their digit runs are compared as numbers, elsewhere the
// characters by code; a name that runs out first sorts first.
int compare(const QString& a, const QString& b);

inline bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }

}  // namespace NaturalOrder
