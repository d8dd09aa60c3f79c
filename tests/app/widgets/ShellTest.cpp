// File-name utilities of the shell layer.
#include "app/widgets/ShellTest.h"

#include "core/QtTranslation.h"
#include "widgets/Shell.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTranslator>
#include <QTemporaryDir>
#include <QTest>

// Only the last extension goes ("oak.v2.jpg" gives "oak.v2"); a dot in a folder name or a leading
// dot leaves the name whole.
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

void ShellTest::uniqueFileNameSkipsTakenNames() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();  // without the trailing slash: it is added
    // A free name comes back as folder, a slash, the base and the extension.
    QCOMPARE(Shell::uniqueFileName(folder, QStringLiteral("дуб"), QStringLiteral(".jpg")), folder + "/дуб.jpg");

    // With "дуб.jpg" and "дуб_0.jpg" taken, numbering starts at 0 and goes on to "дуб_1.jpg".
    for (const char* taken : {"дуб.jpg", "дуб_0.jpg"}) {
        QFile file(folder + "/" + QString::fromUtf8(taken));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Passing the folder with a trailing slash still gives a single slash.
    QCOMPARE(Shell::uniqueFileName(folder + "/", QStringLiteral("дуб"), QStringLiteral(".jpg")), folder + "/дуб_1.jpg");
}

void ShellTest::qtDialogsSpeakRussian() {
    QTranslator translator;
    QVERIFY(QtTranslation::installRussian(translator));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    // The "&" shortcut marks are removed before comparing the translated texts.
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
    // Removed so the Russian texts do not reach the widgets of later tests.
    QCoreApplication::removeTranslator(&translator);
}

void ShellTest::openInShellHandsTheDesktopACleanUrl_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");  // what the desktop's opener receives
    QTest::newRow("web page") << "https://morvane.example/support" << "https://morvane.example/support";
    // A local path becomes a file URL with its UTF-8 letters and its space percent-encoded.
    QTest::newRow("file with spaces") << "/tmp/Мой шкаф.wprj" << "file:///tmp/%D0%9C%D0%BE%D0%B9%20%D1%88%D0%BA%D0%B0%D1%84.wprj";
}

void ShellTest::openInShellHandsTheDesktopACleanUrl() {
    QFETCH(QString, target);
    QFETCH(QString, expected);
    // Without a desktop session Qt hands documents and web pages to xdg-open from PATH: put a
    // recording one first.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("opened.txt"));
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // arg() fills only %1 with the log path; the printf "%s" stays for the shell.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(log).toUtf8());
    opener.close();
    // The owner execute bit lets the PATH lookup run the script.
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    qunsetenv("XDG_CURRENT_DESKTOP");

    const bool opened = Shell::openInShell(target);
    // Restored right after the call, before any QVERIFY can return and leave PATH changed.
    qputenv("PATH", path);
    if (!desktop.isEmpty()) qputenv("XDG_CURRENT_DESKTOP", desktop);
    QVERIFY(opened);
    // The opener runs as a separate process, so its log appears later and is polled for.
    QTRY_VERIFY(QFileInfo(log).size() > 0);
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), expected);
    // An empty target is refused.
    QVERIFY(!Shell::openInShell(QString()));
}
