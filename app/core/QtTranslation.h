// Qt's own texts (dialog buttons, file dialogs) in Russian, whatever the user's locale.
#pragma once

class QTranslator;

namespace QtTranslation {
// Loads qtbase_ru from Qt's translations folder into translator and installs it on the
// application; false (and a line on standard error) when the file is missing.
bool installRussian(QTranslator& translator);
}  // namespace QtTranslation
