/*
 * Locates and lists the example projects. folder() derives the Examples directory from where the
 * engine library was loaded. all() returns the fixed file names in menu order, with captions
 * translated at the moment it is called.
 */
#include "core/ExampleDesigns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace ExampleDesigns {

QString folder(const QString& engineLibraryPath) {
    const QFileInfo library(engineLibraryPath);
    // A bare library name means dlopen found it on the search path, so the executable's folder is
    // used instead.
    const QString base = library.isAbsolute() ? library.absolutePath() : QCoreApplication::applicationDirPath();
    return QDir(base).filePath(QStringLiteral("Examples"));
}

QVector<Example> all() {
    // QT_TRANSLATE_NOOP only marks the captions for extraction; translate() in the loop looks them
    // up in the installed language.
    static const std::pair<const char*, const char*> kExamples[] = {
        {"hallway.wprj", QT_TRANSLATE_NOOP("ExampleDesigns", "Прихожая")},
        {"bedroom_mirrors.wprj", QT_TRANSLATE_NOOP("ExampleDesigns", "Спальня с зеркальными дверями")},
        {"niche.wprj", QT_TRANSLATE_NOOP("ExampleDesigns", "Узкая ниша")},
        {"side_sections.wprj", QT_TRANSLATE_NOOP("ExampleDesigns", "Шкаф с боковыми секциями")},
    };
    QVector<Example> examples;
    for (const auto& [file, caption] : kExamples)
        examples.append({QString::fromLatin1(file), QCoreApplication::translate("ExampleDesigns", caption)});
    return examples;
}

}  // namespace ExampleDesigns
