// The real morvane executable with its own settings, data folder and X input: settings across
// starts, the user data folder, the file type, and recovery after the process was killed.
#include "app/mainwindow/ProjectProcessTest.h"

#include "core/EngineBinding.h"
#include "platform/FileTypeRegistration.h"
#include "app/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
constexpr int kTimeoutMs = 30000;
constexpr int kEditTimeoutMs = 60000;  // the scene draws with llvmpipe on a loaded machine

QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(kTimeoutMs);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The mapped top-level windows of pid named "Morvane".
QStringList windowsOf(qint64 pid) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Morvane$")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSize windowSize(const QString& window) {
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QSize size;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH="))) size.setWidth(line.mid(6).toInt());
        if (line.startsWith(QLatin1String("HEIGHT="))) size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// Of the windows of pid named "Morvane" (Qt names its native child windows alike), the
// largest: the main window; one lower than kBoxHeight: a message box.
constexpr int kBoxHeight = 300;
QString largestWindowOf(qint64 pid) {
    QString largest;
    int largestArea = 0;
    for (const QString& window : windowsOf(pid)) {
        const QSize size = windowSize(window);
        if (size.width() * size.height() > largestArea) {
            largestArea = size.width() * size.height();
            largest = window;
        }
    }
    return largest;
}
QString messageBoxOf(qint64 pid) {
    for (const QString& window : windowsOf(pid)) {
        if (windowSize(window).height() < kBoxHeight) return window;
    }
    return {};
}

void pressKey(const QString& window, const QString& key) {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}


QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// text loaded into the engine and saved again.
QByteArray roundTrip(const QByteArray& text, const QTemporaryDir& dir) {
    const QString in = dir.filePath(QStringLiteral("round-trip-in.wprj"));
    const QString out = dir.filePath(QStringLiteral("round-trip-out.wprj"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return {};
    file.close();
    EngineBinding engine;
    if (!engine.load(TestEnvironment::runDir())) return {};
    const tess_project project = engine->workspace_create_project();
    engine->project_load_wardrobe(project, EngineBinding::utf16(in));
    engine->project_save_wardrobe(project, EngineBinding::utf16(out));
    engine.unload();
    return contentsOf(out);
}

// One run of morvane whose settings and data live in home.
class Run final {
public:
    Run(const QTemporaryDir& home, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        process_.setProcessEnvironment(environment);
        process_.start(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")), arguments);
    }
    ~Run() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kTimeoutMs);
        }
    }
    QProcess& process() { return process_; }
    qint64 pid() const { return process_.processId(); }

    // The main window, once mapped; empty when it did not appear.
    QString waitForMainWindow() {
        QString window;
        if (!QTest::qWaitFor([&] { return !(window = firstWindow()).isEmpty(); }, kTimeoutMs)) return {};
        return window;
    }
    // Alt+F4 on window; true when the process then ends with exit code 0.
    bool close(const QString& window) {
        pressKey(window, QStringLiteral("alt+F4"));
        return process_.waitForFinished(kTimeoutMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QString firstWindow() const { return largestWindowOf(pid()); }
    QProcess process_;
};

QString settingsFile(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("config/Quelt Software/Morvane.ini"));
}
}  // namespace

void ProjectProcessTest::settingsAreStoredAndRestoredAtTheNextStart() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        Run first(home);
        QVERIFY(first.process().waitForStarted(kTimeoutMs));
        const QString window = first.waitForMainWindow();
        QVERIFY(first.close(window));
    }
    {
        QSettings stored(settingsFile(home), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("FirstRun")).toBool(), false);
        QVERIFY(stored.contains(QStringLiteral("FirstRun")));
        QCOMPARE(stored.value(QStringLiteral("ViewMode")).toInt(), 3);
        QCOMPARE(stored.value(QStringLiteral("CurrentUnits")).toInt(), 0);
        QCOMPARE(stored.value(QStringLiteral("CurrentUnitsVisible")).toBool(), true);
        QCOMPARE(stored.value(QStringLiteral("MainForm_WS")).toInt(), 0);
        for (const char* key : {"MainForm_L", "MainForm_T", "MainForm_W", "MainForm_H"}) {
            QVERIFY2(stored.contains(QString::fromLatin1(key)), key);
        }
        QCOMPARE(stored.value(QStringLiteral("RecentFile_1")).toString(), QString());
        // Changed between the runs, as another session would leave them; the window was closed
        // maximised last time.
        stored.setValue(QStringLiteral("ViewMode"), 1);
        stored.setValue(QStringLiteral("CurrentUnits"), 2);
        stored.setValue(QStringLiteral("CurrentUnitsVisible"), false);
        stored.setValue(QStringLiteral("MainForm_WS"), 2);
        stored.setValue(QStringLiteral("MainForm_L"), 17);
        stored.setValue(QStringLiteral("MainForm_T"), 23);
        stored.setValue(QStringLiteral("MainForm_W"), 931);
        stored.setValue(QStringLiteral("MainForm_H"), 711);
    }
    // The user data folder with its empty delete list, and the file type for the desktop.
    const QString data = home.filePath(QStringLiteral("data/Quelt Software/Morvane/"));
    QVERIFY(QFileInfo::exists(data + QStringLiteral("DelList.txt")));
    QCOMPARE(contentsOf(data + QStringLiteral("DelList.txt")), QByteArray());
    const QString desktop = QString::fromUtf8(contentsOf(home.filePath(QStringLiteral("data/applications/morvane.desktop"))));
    QVERIFY2(desktop.contains(FileTypeRegistration::execLine(QDir(TestEnvironment::runDir()).canonicalPath() +
                                                             QStringLiteral("/morvane"))),
             qPrintable(desktop));
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("data/mime/mime.cache"))));

    {
        Run second(home);
        QVERIFY(second.process().waitForStarted(kTimeoutMs));
        QVERIFY(second.close(second.waitForMainWindow()));
    }
    // The scenes took the stored values: they are what the second run read back from them.
    QSettings stored(settingsFile(home), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("ViewMode")).toInt(), 1);
    QCOMPARE(stored.value(QStringLiteral("CurrentUnits")).toInt(), 2);
    QCOMPARE(stored.value(QStringLiteral("CurrentUnitsVisible")).toBool(), false);
    // Closed maximised: the state is stored, the earlier normal place kept.
    QCOMPARE(stored.value(QStringLiteral("MainForm_WS")).toInt(), 2);
    QCOMPARE(stored.value(QStringLiteral("MainForm_L")).toInt(), 17);
    QCOMPARE(stored.value(QStringLiteral("MainForm_T")).toInt(), 23);
    QCOMPARE(stored.value(QStringLiteral("MainForm_W")).toInt(), 931);
    QCOMPARE(stored.value(QStringLiteral("MainForm_H")).toInt(), 711);
}

