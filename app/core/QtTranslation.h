// The interface's language: Russian (the source texts) or English (translations/morvane_en.qm
// beside the executable), with Qt's own texts (dialog buttons, file dialogs) in the same language.
// Chosen once at start: the "Language" setting, else the desktop's locale (ru → Russian, any other
// language → English; the bare C locale names none and keeps Russian).
#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace QtTranslation {
// "ru" or "en" for the stored choice and the locale named (QLocale::system().name() when empty).
QString chosenLanguage(const QString& localeName = {});
// The language installed by install(), "ru" before.
QString activeLanguage();
// How the interface writes numbers it shows: the Russian way (decimal comma) in Russian, plainly
// (decimal point, no group separators) otherwise. Files never use it.
QLocale numberLocale();

// Installs the translators of language on the application: Qt's own into qtTranslator, ours
// (from folder, by default "translations" beside the executable) into appTranslator. false (and a
// line on standard error) when a file is missing; without ours the interface stays Russian.
bool install(const QString& language, QTranslator& qtTranslator, QTranslator& appTranslator,
             const QString& folder = {});

// Loads qtbase_ru from Qt's translations folder into translator and installs it on the
// application; false (and a line on standard error) when the file is missing.
bool installRussian(QTranslator& translator);
}  // namespace QtTranslation
