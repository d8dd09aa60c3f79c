// The project commands with the real engine and real dialogs: saving, opening, exporting, the
// prompt to save changes, failures of the engine's file calls, the recent projects and autosave.
#include "app/mainwindow/ProjectCommandsTest.h"

#include "core/AppSettings.h"
#include "app/support/StoredSettings.h"
#include "core/Autosave.h"
#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "app/support/ModalAnswer.h"
#include "mainwindow/ProjectActions.h"
#include "app/support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

namespace {
constexpr int kTimeoutMs = 20000;  // a loaded machine; never reached when all is well
const QString kBrokenProjects = QStringLiteral(MORVANE_TEST_DATA "/projects/broken");

// Answers the next message box with button, keeping its text.
std::shared_ptr<ModalAnswer> answerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    return ModalAnswer::next<QMessageBox>([button, text](QMessageBox* box) {
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

// Chooses file in the next file dialog, keeping what the dialog offered at first.
struct FileDialogAnswer {
    QString objectName;
    QString offered;  // the file name the dialog proposed, with its default suffix
    QStringList filters;
    QString suffix;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    std::shared_ptr<ModalAnswer> watcher;
};
// Types the name as a user would: selectFile() leaves the name box alone while it has the focus,
// which it has once the dialog is active.
void typeFileName(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(file);
    } else {
        dialog->selectFile(file);
    }
}

std::shared_ptr<FileDialogAnswer> chooseFile(const QString& file) {
    auto result = std::make_shared<FileDialogAnswer>();
    result->watcher = ModalAnswer::next<QFileDialog>([result, file](QFileDialog* dialog) {
        result->objectName = dialog->objectName();
        result->offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        result->filters = dialog->nameFilters();
        result->suffix = dialog->defaultSuffix();
        result->mode = dialog->fileMode();
        if (file.isEmpty()) {
            dialog->reject();
        } else {
            typeFileName(dialog, file);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own check of the choice
            if (dialog->isVisible()) dialog->reject();  // refused: fail the test instead of hanging
        }
    });
    return result;
}
}  // namespace

ProjectCommandsTest::ProjectCommandsTest() = default;
ProjectCommandsTest::~ProjectCommandsTest() = default;

void ProjectCommandsTest::init() {
    StoredSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("FirstRun"), false);  // no welcome page in a browser
    settings.sync();
    QDir(Autosave::standardFolder()).removeRecursively();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    engine_ = std::make_unique<EngineBinding>();
    QVERIFY2(engine_->load(TestEnvironment::runDir()), qPrintable(engine_->failureMessage()));
}

void ProjectCommandsTest::cleanup() {
    if (window_) window_->projectActions().setModified(false);  // no prompt at the end of a test
    window_.reset();
    engine_.reset();
    dir_.reset();
}

void ProjectCommandsTest::createWindow() {
    window_ = std::make_unique<MainWindow>(*engine_, QString());
    QVERIFY2(window_->startupError().isEmpty(), qPrintable(window_->startupError()));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

QString ProjectCommandsTest::writeProject(const QString& name, double width) {
    const QString file = dir_->filePath(name);
    const tess_project writer = engine_->api().workspace_create_project();
    engine_->api().wardrobe_resize(writer, width, 2000, 16);
    engine_->api().project_save_wardrobe(writer, EngineBinding::utf16(file));
    return file;
}

double ProjectCommandsTest::fileWidth(const QString& file) {
    const tess_project reader = engine_->api().workspace_create_project();
    engine_->api().project_load_wardrobe(reader, EngineBinding::utf16(file));
    double width = 0, height = 0, depth = 0, thickness = 0;
    engine_->api().wardrobe_get_size(reader, &width, &height, &depth, &thickness);
    return width;
}

double ProjectCommandsTest::projectWidth() {
    double width = 0, height = 0, depth = 0, thickness = 0;
    engine_->api().wardrobe_get_size(window_->handles().project, &width, &height, &depth, &thickness);
    return width;
}

// An edit as the pages make it: the engine records it and notifies the window.
void ProjectCommandsTest::edit(double width) {
    engine_->api().wardrobe_resize(window_->handles().project, width, 2000, 16);
    QTRY_VERIFY_WITH_TIMEOUT(window_->projectActions().isModified(), kTimeoutMs);
}

void ProjectCommandsTest::saveOfANewProjectOffersNewProjectName() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    QVERIFY(project.projectName().isEmpty());
    const QString expected = dir_->filePath(QStringLiteral("Новый проект.wprj"));
    const auto dialog = chooseFile(dir_->filePath(QStringLiteral("Новый проект")));
    window_->menuActions().saveProject->trigger();
    QCOMPARE(dialog->watcher->answered(), 1);
    QCOMPARE(dialog->objectName, QStringLiteral("SaveDialogProjects"));
    QCOMPARE(dialog->offered, QStringLiteral("Новый проект.wprj"));
    QCOMPARE(dialog->filters, QStringList{QStringLiteral("Файлы проектов (*.wprj)")});
    QCOMPARE(dialog->suffix, QStringLiteral("wprj"));
    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(fileWidth(expected), 3000.0);
    QCOMPARE(project.projectName(), expected);
    QVERIFY(!project.isModified());
    QCOMPARE(project.recentProjects().files(), QStringList{expected});
}

