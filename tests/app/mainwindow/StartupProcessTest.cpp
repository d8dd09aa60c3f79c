// The real morvane executable: its start-up failures and a clean close.
#include "app/mainwindow/StartupProcessTest.h"

#include "app/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Shared bound, in milliseconds, for every wait on the child process and for each xdotool call.
constexpr int kTimeoutMs = 30000;

// The executable sits in the run directory; the start-failure test copies it elsewhere, so each
// row can decide which engine library sits beside it.
QString morvane() { return QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")); }

// xdotool with arguments; its standard output.
QString xdotool(const QStringList& arguments) {
    // Runs xdotool synchronously; if the tool is missing or times out, the output is whatever
    // arrived, possibly empty, and callers read an empty result as no window.
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(kTimeoutMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The first top-level window of process pid named "Morvane", waiting until it is mapped.
QString waitForWindow(qint64 pid) {
    // --sync makes xdotool block until a matching visible window exists, so this waits at most
    // kTimeoutMs; the anchored name matches only the exact title, and only the first id of a
    // multi-line result is kept.
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Morvane$")})
        .section(QLatin1Char('\n'), 0, 0);
}

// The same search without --sync: a snapshot of the visible windows right now, one id per line,
// with empty lines dropped so that no match gives an empty list.
QStringList visibleWindows(qint64 pid) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Morvane$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void pressKey(const QString& window, const QString& key) {
    // The key goes to the focused window, so focus is set, and waited for, first; --clearmodifiers
    // keeps a held modifier from changing the keystroke.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}
}  // namespace

void StartupProcessTest::withoutADisplayItSaysSoAndExits() {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With neither variable set, Qt has no X11 or Wayland display to connect to, so start-up must
    // fail before any window exists.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(morvane(), {});
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString output = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // The trimmed standard error must hold no newline: exactly one line of message.
    QCOMPARE(output.count(QLatin1Char('\n')), 0);
    QVERIFY2(output.contains(QLatin1String("X")), qPrintable(output));
}

void StartupProcessTest::startFailureShowsAMessageAndExitsWithOne_data() {
    QTest::addColumn<QString>("engineFolder");  // empty: no engine beside the executable
    QTest::addColumn<QString>("expected");      // in the message
    QTest::newRow("no engine library") << QString() << QStringLiteral("Не удалось загрузить библиотеку");
    QTest::newRow("an export missing") << TestEnvironment::fakeEngineDir() << QStringLiteral("workspace_create_scene");
    QTest::newRow("no OpenGL 1.4") << TestEnvironment::fakeEngineDir(QStringLiteral("fake_engine_no_opengl"))
                                   << QStringLiteral("Версия OPENGL не поддерживается программой.");
    // Ends after the scene start-up's own limit of 10 s.
    QTest::newRow("a scene that never starts")
        << TestEnvironment::fakeEngineDir(QStringLiteral("fake_engine_scenes_never_start"))
        << QStringLiteral("Не удалось запустить трёхмерный вид страницы «Основные параметры»");
}

void StartupProcessTest::startFailureShowsAMessageAndExitsWithOne() {
    QFETCH(QString, engineFolder);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // Starts from an empty temporary folder: the first row leaves it with no library, and the
    // other rows copy in a fake engine build.
    QVERIFY(QFile::copy(morvane(), dir.filePath(QStringLiteral("morvane"))));
    if (!engineFolder.isEmpty()) {
        QVERIFY(QFile::copy(QDir(engineFolder).filePath(QStringLiteral("libtessarine.so")),
                            dir.filePath(QStringLiteral("libtessarine.so"))));
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Dropped so that an engine found on the inherited library path cannot stand in for the one
    // this row places beside the executable.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    process.setProcessEnvironment(environment);
    process.start(dir.filePath(QStringLiteral("morvane")), {});
    QVERIFY(process.waitForStarted(kTimeoutMs));

    // The message box (captioned with the product name) waits for the user.
    const QString box = waitForWindow(process.processId());
    QVERIFY(!box.isEmpty());
    // The process must still be running while the message waits, so the exit code checked below
    // comes from dismissing the message.
    QVERIFY(process.state() == QProcess::Running);
    // Only the message is shown: the main window, when it was created at all, never appears.
    QCOMPARE(visibleWindows(process.processId()).size(), 1);
    // Return dismisses the message box; only then must the process end with code 1 and the row's
    // expected text on standard error.
    pressKey(box, QStringLiteral("Return"));
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString output = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(output.contains(expected), qPrintable(output));
}

void StartupProcessTest::startsAndClosesCleanly() {
    QProcess process;
    process.start(morvane(), {});
    QVERIFY(process.waitForStarted(kTimeoutMs));
    const QString window = waitForWindow(process.processId());
    QVERIFY(!window.isEmpty());
    // alt+F4 closes the main window; a clean close must be a normal exit with code 0.
    pressKey(window, QStringLiteral("alt+F4"));
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}
