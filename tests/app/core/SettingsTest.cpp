// Settings, the recent list's rules, the user data folder and the file type, on real files and
// with the desktop's own MIME tools; no window is needed.
#include "app/core/SettingsTest.h"

#include "core/AppDataFolder.h"
#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "platform/FileTypeRegistration.h"
#include "core/RecentProjects.h"
#include "core/SafeSaveFile.h"
#include "core/TemporaryName.h"
#include "app/support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int kTimeoutMs = 30000;

void touch(const QString& file) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

QByteArray contentsOf(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

void SettingsTest::init() {
    StoredSettings settings;
    settings.clear();
    settings.sync();
}

void SettingsTest::storedValuesAreValidated_data() {
    QTest::addColumn<QVariant>("viewMode");  // invalid QVariant: not stored
    QTest::addColumn<QVariant>("units");
    QTest::addColumn<int>("expectedViewMode");
    QTest::addColumn<int>("expectedUnits");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << 3 << 0;
    QTest::newRow("valid") << QVariant(1) << QVariant(2) << 1 << 2;
    QTest::newRow("view mode too large") << QVariant(4) << QVariant(1) << 3 << 1;
    QTest::newRow("negative") << QVariant(-1) << QVariant(-1) << 3 << 0;
    QTest::newRow("units too large") << QVariant(0) << QVariant(3) << 0 << 0;
    QTest::newRow("not numbers") << QVariant(QStringLiteral("три")) << QVariant(QStringLiteral("1x")) << 3 << 0;
}

void SettingsTest::storedValuesAreValidated() {
    QFETCH(QVariant, viewMode);
    QFETCH(QVariant, units);
    QFETCH(int, expectedViewMode);
    QFETCH(int, expectedUnits);
    {
        StoredSettings settings;
        if (viewMode.isValid()) settings.setValue(QStringLiteral("ViewMode"), viewMode);
        if (units.isValid()) settings.setValue(QStringLiteral("CurrentUnits"), units);
    }
    const AppSettings settings;
    QCOMPARE(settings.viewMode(), expectedViewMode);
    QCOMPARE(settings.currentUnits(), expectedUnits);
    QVERIFY(settings.currentUnitsVisible());
    QCOMPARE(settings.autosaveSeconds(), 120);
}

void SettingsTest::recentListRules() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList files;
    for (int i = 1; i <= 10; ++i) {
        files << dir.filePath(QStringLiteral("p%1.wprj").arg(i));
        touch(files.last());
    }
    RecentProjects recent;
    for (int i = 0; i < 9; ++i) recent.add(files[i]);
    QCOMPARE(recent.files().first(), files[8]);
    // The first entry again: the order stays.
    const QStringList nine = recent.files();
    recent.add(files[8]);
    QCOMPARE(recent.files(), nine);
    // A tenth distinct file drops the oldest.
    recent.add(files[9]);
    QCOMPARE(recent.files().size(), 9);
    QCOMPARE(recent.files().first(), files[9]);
    QVERIFY(!recent.files().contains(files[0]));
    QCOMPARE(recent.files().last(), files[1]);

    // A symbolic link and its target are one entry, kept in the spelling first stored.
    const QString link = dir.filePath(QStringLiteral("link.wprj"));
    QVERIFY(QFile::link(files[4], link));
    recent.add(link);
    QCOMPARE(recent.files().size(), 9);
    QCOMPARE(recent.files().first(), files[4]);
    // So is a path with "." and ".." in it.
    recent.add(dir.path() + QStringLiteral("/./sub/../p3.wprj"));
    QCOMPARE(recent.files().first(), files[2]);
    QCOMPARE(recent.files().size(), 9);

    // File names differing in case are different files here.
    RecentProjects cased;
    const QString upper = dir.filePath(QStringLiteral("A.wprj"));
    const QString lower = dir.filePath(QStringLiteral("a.wprj"));
    touch(upper);
    touch(lower);
    cased.add(upper);
    cased.add(lower);
    QCOMPARE(cased.files(), (QStringList{lower, upper}));

    // Loading drops missing files and empty slots.
    RecentProjects loaded;
    loaded.load({files[9], QString(), dir.filePath(QStringLiteral("gone.wprj")), upper});
    QCOMPARE(loaded.files(), (QStringList{files[9], upper}));
}

