// morvane with arguments: its work without a window, run as the real executable.
#include "app/cli/CommandLineTest.h"

#include "cli/CommandLine.h"
#include "core/EngineBinding.h"
#include "app/support/TestEnvironment.h"
#include "app/cutlist/CsvReadBack.h"
#include "app/cutlist/PdfInfo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

namespace {
constexpr int kTimeoutMs = 120000;

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The real executable with arguments; without a display when noDisplay; with the file-size limit
// fileSizeLimit (and SIGXFSZ's default action, as a shell gives it) when that is not 0.
Run morvane(const QStringList& arguments, bool noDisplay = false, rlim_t fileSizeLimit = 0, const QString& locale = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (noDisplay) environment.remove(QStringLiteral("DISPLAY"));
    if (!locale.isEmpty()) {
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), locale);
    }
    process.setProcessEnvironment(environment);
    if (fileSizeLimit != 0) {
        process.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")), arguments);
    Run run;
    if (!process.waitForFinished(kTimeoutMs) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The hidden files in folder: temporary files that a write left behind.
QStringList hiddenFiles(const QString& folder) {
    QStringList hidden;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.startsWith(QLatin1Char('.'))) hidden << name;
    return hidden;
}

// The pids of the Xvfb processes started by parent with our private server's arguments.
QList<qint64> privateServersOf(qint64 parent) {
    QList<qint64> servers;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly)) continue;
        // "pid (name) state ppid ...": the name may hold blanks, so fields count from the last ')'.
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (afterName.size() < 2 || afterName.at(1).toLongLong() != parent || afterName.at(0) == "Z") continue;
        if (commandLine.readAll().replace('\0', ' ').contains("Xvfb -displayfd 1 -screen")) servers << pid;
    }
    return servers;
}

// Whether the process has loaded the engine: it is connected to its X server by then.
bool engineLoaded(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtessarine");
}

// Whether the process is gone (or only a zombie waiting for its new parent).
bool processGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray fields = stat.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

// The lines the program itself wrote to stderr (Qt may add its own warnings).
QStringList ownErrorLines(const Run& run) {
    QStringList own;
    for (const QString& line : run.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("morvane: "))) own << line;
    }
    return own;
}

// A project with doors and a left section, written by the engine as the application saves it.
QString saveProject(const QTemporaryDir& folder) {
    EngineBinding engine;
    if (!engine.load(TestEnvironment::runDir())) return {};
    const tess_project project = engine->workspace_create_project();
    engine->wardrobe_create_leftside_ext(project, 4, 500, 16);
    engine->wardrobe_create_doors(project, 1, 2);
    const QString file = folder.filePath(QStringLiteral("шкаф.wprj"));
    engine->project_save_wardrobe(project, EngineBinding::utf16(file));
    engine.unload();
    return QFile::exists(file) ? file : QString();
}
}  // namespace