void ProjectCommandsTest::saveOfANamedProjectWritesWithoutADialog() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    QVERIFY(project.openProject(file));
    edit(2500);
    const auto anyDialog = ModalAnswer::next<QDialog>([](QDialog* dialog) { dialog->reject(); });
    window_->menuActions().saveProject->trigger();
    QCOMPARE(anyDialog->answered(), 0);
    QVERIFY(!project.isModified());
    QCOMPARE(project.projectName(), file);
    QCOMPARE(fileWidth(file), 2500.0);
}

void ProjectCommandsTest::changePrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");     // the new project replaced the changed one
    QTest::addColumn<double>("savedWidth");  // in the project's file afterwards
    QTest::newRow("yes saves, then goes on") << int(QMessageBox::Yes) << true << 2500.0;
    QTest::newRow("no discards, then goes on") << int(QMessageBox::No) << true << 2345.0;
    QTest::newRow("cancel stops the command") << int(QMessageBox::Cancel) << false << 2345.0;
}

void ProjectCommandsTest::changePrompt() {
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(double, savedWidth);
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    QVERIFY(project.openProject(file));
    edit(2500);

    QString text;
    const auto prompt = answerBox(static_cast<QMessageBox::StandardButton>(answer), &text);
    window_->menuActions().newProject->trigger();
    QCOMPARE(prompt->answered(), 1);
    QCOMPARE(text, QStringLiteral("Проект был изменен. Сохранить изменения?"));
    QCOMPARE(fileWidth(file), savedWidth);
    QVERIFY(project.isModified());  // a new project is modified, the kept one still is
    if (replaced) {
        QVERIFY(project.projectName().isEmpty());
        QVERIFY(!engine_->api().project_can_undo(window_->handles().project));
    } else {
        QCOMPARE(project.projectName(), file);
        QCOMPARE(projectWidth(), 2500.0);
    }
}

void ProjectCommandsTest::freshlyOpenedProjectClosesWithoutAPrompt() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    // A new project followed at once by closing asks; Cancel keeps the window.
    QVERIFY(project.newProject());
    const auto cancel = answerBox(QMessageBox::Cancel);
    QVERIFY(!window_->close());
    QCOMPARE(cancel->answered(), 1);
    QVERIFY(window_->isVisible());

    const QString file = writeProject(QStringLiteral("a.wprj"), 2345);
    QSignalSpy handled(&window_->session(), &DesignSession::notificationHandled);
    const auto discard = answerBox(QMessageBox::No);
    QVERIFY(project.openProject(file));
    QCOMPARE(discard->answered(), 1);
    // The load's own notification arrives after the open: it must not mark the project changed.
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{int(TESS_EVENT_SNAPSHOT_RECORDED)}), kTimeoutMs);
    QVERIFY(!project.isModified());
    const auto noPrompt = answerBox(QMessageBox::Cancel);
    QVERIFY(window_->close());
    QCOMPARE(noPrompt->answered(), 0);
}

