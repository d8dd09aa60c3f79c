// File-name utilities of the shell layer.
#include "ShellTest.h"

#include "QtTranslation.h"
#include "Shell.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTranslator>
#include <QTemporaryDir>
#include <QTest>

// Each row pairs a path with the name that must come back. Only the last suffix of the last path
// component goes, so 'oak.v2.jpg' keeps 'oak.v2'. A dot in a folder name is ignored, and a leading
// dot alone, as in '.config', is no extension.
void ShellTest::fileNameWithoutExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder and extension") << "/home/u/Шкаф в прихожую.wprj" << "Шкаф в прихожую";
    QTest::newRow("two dots") << "/a/b/oak.v2.jpg" << "oak.v2";
    QTest::newRow("no extension") << "/a/b/README" << "README";
    QTest::newRow("dot in folder only") << "/a.b/c" << "c";
    QTest::newRow("hidden file") << "/a/.config" << ".config";
}

void ShellTest::fileNameWithoutExtension() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(Shell::fileNameWithoutExtension(path), expected);
}

// On an empty folder the plain name comes back. Once 'дуб.jpg' and 'дуб_0.jpg' exist, the counter
// starts at 0 and moves on to 1. The second call passes the folder with a trailing slash, so no
// doubled separator may appear.
void ShellTest::uniqueFileNameSkipsTakenNames() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();  // without the trailing slash: it is added
    QCOMPARE(Shell::uniqueFileName(folder, QStringLiteral("дуб"), QStringLiteral(".jpg")), folder + "/дуб.jpg");

    for (const char* taken : {"дуб.jpg", "дуб_0.jpg"}) {
        QFile file(folder + "/" + QString::fromUtf8(taken));
        // Opening for writing creates the empty file, and QFile closes it at the end of each
        // iteration.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(Shell::uniqueFileName(folder + "/", QStringLiteral("дуб"), QStringLiteral(".jpg")), folder + "/дуб_1.jpg");
}

// Qt may put '&' shortcut marks in the standard button texts, so they are stripped before
// comparing. The translator is removed before it is destroyed so it does not outlive this test.
void ShellTest::qtDialogsSpeakRussian() {
    QTranslator translator;
    QVERIFY(QtTranslation::installRussian(translator));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
    QCoreApplication::removeTranslator(&translator);
}