void CommandLineTest::argumentsAreChecked_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");  // CommandLine::Command
    QTest::addColumn<QString>("error");  // a part of the message; empty: accepted
    QTest::addColumn<QSize>("size");
    using C = CommandLine::Command;
    QTest::newRow("render with defaults") << QStringList{"--render", "a.wprj", "a.png"} << int(C::Render) << ""
                                          << QSize(1920, 1080);
    QTest::newRow("render, every option")
        << QStringList{"--render", "a.wprj", "a.jpg", "--size", "640x360", "--view-mode", "1", "--doors", "--dimensions", "cm"}
        << int(C::Render) << "" << QSize(640, 360);
    QTest::newRow("size with a Cyrillic x") << QStringList{"--render", "a.wprj", "a.png", "--size", "800х600"}
                                            << int(C::Render) << "" << QSize(800, 600);
    QTest::newRow("collada") << QStringList{"--export-collada", "a.wprj", "a.dae"} << int(C::ExportCollada) << ""
                             << QSize(1920, 1080);
    QTest::newRow("cut list") << QStringList{"--cut-list", "a.wprj", "a.csv"} << int(C::CutList) << ""
                              << QSize(1920, 1080);
    QTest::newRow("cut list and collada") << QStringList{"--cut-list", "--export-collada", "a.wprj", "a.csv"}
                                          << int(C::None) << "одну команду" << QSize();
    QTest::newRow("render options on the cut list")
        << QStringList{"--cut-list", "a.wprj", "a.csv", "--size", "10x10"} << int(C::CutList) << "только к --render"
        << QSize();
    QTest::newRow("sheet layout") << QStringList{"--sheet-layout", "a.wprj", "a.PDF"} << int(C::SheetLayout) << ""
                                  << QSize(1920, 1080);
    QTest::newRow("sheet layout to a picture") << QStringList{"--sheet-layout", "a.wprj", "a.png"} << int(C::None)
                                               << "раскрой сохраняется в .pdf или .csv" << QSize();
    QTest::newRow("doors sheet") << QStringList{"--doors-sheet", "a.wprj", "a.csv"} << int(C::DoorsSheet) << ""
                                 << QSize(1920, 1080);
    QTest::newRow("doors sheet to a picture") << QStringList{"--doors-sheet", "a.wprj", "a.png"} << int(C::None)
                                              << "лист дверей-купе сохраняется в .pdf или .csv" << QSize();
    QTest::newRow("gltf") << QStringList{"--export-gltf", "a.wprj", "a.glb"} << int(C::ExportGltf) << ""
                          << QSize(1920, 1080);
    QTest::newRow("help") << QStringList{"--help"} << int(C::Help) << "" << QSize(1920, 1080);
    QTest::newRow("no command") << QStringList{"--doors", "a.wprj", "a.png"} << int(C::None) << "одну команду"
                                << QSize();
    QTest::newRow("two commands") << QStringList{"--render", "--export-collada", "a.wprj", "a.png"} << int(C::None)
                                  << "одну команду" << QSize();
    QTest::newRow("both exports") << QStringList{"--export-gltf", "--export-collada", "a.wprj", "a.glb"}
                                  << int(C::None) << "одну команду" << QSize();
    QTest::newRow("one file") << QStringList{"--render", "a.wprj"} << int(C::Render) << "два файла" << QSize();
    QTest::newRow("size too large") << QStringList{"--render", "a.wprj", "a.png", "--size", "9000x10"}
                                    << int(C::Render) << "размер" << QSize();
    QTest::newRow("size zero") << QStringList{"--render", "a.wprj", "a.png", "--size", "0x10"} << int(C::Render)
                               << "размер" << QSize();
    QTest::newRow("size not a size") << QStringList{"--render", "a.wprj", "a.png", "--size", "big"} << int(C::Render)
                                     << "размер" << QSize();
    QTest::newRow("view mode 4") << QStringList{"--render", "a.wprj", "a.png", "--view-mode", "4"} << int(C::Render)
                                 << "вид" << QSize();
    QTest::newRow("unknown unit") << QStringList{"--render", "a.wprj", "a.png", "--dimensions", "ft"}
                                  << int(C::Render) << "размеры" << QSize();
    QTest::newRow("render options on collada")
        << QStringList{"--export-collada", "a.wprj", "a.dae", "--doors"} << int(C::ExportCollada) << "только к --render"
        << QSize();
    QTest::newRow("unknown option") << QStringList{"--paint", "a.wprj", "a.png"} << int(C::None) << "paint" << QSize();
}

void CommandLineTest::argumentsAreChecked() {
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, error);
    QFETCH(QSize, size);
    arguments.prepend(QStringLiteral("morvane"));
    QVERIFY(CommandLine::wanted(arguments));
    const CommandLine::Request request = CommandLine::parse(arguments);
    QCOMPARE(int(request.command), command);
    if (error.isEmpty()) {
        QVERIFY2(request.error.isEmpty(), qPrintable(request.error));
        if (request.command == CommandLine::Command::Render) QCOMPARE(request.size, size);
    } else {
        QVERIFY2(request.error.contains(error), qPrintable(request.error));
    }
}