void SettingsTest::dataFolderCarriesTheDeleteList() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Quelt Software/Morvane/"));
    {
        const AppDataFolder data(root.path());
        QCOMPARE(data.directory(), folder);
        QVERIFY(data.exists());
        QVERIFY(data.deletingFiles().isEmpty());
        const QString textures = data.addPath(QStringLiteral("Textures\\Category02\\User\\"));
        QCOMPARE(textures, folder + QStringLiteral("Textures/Category02/User/"));
        QVERIFY(QFileInfo(textures).isDir());
    }
    // After the first run the folder holds an empty list.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("DelList.txt")));
    QCOMPARE(contentsOf(folder + QStringLiteral("DelList.txt")), QByteArray());

    // A list is carried unchanged from start to end.
    {
        QFile list(folder + QStringLiteral("DelList.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("/home/u/одна.jpg\n/home/u/two.png\n");
    }
    {
        const AppDataFolder data(root.path());
        QCOMPARE(data.deletingFiles(), (QStringList{QStringLiteral("/home/u/одна.jpg"), QStringLiteral("/home/u/two.png")}));
    }
    QCOMPARE(contentsOf(folder + QStringLiteral("DelList.txt")), QByteArray("/home/u/одна.jpg\n/home/u/two.png\n"));

    // A folder that cannot be made: addPath falls back to the folder itself.
    touch(root.filePath(QStringLiteral("Quelt Software/Morvane/blocked")));
    const AppDataFolder data(root.path());
    QCOMPARE(data.addPath(QStringLiteral("blocked/inner/")), folder);
}

// On a full disk (here a file-size limit) a write fails with its reason and leaves the earlier file
// as it was, whether the failure shows in a write (a large file) or only when the buffer is
// flushed (a small one); no temporary file is left.
void SettingsTest::failedWritesKeepTheEarlierFile_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("flushed at the end") << 1000;
    QTest::newRow("failing in a write") << 200000;
}

void SettingsTest::failedWritesKeepTheEarlierFile() {
    QFETCH(int, size);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("список.txt"));
    const QByteArray earlier("earlier\n");
    QVERIFY(SafeSaveFile::replace(file, earlier));
    bool written = true;
    QString reason;
    QVERIFY(withFileSizeLimit(100, [&] { written = SafeSaveFile::replace(file, QByteArray(size, 'x'), &reason); }));
    QVERIFY(!written);
    QVERIFY2(reason.contains(QStringLiteral("large")) || reason.contains(QStringLiteral("велик")), qPrintable(reason));
    QCOMPARE(contentsOf(file), earlier);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("список.txt")});

    // The delete list of the data folder, carried unchanged, is not cut short either.
    const QString list = folder.filePath(QStringLiteral("Quelt Software/Morvane/DelList.txt"));
    QVERIFY(QDir().mkpath(QFileInfo(list).absolutePath()));
    const QByteArray paths = QByteArray("/home/u/picture.jpg\n").repeated(size / 20 + 10);
    QVERIFY(SafeSaveFile::replace(list, paths));
    const AppDataFolder data(folder.path());
    QVERIFY(withFileSizeLimit(100, [&] { written = data.writeDeleteList(&reason); }));
    QVERIFY(!written);
    QVERIFY2(reason.startsWith(list), qPrintable(reason));
    QCOMPARE(contentsOf(list), paths);
}