void ProjectCommandsTest::openDialogAndCollada() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    const auto open = chooseFile(file);
    window_->menuActions().buttonOpenProject->trigger();
    QCOMPARE(open->watcher->answered(), 1);
    QCOMPARE(open->objectName, QStringLiteral("OpenDialogProjects"));
    QCOMPARE(open->filters, QStringList{QStringLiteral("Файлы проектов (*.wprj)")});
    QCOMPARE(open->mode, QFileDialog::ExistingFile);
    QCOMPARE(project.projectName(), file);
    QCOMPARE(projectWidth(), 2345.0);

    const struct {
        QAction* item;
        const char* dialog;
        const char* name;
        const char* filter;
        QByteArray content;
    } exports[] = {
        {window_->menuActions().exportCollada, "SaveDialogExportCollada", "шкаф.dae", "Файлы DAE (*.dae)", "<COLLADA"},
        {window_->menuActions().exportGltf, "SaveDialogExportGltf", "шкаф.glb", "Файлы glTF (*.glb)", "glTF"},
    };
    for (const auto& e : exports) {
        const QString scene = dir_->filePath(QString::fromUtf8(e.name));
        const auto exported = chooseFile(scene);
        e.item->trigger();
        QCOMPARE(exported->watcher->answered(), 1);
        QCOMPARE(exported->objectName, QString::fromLatin1(e.dialog));
        QCOMPARE(exported->offered, QString::fromUtf8(e.name));
        QCOMPARE(exported->filters, QStringList{QString::fromUtf8(e.filter)});
        QFile document(scene);
        QVERIFY(document.open(QIODevice::ReadOnly));
        QVERIFY(document.readAll().contains(e.content));
        QVERIFY(!project.isModified());
    }

    // Cancelling the dialogs does nothing.
    const auto cancelled = chooseFile(QString());
    QVERIFY(!project.openProject());
    QCOMPARE(cancelled->watcher->answered(), 1);
    QCOMPARE(project.projectName(), file);
}

void ProjectCommandsTest::unreadableFileChangesNothing_data() {
    QTest::addColumn<QString>("broken");
    for (const char* name : {"not_xml.wprj", "no_workspace.wprj", "truncated.wprj", "three_walls.wprj", "empty.wprj"}) {
        QTest::newRow(name) << QDir(kBrokenProjects).filePath(QString::fromLatin1(name));
    }
}

void ProjectCommandsTest::unreadableFileChangesNothing() {
    QFETCH(QString, broken);
    QVERIFY(QFileInfo::exists(broken));
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    QVERIFY(project.openProject(file));
    edit(2500);

    QString failure;
    std::shared_ptr<ModalAnswer> report;
    const auto prompt = ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        report = answerBox(QMessageBox::Ok, &failure);
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!project.openProject(broken));
    QCOMPARE(prompt->answered(), 1);
    QVERIFY(report);
    QCOMPARE(report->answered(), 1);
    QVERIFY2(failure.startsWith(QStringLiteral("Не удалось открыть проект")), qPrintable(failure));
    QVERIFY2(failure.contains(QFileInfo(broken).fileName()), qPrintable(failure));
    QCOMPARE(project.projectName(), file);
    QVERIFY(project.isModified());
    QCOMPARE(project.recentProjects().files(), QStringList{file});
    QCOMPARE(projectWidth(), 2500.0);
    QVERIFY(engine_->api().project_can_undo(window_->handles().project));
}

void ProjectCommandsTest::namedPathThatIsNoFileIsReported_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"folder", "pipe", "device", "missing"}) QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The window's command line names a path that is no project file: the failure is shown, as Open
// shows it, and nothing is read (a pipe would block the reader for ever).
void ProjectCommandsTest::namedPathThatIsNoFileIsReported() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("шкаф.wprj"));
    if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(path));
    if (kind == QLatin1String("pipe")) QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == QLatin1String("device")) path = QStringLiteral("/dev/zero");
    createWindow();
    ProjectActions& project = window_->projectActions();

    QString failure;
    const std::shared_ptr<ModalAnswer> report = answerBox(QMessageBox::Ok, &failure);
    QVERIFY(!project.openProject(path));
    QCOMPARE(report->answered(), 1);
    QVERIFY2(failure.startsWith(QStringLiteral("Не удалось открыть проект")), qPrintable(failure));
    QVERIFY2(failure.contains(QFileInfo(path).fileName()), qPrintable(failure));
    QVERIFY(project.projectName().isEmpty());
    QVERIFY(project.recentProjects().files().isEmpty());
}