// With no DISPLAY the program starts an X server of its own for the run and stops it.
void CommandLineTest::rendersAProjectWithoutADisplay() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString picture = folder.filePath(QStringLiteral("шкаф.png"));
    // No --size: the default picture, 1920 x 1080.
    const Run run = morvane({QStringLiteral("--render"), project, picture, QStringLiteral("--doors"),
                             QStringLiteral("--dimensions"), QStringLiteral("mm")},
                            true);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY(ownErrorLines(run).isEmpty());
    const QImage image(picture);
    QCOMPARE(image.size(), QSize(1920, 1080));
    // The background is the scene's dark greyish blue; the wardrobe covers a good part of it.
    const QRgb background = image.pixel(2, 2);
    QVERIFY(qBlue(background) > qRed(background) + 16);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background ? 1 : 0;
    }
    QVERIFY2(drawn > image.width() * image.height() / 10, "the picture shows little but background");
    // The private server (the one writing its display to our pipe, not the test's own X server) is
    // gone with the run (pgrep answers 1 when nothing matches).
    QCOMPARE(QProcess::execute(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("Xvfb -displayfd 1 -screen")}), 1);
}

void CommandLineTest::exportsColladaAndReportsFailures() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString scene = folder.filePath(QStringLiteral("шкаф.dae"));
    const Run exported = morvane({QStringLiteral("--export-collada"), project, scene});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.errors));
    QFile document(scene);
    QVERIFY(document.open(QIODevice::ReadOnly));
    QVERIFY(document.readAll().contains("<COLLADA"));

    const struct {
        QStringList arguments;
        const char* reason;
    } failures[] = {
        {{QStringLiteral("--render"), folder.filePath(QStringLiteral("нет.wprj")), folder.filePath("a.png")}, "нет файла проекта"},
        {{QStringLiteral("--render"), scene, folder.filePath("a.png")}, "не удалось открыть проект"},
        {{QStringLiteral("--export-collada"), project, folder.filePath(QStringLiteral("нет/шкаф.dae"))},
         "не удалось экспортировать"},
        {{QStringLiteral("--render"), project, folder.filePath(QStringLiteral("нет/шкаф.png"))},
         "не удалось сохранить изображение"},
        {{QStringLiteral("--render"), project}, "два файла"},
    };
    for (const auto& failure : failures) {
        const Run run = morvane(failure.arguments);
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = ownErrorLines(run);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QString::fromUtf8(failure.reason)), qPrintable(lines.first()));
    }
}

// The generic preset: every column, comma, decimal point, millimetres, read by a spreadsheet reader.
void CommandLineTest::writesTheCutList() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString list = folder.filePath(QStringLiteral("детали.csv"));
    const Run run = morvane({QStringLiteral("--cut-list"), project, list}, true);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY(ownErrorLines(run).isEmpty());
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF"));
    const QVector<QStringList> rows = readCsvBack(list, QLatin1Char(','));
    QVERIFY(rows.size() > 5);
    QCOMPARE(rows.first().value(1), QStringLiteral("Наименование"));
    QCOMPARE(rows.first().size(), 14);
    // The saved wardrobe: 3000 x 2000 x 600 with 16 mm walls, a left section of four shelves
    // 500 wide and three doors.
    const auto row = [&](const QString& name) {
        for (const QStringList& r : rows)
            if (r.value(1) == name) return r;
        return QStringList();
    };
    QCOMPARE(row(QStringLiteral("Боковина")).mid(2, 4), (QStringList{"1968", "600", "16", "2"}));
    QCOMPARE(row(QStringLiteral("Крыша")).mid(2, 4), (QStringList{"3500", "600", "16", "1"}));
    QCOMPARE(row(QStringLiteral("Полка левой секции")).value(5), QStringLiteral("4"));
    QCOMPARE(row(QStringLiteral("Заполнение двери-купе")).value(5), QStringLiteral("3"));
    QCOMPARE(row(QStringLiteral("Боковина")).mid(12, 2), (QStringList{"1968", "597.6"}));

    const Run refused = morvane({QStringLiteral("--cut-list"), project, folder.filePath(QStringLiteral("нет/детали.csv"))});
    QCOMPARE(refused.exitCode, 1);
    const QStringList lines = ownErrorLines(refused);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("не удалось записать список деталей")), qPrintable(lines.first()));
}