void ProjectProcessTest::killedRunOffersTheEditedDesignBack() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        QSettings stored(settingsFile(home), QSettings::IniFormat);
        stored.setValue(QStringLiteral("FirstRun"), false);
        stored.setValue(QStringLiteral("AutosaveInterval"), 1);
        stored.setValue(QStringLiteral("MainForm_WS"), 0);
        stored.setValue(QStringLiteral("MainForm_L"), 0);
        stored.setValue(QStringLiteral("MainForm_T"), 0);
        stored.setValue(QStringLiteral("MainForm_W"), 920);
        stored.setValue(QStringLiteral("MainForm_H"), 720);
    }
    // The project as the engine writes it, so that only an edit can change its text.
    const QString project = home.filePath(QStringLiteral("шкаф.wprj"));
    {
        EngineBinding engine;
        QVERIFY(engine.load(TestEnvironment::runDir()));
        const tess_project writer = engine->workspace_create_project();
        engine->project_load_wardrobe(writer, EngineBinding::utf16(QStringLiteral(MORVANE_TEST_DATA "/projects/furnished_cp1251.wprj")));
        engine->project_save_wardrobe(writer, EngineBinding::utf16(project));
        engine.unload();
    }
    const QByteArray original = contentsOf(project);
    QVERIFY(original.startsWith("<workspace"));
    const QDir autosave(home.filePath(QStringLiteral("data/Quelt Software/Morvane/autosave")));

    QByteArray edited;
    {
        Run killed(home, {project});
        QVERIFY(killed.process().waitForStarted(kTimeoutMs));
        const QString window = killed.waitForMainWindow();
        // Select the door in the middle of the first page's scene and slide it with the arrows
        // until the edit shows in the autosave copy.
        const QSize size = windowSize(window);
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number((size.width() - 278) / 2), QString::number(size.height() / 2 + 40)});
        QString copy;
        const auto editShowsInTheCopy = [&] {
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            xdotool({QStringLiteral("key"), QStringLiteral("Left"), QStringLiteral("Left"), QStringLiteral("Right")});
            const QStringList copies = autosave.entryList({QStringLiteral("*.wprj")}, QDir::Files);
            if (copies.size() != 1) return false;
            copy = autosave.filePath(copies.first());
            const QByteArray text = contentsOf(copy);
            return !text.isEmpty() && text != original;
        };
        QTRY_VERIFY_WITH_TIMEOUT(editShowsInTheCopy(), kEditTimeoutMs);
        // No more edits: the next copy holds the design as it stays until the kill.
        const QDateTime previous = QFileInfo(copy).lastModified();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(copy).lastModified() != previous, kTimeoutMs);
        edited = contentsOf(copy);
        QVERIFY(edited.startsWith("<workspace"));
        ::kill(static_cast<pid_t>(killed.pid()), SIGKILL);
        QVERIFY(killed.process().waitForFinished(kTimeoutMs));
        QCOMPARE(killed.process().exitStatus(), QProcess::CrashExit);
    }
    QCOMPARE(contentsOf(project), original);  // autosave never touches the user's file

    Run next(home);
    QVERIFY(next.process().waitForStarted(kTimeoutMs));
    // The question box over the main window, captioned with the product name like it.
    QString box;
    QTRY_VERIFY_WITH_TIMEOUT(!(box = messageBoxOf(next.pid())).isEmpty(), kTimeoutMs);
    const QString window = next.waitForMainWindow();
    QVERIFY(!window.isEmpty());
    pressKey(box, QStringLiteral("Return"));  // "Да" is the default
    QTRY_VERIFY_WITH_TIMEOUT(messageBoxOf(next.pid()).isEmpty(), kTimeoutMs);
    // Restored under its original name and modified: saving writes the recovered design there.
    pressKey(window, QStringLiteral("ctrl+s"));
    // The design as the engine reads the killed run's copy, which is what recovery can give.
    const QByteArray recovered = roundTrip(edited, home);
    QVERIFY(recovered != original);
    QTRY_COMPARE_WITH_TIMEOUT(contentsOf(project), recovered, kTimeoutMs);
    QVERIFY(next.close(window));
    QVERIFY(autosave.entryList({QStringLiteral("*.wprj")}, QDir::Files).isEmpty());
}
