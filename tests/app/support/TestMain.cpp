// Shared test program main.
#include "app/support/TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace TestMain {

void useOwnHome(const QTemporaryDir& home) {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        // Each variable points to its own folder below home, e.g. home/XDG_CONFIG_HOME.
        qputenv(variable, QFile::encodeName(home.path() + QLatin1Char('/') + QString::fromLatin1(variable)));
    }
}

int run(const std::vector<QObject*>& tests) {
    // Qt's writable standard locations move to test folders, away from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QStringList arguments = QCoreApplication::arguments();
    QString only;
    // A first argument not starting with "-" is a class name, e.g. "SheetStockFileTest -v2"; it is
    // removed so QTest does not read it as a test function.
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-'))) only = arguments.takeAt(1);
    int failures = 0;
    bool ran = false;
    for (QObject* test : tests) {
        if (only.isEmpty() || only == QLatin1String(test->metaObject()->className())) {
            // qExec returns the count of failed test functions, summed over the classes run.
            failures += QTest::qExec(test, arguments);
            ran = true;
        }
    }
    // A named class that matches nothing runs no test and fails the program.
    if (!ran) {
        std::fprintf(stderr, "%s: no test class %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace TestMain