// The door maker's sheet without a display: the project's three doors as one-panel board doors on
// the default system, as CSV read back and as an A4 PDF; a project without doors is refused.
void CommandLineTest::writesTheDoorsSheet() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString csv = folder.filePath(QStringLiteral("двери.csv"));
    const Run listed = morvane({QStringLiteral("--doors-sheet"), project, csv}, true);
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.errors));
    QVERIFY(ownErrorLines(listed).isEmpty());
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().value(1), QStringLiteral("Раздел"));
    QStringList doors, handles;
    for (const QStringList& row : rows.mid(1)) {
        if (row.value(1) == QStringLiteral("Дверь")) doors << row.value(3);
        if (row.value(1) == QStringLiteral("Профиль") && row.value(2) == QStringLiteral("Ручка вертикальная"))
            handles << QString::number(row.value(3).toDouble() + 2);  // the shipped system's handle cut
        if (row.value(1) == QStringLiteral("Дверь")) QCOMPARE(row.value(7), QStringLiteral("Стандарт 40"));
    }
    QCOMPARE(doors.size(), 3);
    QCOMPARE(handles, doors);

    const QString pdf = folder.filePath(QStringLiteral("двери.pdf"));
    const Run printed = morvane({QStringLiteral("--doors-sheet"), project, pdf}, true);
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.errors));
    const PdfInfo info = pdfInfo(pdf);
    QVERIFY2(info.pageSize.endsWith(QLatin1String("(A4)")) && info.pages >= 1, qPrintable(info.pageSize));

    EngineBinding engine;
    QVERIFY(engine.load(TestEnvironment::runDir()));
    const tess_project bare = engine->workspace_create_project();
    const QString noDoors = folder.filePath(QStringLiteral("без дверей.wprj"));
    engine->project_save_wardrobe(bare, EngineBinding::utf16(noDoors));
    engine.unload();
    const Run refused = morvane({QStringLiteral("--doors-sheet"), noDoors, csv}, true);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(ownErrorLines(refused), QStringList{QStringLiteral("morvane: в проекте нет дверей-купе")});
}

// The layout without a display: a PDF of one A4 landscape page a sheet, and a CSV holding every
// panel of the cut list as often as the list counts it, on as many sheets as the PDF has pages.
// A broken stock file stops it with the line at fault.
void CommandLineTest::writesTheSheetLayout() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString pdf = folder.filePath(QStringLiteral("раскрой.pdf"));
    const Run printed = morvane({QStringLiteral("--sheet-layout"), project, pdf}, true);
    QVERIFY2(printed.exitCode == 0, qPrintable(printed.errors));
    const PdfInfo info = pdfInfo(pdf);
    // A4 landscape: "842 x 595 pts (A4)".
    const QStringList sides = info.pageSize.section(QLatin1Char(' '), 0, 2).split(QStringLiteral(" x "));
    QVERIFY2(info.pageSize.endsWith(QLatin1String("(A4)")) && sides.size() == 2 &&
                 sides[0].toDouble() > sides[1].toDouble(),
             qPrintable(info.pageSize));

    const QString csv = folder.filePath(QStringLiteral("раскрой.csv"));
    const Run placed = morvane({QStringLiteral("--sheet-layout"), project, csv}, true);
    QVERIFY2(placed.exitCode == 0, qPrintable(placed.errors));
    const QVector<QStringList> rows = readCsvBack(csv, QLatin1Char(','));
    QVERIFY(rows.size() > 5);
    QCOMPARE(rows.first().size(), 10);
    QCOMPARE(rows.first().value(2), QStringLiteral("Лист"));
    const QString list = folder.filePath(QStringLiteral("детали.csv"));
    QCOMPARE(morvane({QStringLiteral("--cut-list"), project, list}, true).exitCode, 0);
    // Every panel that fits a 2800 x 2070 sheet less the 10 mm trim, as often as listed; the roof and
    // the bottom of a 3000 mm wardrobe do not.
    QMap<QString, int> wanted;
    for (const QStringList& row : readCsvBack(list, QLatin1Char(',')).mid(1)) {
        const double length = std::max(row.value(12).toDouble(), row.value(13).toDouble());
        const double width = std::min(row.value(12).toDouble(), row.value(13).toDouble());
        if (length <= 2780 && width <= 2050) wanted[row.value(0)] += row.value(5).toInt();
    }
    QMap<QString, int> laid;
    QSet<QString> sheets;
    for (const QStringList& row : rows.mid(1)) {
        ++laid[row.value(3)];
        sheets.insert(row.value(2));
        // Inside a 2800 x 2070 sheet less the 10 mm trim, either way round.
        QVERIFY(row.value(5).toDouble() >= 10 && row.value(6).toDouble() >= 10);
    }
    QCOMPARE(laid, wanted);
    QVERIFY(!wanted.isEmpty());
    QCOMPARE(info.pages, int(sheets.size()));

    // The stock file in a data folder of this run's own.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const auto restoreDataHome = qScopeGuard([dataHome] {
        if (dataHome.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", dataHome);
    });
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    const QString stockFolder = folder.filePath(QStringLiteral("data/Quelt Software/Morvane"));
    QVERIFY(QDir().mkpath(stockFolder));
    QFile stock(stockFolder + QStringLiteral("/SheetStock.txt"));
    QVERIFY(stock.open(QIODevice::WriteOnly));
    stock.write("kerf; 4\nsheet; *; 16; 2800; two thousand\n");
    stock.close();
    const auto removeStock = qScopeGuard([&stock] { stock.remove(); });
    const Run refused = morvane({QStringLiteral("--sheet-layout"), project, csv}, true);
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(ownErrorLines(refused).size(), 1);
    QVERIFY2(ownErrorLines(refused).first().contains(QStringLiteral("строка 2: «two thousand» — не число")),
             qPrintable(ownErrorLines(refused).first()));
}

