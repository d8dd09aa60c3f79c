// Russian translations of Qt itself.
#include "core/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace QtTranslation {

bool installRussian(QTranslator& translator) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QStringLiteral("qtbase_ru"), folder)) {
        std::fprintf(stderr, "morvane: переводы Qt (qtbase_ru) не найдены в %s\n", qPrintable(folder));
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace QtTranslation
