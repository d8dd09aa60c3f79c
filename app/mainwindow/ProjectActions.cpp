// Project commands.
//
// Sections: creation; modified state; new, open, save, export; recent projects; recovery.
#include "mainwindow/ProjectActions.h"
#include "core/Product.h"

#include "core/AppSettings.h"
#include "core/DesignSession.h"
#include "core/Autosave.h"
#include "core/EngineBinding.h"
#include "core/ExampleDesigns.h"
#include "core/FileStamp.h"
#include "platform/FileTypeRegistration.h"
#include "mainwindow/MenuActions.h"
#include "widgets/Shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>


namespace {
// The three name filters are built once, at static initialisation, and each lets its dialog list
// only one file pattern.
const QString kProjectFilter = QCoreApplication::translate("ProjectActions", "Файлы проектов (*.wprj)");
const QString kColladaFilter = QCoreApplication::translate("ProjectActions", "Файлы DAE (*.dae)");
const QString kGltfFilter = QCoreApplication::translate("ProjectActions", "Файлы glTF (*.glb)");

// Shows the busy cursor for the lifetime of a scope and restores it on every way out, including an
// early return or an exception. Copying is deleted so that each override is restored exactly once.
class WaitCursor final {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
}  // namespace

// Used as the preset file name in the save and export dialogs while the project has no file yet.
const QString ProjectActions::kNewProjectName = QCoreApplication::translate("ProjectActions", "Новый проект");

// ---- Creation ------------------------------------------------------------------------------------

ProjectActions::ProjectActions(DesignSession& session, MenuActions& menu, QWidget& window)
    : QObject(&window),
      session_(session),
      menu_(menu),
      window_(window),
      autosave_(std::make_unique<Autosave>(session.engine(), session.project())) {
    // The project file type is registered with the running executable's path each time the
    // commands are built.
    FileTypeRegistration::registerProjectType(QCoreApplication::applicationFilePath());
    AppSettings settings;
    // The list is loaded before updateRecentProjects runs further down, so the menu shows the
    // stored entries from the start.
    recent_.load(settings.recentFiles());
    autosave_->setIntervalSeconds(settings.autosaveSeconds());
    connectCommands();
    updateRecentProjects();
    // Changes the engine reports (or the pages make without a report) reach the copy too.
    connect(&session_, &DesignSession::modifiedChanged, this,
            [this](bool modified) { autosave_->setProjectState(modified, projectName_); });
}

// Syncing first rereads whatever another run wrote to disk. The merge then keeps the entries of
// both runs, and the second sync writes the result out.
ProjectActions::~ProjectActions() {
    // Another run may have stored its own list since this one was loaded: both are kept.
    AppSettings settings;
    settings.sync();
    settings.setRecentFiles(recent_.mergedWith(settings.recentFiles()));
    settings.sync();
}

// Emits only on a real change, so making a new project while the current one is already unnamed
// emits nothing.
void ProjectActions::setProjectName(const QString& fileName) {
    if (fileName == projectName_) return;
    projectName_ = fileName;
    emit projectNameChanged();
}

// Menu items and toolbar buttons share the same handlers. The lambdas drop the bool results
// because a triggered slot has nowhere to report them.
void ProjectActions::connectCommands() {
    MenuActions& m = menu_;
    for (QAction* action : {m.newProject, m.buttonNewProject}) {
        connect(action, &QAction::triggered, this, [this] { newProject(); });
    }
    for (QAction* action : {m.openProject, m.buttonOpenProject}) {
        connect(action, &QAction::triggered, this, [this] { openProject(); });
    }
    connect(m.saveProject, &QAction::triggered, this, [this] { saveProject(false); });
    connect(m.saveProjectAs, &QAction::triggered, this, [this] { saveProject(true); });
    for (QAction* action : {m.exportCollada, m.buttonExportProject}) {
        connect(action, &QAction::triggered, this, [this] { exportCollada(); });
    }
    connect(m.exportGltf, &QAction::triggered, this, [this] { exportGltf(); });
    // The item texts are rebuilt each time the recent-projects menu is about to open.
    connect(m.recentProjects, &QMenu::aboutToShow, this, &ProjectActions::updateRecentProjects);
    for (QAction* example : m.exampleItems) {
        // Each example action keeps its file name, relative to the examples folder, in data(). The
        // folder is worked out from the engine's library path at the time of the click.
        connect(example, &QAction::triggered, this, [this, example] {
            const QString folder = ExampleDesigns::folder(session_.engine().libraryPath());
            openExample(QDir(folder).filePath(example->data().toString()));
        });
    }
    for (int n = 0; n < MenuActions::kRecentProjectCount; ++n) {
        // n is captured by value, so each item opens whatever file holds its position in the list
        // when it is clicked.
        connect(m.recentProject[n], &QAction::triggered, this, [this, n] { openRecentProject(n); });
    }
}

// ---- Modified state ------------------------------------------------------------------------------

bool ProjectActions::isModified() const { return session_.isModified(); }

// The session flag and the autosave state are updated together, so autosave always knows both
// whether there is unsaved work and under which name.
void ProjectActions::setModified(bool modified) {
    session_.setModified(modified);
    autosave_->setProjectState(modified, projectName_);
}

// Yes saves in place and allows closing only if that save succeeds. For example, if the user picks
// Yes and then cancels the name dialog of an unnamed project, the result is false. No discards the
// changes. Any other answer keeps the project.
bool ProjectActions::canCloseProject() {
    if (!isModified()) return true;
    switch (Shell::showMessageBox(tr("Проект был изменен. Сохранить изменения?"), Shell::MessageKind::Question)) {
    case QMessageBox::Yes:
        return saveProject(false);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

// ---- New, open, save, export ---------------------------------------------------------------------

bool ProjectActions::newProject() {
    // The engine clears the project, designLoaded tells the session, and the unnamed result is
    // marked modified.
    if (!canCloseProject()) return false;
    session_.engine()->project_reset(session_.project());
    session_.designLoaded();
    setProjectName({});
    setModified(true);
    return true;
}

bool ProjectActions::openProject(const QString& fileName) {
    // A named path (the command line's, a recent project's) that is no regular file - a folder, a
    // device, a pipe, nothing - is reported without being opened.
    if (!fileName.isEmpty() && !QFileInfo(fileName).isFile()) {
        reportFailure(tr("Не удалось открыть проект"), QFileInfo(fileName).absoluteFilePath());
        return false;
    }
    // The save prompt comes only after a named path has passed the check above, so a bad path
    // never asks to save.
    if (!canCloseProject()) return false;
    QString file = fileName;
    if (file.isEmpty()) {
        // The dialog opens in the current project's folder, or in defaultFolder() for an unnamed
        // project.
        file = askFileName(false, QStringLiteral("OpenDialogProjects"), kProjectFilter, QStringLiteral("wprj"),
                           projectName_.isEmpty() ? defaultFolder() : QFileInfo(projectName_).absolutePath(), {});
    }
    // An empty name means the dialog was cancelled.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QString path = QFileInfo(file).absoluteFilePath();
    bool loaded = false;
    {
        // The braces end the wait cursor before any failure message appears, so that message shows
        // with the normal cursor.
        WaitCursor wait;
        loaded = loadIntoProject(path);
        if (loaded) {
            session_.designLoaded();
            // Only a file that loaded successfully enters the recent list.
            addRecentProject(path);
        }
    }
    if (!loaded) {
        reportFailure(tr("Не удалось открыть проект"), path);
        return false;
    }
    // The name and the clean state are set only after a successful load. A failed load leaves both
    // as they were.
    setProjectName(path);
    setModified(false);
    return true;
}

// Existence is checked inside the wait scope because && stops before the engine call. The example
// never enters the recent list and stays unnamed, so saving asks for a new file instead of writing
// over the example.
bool ProjectActions::openExample(const QString& fileName) {
    if (!canCloseProject()) return false;
    bool loaded = false;
    {
        WaitCursor wait;
        loaded = QFileInfo(fileName).isFile() && loadIntoProject(fileName);
        if (loaded) session_.designLoaded();
    }
    if (!loaded) {
        reportFailure(tr("Не удалось открыть проект"), fileName);
        return false;
    }
    setProjectName({});
    setModified(false);
    return true;
}

bool ProjectActions::loadIntoProject(const QString& fileName) {
    // The engine takes the path as UTF-16 and returns nonzero on success.
    return session_.engine()->project_try_load_wardrobe(session_.project(), EngineBinding::utf16(fileName)) != 0;
}

bool ProjectActions::saveProject(bool saveAs) {
    QString file = projectName_;
    if (file.isEmpty() || saveAs) {
        const QString folder = projectName_.isEmpty() ? defaultFolder() : QFileInfo(projectName_).absolutePath();
        const QString name = projectName_.isEmpty() ? kNewProjectName : QFileInfo(projectName_).fileName();
        file = askFileName(true, QStringLiteral("SaveDialogProjects"), kProjectFilter, QStringLiteral("wprj"), folder,
                           name);
    }
    if (file.isEmpty()) return false;
    const QString path = QFileInfo(file).absoluteFilePath();
    // The engine's save returns nothing, so success is judged by comparing the file's stamp from
    // before the save with its stamp after.
    const FileStamp before = FileStamp::of(path);
    {
        WaitCursor wait;
        session_.engine()->project_save_wardrobe(session_.project(), EngineBinding::utf16(path));
    }
    // When the file was not rewritten, the recent list, the project name and the modified state
    // are all left unchanged.
    if (!before.isRewrittenIn(FileStamp::of(path))) {
        reportFailure(tr("Не удалось сохранить проект"), path);
        return false;
    }
    addRecentProject(path);
    setProjectName(path);
    // Clearing the flag last also tells autosave that the project is clean under its new name.
    setModified(false);
    return true;
}

bool ProjectActions::exportCollada() {
    return exportScene(QStringLiteral("SaveDialogExportCollada"), kColladaFilter, QStringLiteral("dae"),
                       session_.engine()->project_collada_export);
}

bool ProjectActions::exportGltf() {
    return exportScene(QStringLiteral("SaveDialogExportGltf"), kGltfFilter, QStringLiteral("glb"),
                       session_.engine()->project_gltf_export);
}

// The export writes the file through the given engine function and leaves the project name, the
// modified state and the recent list untouched.
bool ProjectActions::exportScene(const QString& dialogName, const QString& filter, const QString& suffix,
                                 void (*exporter)(tess_project, const tess_char*)) {
    const QString folder = projectName_.isEmpty() ? defaultFolder() : QFileInfo(projectName_).absolutePath();
    // The preset name drops the project's extension; the dialog's default suffix supplies one when
    // the user types none.
    const QString name = projectName_.isEmpty() ? kNewProjectName : Shell::fileNameWithoutExtension(projectName_);
    const QString file = askFileName(true, dialogName, filter, suffix, folder, name);
    if (file.isEmpty()) return false;
    const QString path = QFileInfo(file).absoluteFilePath();
    const FileStamp before = FileStamp::of(path);
    {
        WaitCursor wait;
        exporter(session_.project(), EngineBinding::utf16(path));
    }
    if (!before.isRewrittenIn(FileStamp::of(path))) {
        reportFailure(tr("Не удалось экспортировать проект"), path);
        return false;
    }
    return true;
}

QString ProjectActions::askFileName(bool save, const QString& objectName, const QString& filter,
                                    const QString& suffix, const QString& presetFolder, const QString& presetName) {
    QFileDialog dialog(&window_);
    // The object name tells the dialogs apart for anything listening to fileDialogOpened.
    dialog.setObjectName(objectName);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setDirectory(presetFolder);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Save dialogs also list hidden files.
        dialog.setFilter(dialog.filter() | QDir::Hidden);
        if (!presetName.isEmpty()) dialog.selectFile(presetName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Emitted before exec, so observers can reach the modal dialog while it runs.
    emit fileDialogOpened(&dialog);
    // Returns an empty string on cancel, which every caller treats as abandoning the command.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// Takes the first entry in list order whose folder still exists. Otherwise it falls back to the
// Documents folder, and to the home folder when there is no Documents folder.
QString ProjectActions::defaultFolder() const {
    for (const QString& file : recent_.files()) {
        const QString folder = QFileInfo(file).absolutePath();
        if (QFileInfo(folder).isDir()) return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void ProjectActions::reportFailure(const QString& text, const QString& fileName) {
    // The message has the text, a colon, a line break, and then the path with the platform's
    // separators.
    Shell::showMessageBox(text + QLatin1String(":\n") + QDir::toNativeSeparators(fileName), Shell::MessageKind::Error);
}

// ---- Recent projects -----------------------------------------------------------------------------

void ProjectActions::addRecentProject(const QString& fileName) {
    // A name the program could not spell (not UTF-8) is reached through an open descriptor of its
    // own: valid for this run only, so never worth remembering.
    if (fileName.startsWith(QLatin1String("/proc/self/fd/"))) return;
    recent_.add(fileName);
    updateRecentProjects();
}

// The submenu is disabled while the list is empty. Item n is shown only while the list has more
// than n entries, labelled with its 1-based number and the bare file name. For example, with three
// files, items 0 to 2 read "1. a.wprj", "2. …" and "3. …", and the rest are hidden.
void ProjectActions::updateRecentProjects() {
    MenuActions& m = menu_;
    const QStringList& files = recent_.files();
    m.recentProjects->setEnabled(!files.isEmpty());
    for (int n = 0; n < MenuActions::kRecentProjectCount; ++n) {
        QAction* item = m.recentProject[n];
        item->setVisible(n < files.size());
        if (n < files.size()) item->setText(QStringLiteral("%1. %2").arg(n + 1).arg(QFileInfo(files.at(n)).fileName()));
    }
}

void ProjectActions::openRecentProject(int index) {
    const QStringList& files = recent_.files();
    if (index < 0 || index >= files.size()) return;
    const QString file = files.at(index);
    // A missing file, or the project already open, does nothing at all, not even the save prompt.
    if (!QFileInfo(file).isFile() || RecentProjects::sameFile(file, projectName_)) return;
    openProject(file);
}

// ---- Recovery ------------------------------------------------------------------------------------

void ProjectActions::offerRecovery() {
    // Each abandoned copy is offered in turn. A declined copy is deleted. A copy that fails to
    // load is reported and kept. The first copy that loads ends the loop, so the copies after it
    // are not offered in this call.
    for (const Autosave::Abandoned& copy : autosave_->findAbandoned()) {
        // Shown in local time as day.month.year hour:minute.
        const QString when = copy.savedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        const auto answer = QMessageBox::question(
            &window_, Product::kName, tr("Найден несохранённый проект от %1. Восстановить?").arg(when),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            autosave_->remove(copy);
            continue;
        }
        bool loaded = false;
        {
            WaitCursor wait;
            loaded = loadIntoProject(copy.projectFile);
            if (loaded) session_.designLoaded();
        }
        if (!loaded) {
            reportFailure(tr("Не удалось открыть проект"), copy.projectFile);
            continue;
        }
        // The recovered design takes its original name and is marked modified, so it still has to
        // be saved.
        setProjectName(copy.originalName);
        setModified(true);
        // Our own copy first, so the design is never without one.
        autosave_->saveNow();
        autosave_->remove(copy);
        return;
    }
}