void ProjectCommandsTest::unwritableTargetsChangeNothing() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    QVERIFY(project.openProject(file));
    edit(2500);

    // The project's file was replaced by a folder with something in it: the engine cannot put its
    // file there (not even as root), and leaves the folder as it was.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file + QStringLiteral("/inside")));
    QString failure;
    const auto report = answerBox(QMessageBox::Ok, &failure);
    window_->menuActions().saveProject->trigger();
    QCOMPARE(report->answered(), 1);
    QVERIFY2(failure.startsWith(QStringLiteral("Не удалось сохранить проект")) && failure.contains(file),
             qPrintable(failure));
    QVERIFY(QFileInfo(file).isDir());
    QCOMPARE(project.projectName(), file);
    QVERIFY(project.isModified());
    QCOMPARE(project.recentProjects().files(), QStringList{file});

    // An export target that leads where nobody may create files: a link into /proc.
    const QString dae = dir_->filePath(QStringLiteral("шкаф.dae"));
    QVERIFY(QFile::link(QStringLiteral("/proc/нельзя.dae"), dae));
    QString exportFailure;
    std::shared_ptr<ModalAnswer> exportReport;
    const auto dialog = ModalAnswer::next<QFileDialog>([&](QFileDialog* d) {
        exportReport = answerBox(QMessageBox::Ok, &exportFailure);
        typeFileName(d, dae);
        static_cast<QDialog*>(d)->accept();
        if (d->isVisible()) d->reject();
    });
    window_->menuActions().exportCollada->trigger();
    QCOMPARE(dialog->answered(), 1);
    QVERIFY(exportReport);
    QCOMPARE(exportReport->answered(), 1);
    QVERIFY2(exportFailure.startsWith(QStringLiteral("Не удалось экспортировать проект")) && exportFailure.contains(dae),
             qPrintable(exportFailure));
    QVERIFY(project.isModified());
    QCOMPARE(project.recentProjects().files(), QStringList{file});
}

void ProjectCommandsTest::recentProjectsMenu() {
    createWindow();
    ProjectActions& project = window_->projectActions();
    MenuActions& menu = window_->menuActions();
    QVERIFY(!menu.recentProjects->isEnabled());
    const QString a = writeProject(QStringLiteral("a.wprj"), 2100);
    const QString b = writeProject(QStringLiteral("b.wprj"), 2200);
    QVERIFY(project.openProject(a));
    QVERIFY(project.openProject(b));
    emit menu.recentProjects->aboutToShow();
    QVERIFY(menu.recentProjects->isEnabled());
    QCOMPARE(menu.recentProject[0]->text(), QStringLiteral("1. b.wprj"));
    QCOMPARE(menu.recentProject[1]->text(), QStringLiteral("2. a.wprj"));
    QVERIFY(menu.recentProject[1]->isVisible());
    QVERIFY(!menu.recentProject[2]->isVisible());

    // The open project's own item does nothing, even with changes that would ask.
    edit(2500);
    {
        const auto noPrompt = answerBox(QMessageBox::Cancel);
        menu.recentProject[0]->trigger();
        QCOMPARE(noPrompt->answered(), 0);
    }
    QCOMPARE(projectWidth(), 2500.0);
    // Another item opens its file and moves it to the front.
    const auto discard = answerBox(QMessageBox::No);
    menu.recentProject[1]->trigger();
    QCOMPARE(discard->answered(), 1);
    QCOMPARE(project.projectName(), a);
    QCOMPARE(projectWidth(), 2100.0);
    QCOMPARE(project.recentProjects().files(), (QStringList{a, b}));
}

