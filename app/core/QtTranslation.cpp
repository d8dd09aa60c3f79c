// The interface's language and the translations of Qt and of the application.
#include "core/QtTranslation.h"

#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace QtTranslation {

namespace {
// Russian until install() succeeds for another language; activeLanguage() and numberLocale() both
// read it.
QString active = QStringLiteral("ru");
}

QString chosenLanguage(const QString& localeName) {
    const QString stored = AppSettings().language();
    if (!stored.isEmpty()) return stored;
    const QString name = localeName.isEmpty() ? QLocale::system().name() : localeName;
    // C and POSIX name no language and fall to Russian like any ru locale; a locale such as de_DE
    // gives "en".
    if (name == QLatin1String("C") || name == QLatin1String("POSIX") || name.startsWith(QLatin1String("ru"))) {
        return QStringLiteral("ru");
    }
    return QStringLiteral("en");
}

QString activeLanguage() { return active; }

QLocale numberLocale() {
    if (active == QLatin1String("ru")) return QLocale(QLocale::Russian);
    // The C locale writes a decimal point; without group separators 1234.5 shows as "1234.5", not
    // "1,234.5".
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain;
}

bool installRussian(QTranslator& translator) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Looked up in Qt's installed translations folder, not beside the executable.
    if (!translator.load(QStringLiteral("qtbase_ru"), folder)) {
        std::fprintf(stderr, "morvane: переводы Qt (qtbase_ru) не найдены в %s\n", qPrintable(folder));
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

bool install(const QString& language, QTranslator& qtTranslator, QTranslator& appTranslator, const QString& folder) {
    if (language == QLatin1String("ru")) {
        // Russian needs no application translator, since the source texts are Russian; only Qt's
        // own texts are loaded.
        active = language;
        return installRussian(qtTranslator);
    }
    // Qt's own texts are English without a translation.
    const QString from = folder.isEmpty()
                             ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))
                             : folder;
    const QString file = QStringLiteral("morvane_") + language;
    // Only the base name is given; QTranslator::load tries it with the .qm suffix in the folder.
    if (!appTranslator.load(file, from)) {
        std::fprintf(stderr, "morvane: перевод %s не найден в %s\n", qPrintable(file), qPrintable(from));
        // Its result is ignored, and active keeps its value.
        installRussian(qtTranslator);  // without ours the interface stays Russian, and so does Qt
        return false;
    }
    // Changed only once our file has loaded, so a failed load keeps Russian number formatting too.
    active = language;
    return QCoreApplication::installTranslator(&appTranslator);
}

}  // namespace QtTranslation
