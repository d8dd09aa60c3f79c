// Files written under a temporary name beside their target and moved over it when complete, so
// that a failed or cancelled output never replaces what was there.
#pragma once

#include <QString>

namespace TemporaryName {
// A new, empty file beside target whose name nothing else uses (".<target's name>.XXXXXX");
// empty when the folder refuses. Temporaries of that form for target left by a run that was
// killed (untouched for a minute) are removed first.
QString reserveBeside(const QString& target);
// Moves from over to (replacing it in one step); false with error set when it fails.
bool moveOver(const QString& from, const QString& to, QString* error);
}  // namespace TemporaryName