void ProjectCommandsTest::recentProjectsAreStoredAndStaleOnesDropped() {
    createWindow();
    const QString a = writeProject(QStringLiteral("a.wprj"), 2100);
    const QString b = writeProject(QStringLiteral("b.wprj"), 2200);
    QVERIFY(window_->projectActions().openProject(a));
    QVERIFY(window_->projectActions().openProject(b));
    window_.reset();
    {
        StoredSettings settings;
        QCOMPARE(settings.value(QStringLiteral("RecentFile_1")).toString(), b);
        QCOMPARE(settings.value(QStringLiteral("RecentFile_2")).toString(), a);
        QVERIFY(settings.contains(QStringLiteral("RecentFile_9")));
        QCOMPARE(settings.value(QStringLiteral("RecentFile_9")).toString(), QString());
    }
    QVERIFY(QFile::remove(b));
    createWindow();
    QCOMPARE(window_->projectActions().recentProjects().files(), QStringList{a});
}

void ProjectCommandsTest::autosaveCopiesTheEditedDesignAndGoesWithTheSave() {
    {
        StoredSettings settings;
        settings.setValue(QStringLiteral("AutosaveInterval"), 1);
    }
    createWindow();
    ProjectActions& project = window_->projectActions();
    const QString file = writeProject(QStringLiteral("шкаф.wprj"), 2345);
    QVERIFY(project.openProject(file));
    const QString copy = project.autosave().projectFile();
    QVERIFY(QFileInfo(copy).absolutePath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    QSignalSpy saved(&project.autosave(), &Autosave::saved);
    edit(2600);
    QVERIFY(saved.wait(kTimeoutMs));
    QCOMPARE(fileWidth(copy), 2600.0);
    // The user's file, the state and the recent list are left alone.
    QCOMPARE(fileWidth(file), 2345.0);
    QVERIFY(project.isModified());
    QCOMPARE(project.projectName(), file);
    QCOMPARE(project.recentProjects().files(), QStringList{file});

    QVERIFY(project.saveProject(false));
    QVERIFY(!QFileInfo::exists(copy));
}

void ProjectCommandsTest::autosaveOfALiveRunIsNotOffered() {
    createWindow();
    // Another live run's copy: its lock is held.
    Autosave other(*engine_, window_->handles().project);
    QVERIFY(other.saveNow());
    QVERIFY(QFileInfo::exists(other.projectFile()));
    QVERIFY(window_->projectActions().autosave().findAbandoned().empty());
    const auto noPrompt = answerBox(QMessageBox::No);
    window_->projectActions().offerRecovery();
    QCOMPARE(noPrompt->answered(), 0);
    QVERIFY(QFileInfo::exists(other.projectFile()));
}

// Two runs find the same abandoned copy: the first to find it claims it until its user has
// decided, so the other neither offers it nor can remove it from under the first.
void ProjectCommandsTest::anAbandonedCopyIsOfferedByOneRunAtATime() {
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("4242-1700000000000-1.wprj"));
    QVERIFY(QFile::copy(writeProject(QStringLiteral("a.wprj"), 2100), copy));  // its run is gone: no lock
    Autosave first(*engine_, 0, folder.path());
    Autosave second(*engine_, 0, folder.path());
    {
        const std::vector<Autosave::Abandoned> offered = first.findAbandoned();
        QCOMPARE(offered.size(), std::size_t(1));
        QVERIFY(second.findAbandoned().empty());
    }
    // The first run's user has not decided (its list is gone): the copy is free again.
    const std::vector<Autosave::Abandoned> again = second.findAbandoned();
    QCOMPARE(again.size(), std::size_t(1));
    QCOMPARE(again.front().projectFile, copy);
    QVERIFY(first.findAbandoned().empty());
    second.remove(again.front());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(first.findAbandoned().empty());
}

// The run that closes last keeps the entries another run stored meanwhile, below its own.
void ProjectCommandsTest::recentProjectsOfTwoRunsAreMerged() {
    const QString a = writeProject(QStringLiteral("a.wprj"), 2100);
    const QString b = writeProject(QStringLiteral("b.wprj"), 2200);
    const QString c = writeProject(QStringLiteral("c.wprj"), 2300);
    {
        AppSettings settings;
        settings.setRecentFiles({c});
        settings.sync();
    }
    createWindow();
    QVERIFY(window_->projectActions().openProject(a));
    {
        // Another run, started before this one closes, opened b and c and has closed.
        AppSettings other;
        other.setRecentFiles({b, c});
        other.sync();
    }
    window_.reset();
    AppSettings settings;
    QCOMPARE(settings.recentFiles(), (QStringList{a, b, c}));
}