// A write killed half-way leaves its temporary file beside the target; the next write of that
// target removes such leftovers once a minute old, and nothing else.
void SettingsTest::leftoversOfKilledWritesAreCleared() {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("pages.tif"));
    const struct {
        const char* name;
        bool old;
        bool removed;
    } planted[] = {
        {".pages.tif.a1B2c3", true, true},
        {".pages.tif.Zz9Yy8", false, false},  // fresh: a write may be running
        {".pages.tif.a1B2c", true, false},
        {".pages.tif.a1B2c3d", true, false},
        {".other.tif.a1B2c3", true, false},
        {"pages.tif.a1B2c3", true, false},
    };
    for (const auto& p : planted) {
        QFile file(folder.filePath(QString::fromLatin1(p.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("partial");
        QVERIFY(file.flush());  // else closing the file would write now and make it fresh
        if (p.old) QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    const QString reserved = TemporaryName::reserveBeside(target);
    QVERIFY(!reserved.isEmpty());
    QVERIFY(QFile::remove(reserved));
    for (const auto& p : planted) QVERIFY2(QFileInfo::exists(folder.filePath(QString::fromLatin1(p.name))) == !p.removed, p.name);
}

void SettingsTest::fileTypeIsRegisteredForTheDesktop() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString executable = QStringLiteral("/opt/my apps/morvane");
    QVERIFY(FileTypeRegistration::registerProjectType(executable, home.path()));

    const QString desktop = QString::fromUtf8(contentsOf(home.filePath(QStringLiteral("applications/morvane.desktop"))));
    QVERIFY2(desktop.contains(QStringLiteral("\nExec=\"/opt/my apps/morvane\" %f\n")), qPrintable(desktop));
    QVERIFY(desktop.contains(QStringLiteral("\nMimeType=application/x-morvane-project;\n")));
    QVERIFY(desktop.contains(QStringLiteral("\nIcon=morvane\n")));
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("mime/packages/morvane-project.xml"))));
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("icons/hicolor/scalable/mimetypes/application-x-morvane-project.svg"))));
    // update-mime-database built the user's database from the package.
    QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("mime/mime.cache"))));

    // The desktop's own query answers our type, by name and by content.
    QTemporaryDir files;
    const QString byName = files.filePath(QStringLiteral("шкаф.wprj"));
    const QString byContent = files.filePath(QStringLiteral("без расширения"));
    for (const QString& file : {byName, byContent}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<workspace version=\"1.0\"><wardrobe cx=\"3000\"/></workspace>");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    for (const QString& file : {byName, byContent}) {
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), file});
        QVERIFY(query.waitForFinished(kTimeoutMs));
        QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(), FileTypeRegistration::kMimeType);
    }

    // A second registration with nothing changed writes nothing.
    const QDateTime written = QFileInfo(home.filePath(QStringLiteral("applications/morvane.desktop"))).lastModified();
    QVERIFY(FileTypeRegistration::registerProjectType(executable, home.path()));
    QCOMPARE(QFileInfo(home.filePath(QStringLiteral("applications/morvane.desktop"))).lastModified(), written);
}

void SettingsTest::installedProgramLeavesRegistrationToTheSystem_data() {
    // exec: the Exec= value of the system's desktop entry, with "{link}" standing for a link to the
    // program in a folder with a space in its name and "{name}" for that link's name found on PATH;
    // empty: no system entry.
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("perUserEntryWritten");
    QTest::newRow("no system entry") << QString() << true;
    QTest::newRow("system entry starts another program") << QStringLiteral("/usr/bin/true %f") << true;
    QTest::newRow("by a quoted path to a link") << QStringLiteral("\"{link}\" %f") << false;
    QTest::newRow("by its name on PATH") << QStringLiteral("{name} %f") << false;
    QTest::newRow("by its name in an action's group only")
        << QStringLiteral("/usr/bin/true %f\n\n[Desktop Action open]\nExec={name} %f") << true;
}

void SettingsTest::installedProgramLeavesRegistrationToTheSystem() {
    QFETCH(QString, exec);
    QFETCH(bool, perUserEntryWritten);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    // The "installed" program, and a link to it as a package's bin folder would hold.
    const QString program = dir.filePath(QStringLiteral("lib/morvane/morvane"));
    QVERIFY(dir.mkpath(QStringLiteral("lib/morvane")) && dir.mkpath(QStringLiteral("my bin")));
    touch(program);
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    const QString link = dir.filePath(QStringLiteral("my bin/morvane-installed"));
    QVERIFY(QFile::link(program, link));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("my bin"))) + ':' + path);
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    const QString system = dir.filePath(QStringLiteral("system"));
    if (!exec.isEmpty()) {
        QVERIFY(dir.mkpath(QStringLiteral("system/applications")));
        QFile entry(system + QStringLiteral("/applications/morvane.desktop"));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        exec.replace(QStringLiteral("{link}"), link).replace(QStringLiteral("{name}"), QStringLiteral("morvane-installed"));
        entry.write("[Desktop Entry]\nType=Application\nName=Morvane\nExec=" + exec.toUtf8() + "\n");
    }
    const QString home = dir.filePath(QStringLiteral("home"));
    QVERIFY(FileTypeRegistration::registerProjectType(program, home, {system}));
    QCOMPARE(QFileInfo::exists(home + QStringLiteral("/applications/morvane.desktop")), perUserEntryWritten);
    QCOMPARE(QFileInfo::exists(home + QStringLiteral("/mime/packages/morvane-project.xml")), perUserEntryWritten);
}