// The binary container: its header gives the version and the whole file's length.
void CommandLineTest::exportsGltf() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString scene = folder.filePath(QStringLiteral("шкаф.glb"));
    const Run exported = morvane({QStringLiteral("--export-gltf"), project, scene}, true);
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.errors));
    QVERIFY(ownErrorLines(exported).isEmpty());
    QFile file(scene);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(QByteArray("glTF\x02\0\0\0", 8)));
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 8), quint32(bytes.size()));
    QVERIFY(bytes.contains("\"name\":\"wardrobe\""));

    const Run failed = morvane({QStringLiteral("--export-gltf"), project, folder.filePath(QStringLiteral("нет/шкаф.glb"))});
    QCOMPARE(failed.exitCode, 1);
    QCOMPARE(ownErrorLines(failed).size(), 1);
    QVERIFY(ownErrorLines(failed).first().contains(QStringLiteral("не удалось экспортировать")));
}

void CommandLineTest::helpAndVersion() {
    const Run version = morvane({QStringLiteral("--version")}, true);
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(version.output.startsWith(QLatin1String("morvane 1.")), qPrintable(version.output));
    const Run help = morvane({QStringLiteral("--help")}, true);
    QCOMPARE(help.exitCode, 0);
    for (const char* option :
         {"--render", "--export-collada", "--export-gltf", "--cut-list", "--sheet-layout", "--size", "--view-mode", "--doors", "--dimensions"})
        QVERIFY2(help.output.contains(QLatin1String(option)), option);
    QVERIFY(help.output.startsWith(QStringLiteral("Использование: morvane")));
}

// Under an English locale the help and the messages are English, and the CSV file is the same,
// byte for byte, as under a Russian one.
void CommandLineTest::speaksEnglishButWritesTheSameFiles() {
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    const Run help = morvane({QStringLiteral("--help")}, true, 0, QStringLiteral("en_US.UTF-8"));
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.output.startsWith(QStringLiteral("Usage: morvane")), qPrintable(help.output));
    QVERIFY2(!help.output.contains(cyrillic), qPrintable(help.output));

    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const Run missing = morvane({QStringLiteral("--cut-list"), folder.filePath(QStringLiteral("none.wprj")),
                                 folder.filePath(QStringLiteral("a.csv"))},
                                true, 0, QStringLiteral("en_US.UTF-8"));
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(ownErrorLines(missing).size(), 1);
    QVERIFY2(ownErrorLines(missing).first().startsWith(QStringLiteral("morvane: no project file")), qPrintable(missing.errors));

    QByteArray lists[2];
    const QStringList locales{QStringLiteral("ru_RU.UTF-8"), QStringLiteral("en_US.UTF-8")};
    for (int i = 0; i < 2; ++i) {
        const QString list = folder.filePath(QStringLiteral("list%1.csv").arg(i));
        const Run run = morvane({QStringLiteral("--cut-list"), project, list}, true, 0, locales[i]);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        lists[i] = file.readAll();
    }
    QVERIFY(lists[0].contains("Наименование"));
    QCOMPARE(lists[1], lists[0]);
}

