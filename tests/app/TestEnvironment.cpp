// Test paths from the environment ctest sets, with defaults for a run from the build tree.
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>

namespace TestEnvironment {

QString runDir() {
    const QString fromEnvironment = qEnvironmentVariable("MORVANE_RUN_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../run"));
}

QString fakeEngineDir(const QString& name) {
    // Built beside the test program.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

}  // namespace TestEnvironment
