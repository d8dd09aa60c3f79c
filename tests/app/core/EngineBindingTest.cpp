// Loading and binding the real engine library, and refusing what cannot be bound.
#include "app/core/EngineBindingTest.h"

#include "core/EngineBinding.h"
#include "app/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A folder holding copies of the named files of the run directory.
bool copyFromRunDir(const QTemporaryDir& dir, const QStringList& files) {
    // Copying stops at the first file that cannot be copied, so a file missing from the run
    // directory fails the caller's QVERIFY instead of leaving a half-filled folder behind.
    for (const QString& file : files) {
        if (!QFile::copy(QDir(TestEnvironment::runDir()).filePath(file), dir.filePath(file))) return false;
    }
    return true;
}
}  // namespace

// Loads from the run directory, checks that each bound function pointer is set, asks the engine
// for values, then unloads and checks that the pointers are cleared again.
void EngineBindingTest::bindsEveryExportOfTheBuiltEngine() {
    EngineBinding engine;
    QVERIFY2(engine.load(TestEnvironment::runDir()), qPrintable(engine.failureMessage()));
    QCOMPARE(engine.libraryPath(), QDir(TestEnvironment::runDir()).filePath(EngineBinding::kLibraryFile));
// Each MORVANE_ENGINE_EXPORT(name) line in the included header expands to one non-null check on
// engine->name, with the export's own name as the failure text; the undef keeps the macro from
// reaching later code.
#define MORVANE_ENGINE_EXPORT(name) QVERIFY2(engine->name != nullptr, #name);
#include "core/EngineExports.h"
#undef MORVANE_ENGINE_EXPORT
    // workspace_initialize ran: the engine answers values.
    QVERIFY(!engine.engineValue(QStringLiteral("core::support_opengl_1_4")).isEmpty());
    // An unknown key gives a null QString rather than a failure.
    QCOMPARE(engine.engineValue(QStringLiteral("no::such_value")), QString());
    engine.unload();
    QVERIFY(!engine.isLoaded());
    // After unload the binding is not only marked unloaded; its function pointers are reset, as
    // this sample pointer shows.
    QVERIFY(engine->workspace_create_project == nullptr);
}

// Each row gives the files copied into an empty folder and the one file load must pick; when both
// builds are present, kLibraryFile wins.
void EngineBindingTest::choosesTheLibraryFile_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("only the diagnostic build") << QStringList{EngineBinding::kLogLibraryFile}
                                               << EngineBinding::kLogLibraryFile;
    QTest::newRow("both builds") << QStringList{EngineBinding::kLibraryFile, EngineBinding::kLogLibraryFile}
                                 << EngineBinding::kLibraryFile;
}

// Only the listed files are in the folder, so load sees exactly those, and the call below proves
// the chosen file is really bound.
void EngineBindingTest::choosesTheLibraryFile() {
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(copyFromRunDir(dir, present));
    EngineBinding engine;
    QVERIFY2(engine.load(dir.path()), qPrintable(engine.failureMessage()));
    QCOMPARE(engine.libraryPath(), dir.filePath(expected));
    QVERIFY(engine->workspace_create_project() != 0);
}

// The fake engine folder holds a library that lacks exports, so load must fail with MissingExports
// and leave nothing bound.
void EngineBindingTest::refusesALibraryWithoutEveryExport() {
    EngineBinding engine;
    QVERIFY(!engine.load(TestEnvironment::fakeEngineDir()));
    QCOMPARE(engine.failure(), EngineBinding::Failure::MissingExports);
    QVERIFY(!engine.isLoaded());
    QVERIFY(engine->workspace_initialize == nullptr);  // nothing half-bound is left
    const QString message = engine.failureMessage();
    QVERIFY2(message.contains(QLatin1String("workspace_create_scene")), qPrintable(message));
    // With the comma, the pattern matches workspace_initialize as an entry of a list; a bound
    // export must not appear as one.
    QVERIFY2(!message.contains(QLatin1String("workspace_initialize,")), qPrintable(message));
}

void EngineBindingTest::reportsAMissingLibrary() {
    // An empty folder and (in the test environment) nothing on the library search path.
    QTemporaryDir dir;
    EngineBinding engine;
    // A successful load from an empty folder means a library was found on the search path, so the
    // NoLibrary case cannot be reached and the test is skipped.
    if (engine.load(dir.path())) QSKIP("an engine library is installed on the library search path");
    QCOMPARE(engine.failure(), EngineBinding::Failure::NoLibrary);
    QVERIFY(engine.failureMessage().contains(EngineBinding::kLibraryFile));
}

void EngineBindingTest::texturePathOfNoTextureIsEmpty() {
    EngineBinding engine;
    QVERIFY(engine.load(TestEnvironment::runDir()));
    // Texture handle 0 gives an empty path instead of a call into the engine.
    QCOMPARE(engine.texturePath(0), QString());
    // A real texture gives its file back.
    const tess_project project = engine->workspace_create_project();
    const QString image = QDir(QStringLiteral(MORVANE_TEST_DATA)).filePath(QStringLiteral("app/swatch.png"));
    // The path goes in as UTF-16 together with its length in QChars.
    const tess_texture texture = engine->project_load_texture(project, EngineBinding::utf16(image),
                                                              static_cast<int>(image.size()), 0.001);
    QVERIFY(texture != 0);
    // The engine gives back the same path it was loaded from.
    QCOMPARE(engine.texturePath(texture), image);
}