// Past a file-size limit (a full disk to the program) every export fails with one line and exit
// code 1, instead of dying by SIGXFSZ; the earlier file stays as it was and no temporary file is
// left beside it.
void CommandLineTest::failedWritesUnderAFileSizeLimit_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("collada") << "--export-collada" << "шкаф.dae" << "не удалось экспортировать";
    QTest::newRow("doors sheet") << "--doors-sheet" << "двери.csv" << "не удалось записать лист дверей-купе";
    QTest::newRow("gltf") << "--export-gltf" << "шкаф.glb" << "не удалось экспортировать";
    QTest::newRow("cut list") << "--cut-list" << "детали.csv" << "не удалось записать список деталей";
}

void CommandLineTest::failedWritesUnderAFileSizeLimit() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QString output = folder.filePath(target);
    const QByteArray earlier("an earlier, good file");
    {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // Each of the three files is several times larger than this.
    const Run run = morvane({command, project, output}, false, 256);
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = ownErrorLines(run);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(reason), qPrintable(lines.first()));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), earlier);
    QCOMPARE(hiddenFiles(folder.path()), QStringList());

    const Run unlimited = morvane({command, project, output});
    QVERIFY2(unlimited.exitCode == 0, qPrintable(unlimited.errors));
}

// The private X server of a run without a display ends with the program, whatever ends it.
void CommandLineTest::privateServerEndsWithTheProgram_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

void CommandLineTest::privateServerEndsWithTheProgram() {
    QFETCH(int, signalNumber);
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    // The largest picture: the run is still busy when the signal comes.
    process.start(QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane")),
                  {QStringLiteral("--render"), project, folder.filePath(QStringLiteral("a.png")), QStringLiteral("--size"),
                   QStringLiteral("8192x8192")});
    QVERIFY(process.waitForStarted(kTimeoutMs));
    QList<qint64> servers;
    QTRY_VERIFY_WITH_TIMEOUT(!(servers = privateServersOf(process.processId())).isEmpty(), kTimeoutMs);
    // Not before the server is serving: one still starting ends by itself when its pipe closes.
    QTRY_VERIFY_WITH_TIMEOUT(engineLoaded(process.processId()), kTimeoutMs);
    // A server left behind by a failure does not outlive the test.
    const auto stopLeftovers = qScopeGuard([&servers] {
        for (const qint64 server : servers)
            if (!processGone(server)) ::kill(static_cast<pid_t>(server), SIGKILL);
    });
    QCOMPARE(::kill(static_cast<pid_t>(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, not finished
    for (const qint64 server : servers) QTRY_VERIFY_WITH_TIMEOUT(processGone(server), 10000);
}

// File names are bytes: names that are not UTF-8 are read and written as given.
void CommandLineTest::namesThatAreNotUtf8() {
    QTemporaryDir folder;
    const QString project = saveProject(folder);
    QVERIFY(!project.isEmpty());
    const QByteArray raw = QFile::encodeName(folder.path()) + "/\xff\xd8\xea\xe0\xf4.wprj";  // "шкаф" in Windows-1251
    QVERIFY(::rename(QFile::encodeName(project).constData(), raw.constData()) == 0);
    const auto written = [&](const char* name) {
        struct stat info {};
        return ::stat((QFile::encodeName(folder.path()) + '/' + name).constData(), &info) == 0 && info.st_size > 100;
    };
    // Through the shell, since QProcess passes its arguments as text.
    const QString script = QStringLiteral(
        "cd \"$1\" && \"$2\" --cut-list \"$(printf '\\377\\330\\352\\340\\364.wprj')\" \"$(printf 'list\\377.csv')\" && "
        "\"$2\" --export-collada \"$PWD/$(printf '\\377\\330\\352\\340\\364.wprj')\" \"$(printf '\\376scene.dae')\"");
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), folder.path(),
                                            QDir(TestEnvironment::runDir()).filePath(QStringLiteral("morvane"))});
    QVERIFY(shell.waitForFinished(kTimeoutMs));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    QVERIFY(written("list\xff.csv"));
    QVERIFY(written("\xfescene.dae"));
    QCOMPARE(hiddenFiles(folder.path()), QStringList());
}
