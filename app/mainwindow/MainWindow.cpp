// The main window.
//
// Sections: creation and destruction; pages; commands; closing and first activation.
#include "mainwindow/MainWindow.h"
#include "core/Product.h"

#include "mainwindow/AboutDialog.h"
#include "mainwindow/DragFeedback.h"
#include "pages/DoorsPageActions.h"
#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "platform/EngineNotificationFilter.h"
#include "widgets/EngineStartup.h"
#include "mainwindow/GuiActions.h"
#include "mainwindow/GuiSettings.h"
#include "pages/MainPageActions.h"
#include "mainwindow/MenuActions.h"
#include "pages/ObjectsPageActions.h"
#include "mainwindow/ProjectActions.h"
#include "platform/SceneFocusFilter.h"
#include "widgets/Shell.h"
#include "core/AppSettings.h"
#include "core/WebPages.h"
#include "core/UserGuide.h"
#include "core/QtTranslation.h"
#include "widgets/GuideHelp.h"
#include "platform/Xcb.h"
#include "cutlist/CutListDialog.h"
#include "drawings/DrawingsDialog.h"
#include "doorsheet/DoorSheetDialog.h"
#include "core/DoorSystemsFile.h"
#include "estimate/EstimateDialog.h"
#include "sheetlayout/SheetDrawing.h"
#include "sheetlayout/SheetLayoutDialog.h"
#include "sheetlayout/SheetLayoutPlan.h"
#include "sheetlayout/SheetStockFile.h"
#include "notices/OnlineNotices.h"
#include "print/PrintCommand.h"
#include "picture/SaveImageDialog.h"
#include "pages/EditorPage.h"
#include "mainwindow/ElementContextMenu.h"
#include "mainwindow/SettingsDialog.h"
#include "mainwindow/WarningsStrip.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace {
// The window starts at this size; the scene panels are presized from it before Qt lays them out.
constexpr QSize kDesignSize(904, 704);
constexpr QSize kMinimumSize(920, 702);
}  // namespace

// ---- Creation and destruction ------------------------------------------------------------------

MainWindow::MainWindow(EngineBinding& engine, const QString& commandLineProject)
    : engine_(engine), commandLineProject_(commandLineProject), session_(std::make_unique<DesignSession>(engine)) {
    // The order of steps matters. The menus come before the pages, which take their captions from
    // them. Presizing comes before the engine starts the scenes. The scene handles must exist
    // before any action object is built on the session.
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(Product::kName);
    setMinimumSize(kMinimumSize);
    resize(kDesignSize);

    menu_ = new MenuActions(this);
    createPages();
    presizeScenePanels();

    // winId creates the native window; its X id goes both to the notification filter and to the
    // engine startup.
    const auto windowId = static_cast<unsigned long>(winId());
    auto* notifications = new EngineNotificationFilter(windowId, this);
    connect(notifications, &EngineNotificationFilter::notified, session_.get(), &DesignSession::handleNotification);
    new SceneFocusFilter(this);

    handCursor_ = Xcb::createHandCursor();
    // run returns an empty text on success. It fills the session's handles with one scene per
    // panel, in page order.
    startupError_ = EngineStartup::run(engine_, windowId, handCursor_,
                                       {pages_[0]->scenePanel(), pages_[1]->scenePanel(), pages_[2]->scenePanel()},
                                       session_->handles());
    for (EditorPage* page : pages_) {
        // From here on, every resize of a panel goes to the engine for that panel's scene.
        connect(page->scenePanel(), &ScenePanel::resized, this, &MainWindow::onSceneResized);
    }

    DesignSession& session = *session_;
    // ProjectActions must exist before updateTitle, which reads its project name and modified
    // flag.
    projectActions_ = std::make_unique<ProjectActions>(session, *menu_, *this);
    connect(projectActions_.get(), &ProjectActions::projectNameChanged, this, &MainWindow::updateTitle);
    connect(&session, &DesignSession::modifiedChanged, this, &MainWindow::updateTitle);
    updateTitle();
    // GuiActions watches pageControl_, which createPages built.
    guiActions_ = std::make_unique<GuiActions>(session, *menu_, *pageControl_, this);
    mainPageActions_ = std::make_unique<MainPageActions>(session, *pages_[0]->propertyPanel());
    objectsPageActions_ = std::make_unique<ObjectsPageActions>(session, *pages_[1]->propertyPanel());
    doorsPageActions_ = std::make_unique<DoorsPageActions>(session, *pages_[2]->propertyPanel());
    notices_ = std::make_unique<OnlineNotices>(this);
    // The parent owns the feedback object, so no pointer to it is kept.
    new DragFeedback(session, *statusBar(), this);
    // Whenever the design is replaced, the editor returns to the base page.
    connect(&session, &DesignSession::designReplaced, this, [this] { showPage(PageIndex::Base); });

    contextMenu_ = new ElementContextMenu(session, this);
    // The menu opens at the pointer's position at the moment the engine asks for it.
    connect(&session, &DesignSession::contextMenuRequested, this, [this] { contextMenu_->popup(QCursor::pos()); });
    connect(contextMenu_, &ElementContextMenu::propertiesRequested, this, &MainWindow::onElementProperties);
    connect(warningsStrip_, &WarningsStrip::warningChosen, this, &MainWindow::onWarningChosen);

    connectActions();
    // After a startup error the settings are not loaded, the pages are not filled, and the
    // first-activation timer is never set up; main then shows the error and never shows the
    // window.
    if (!startupError_.isEmpty()) return;

    // The settings are loaded before updateComponents, so the checks show the stored view mode and
    // units.
    isFirstRun_ = GuiSettings::load(session, *this);
    updateComponents();
    mainPageActions_->engineToComponents();
    objectsPageActions_->engineToComponents();
    doorsPageActions_->engineToComponents();
    doorsPageActions_->fillDragDropTextures();
    warningsStrip_->refresh();
    // This also activates the base scene, through onPageChanged.
    showPage(PageIndex::Base);

    timerOnActivate_.setSingleShot(true);
    timerOnActivate_.setInterval(kFirstActivationDelayMs);
    connect(&timerOnActivate_, &QTimer::timeout, this, &MainWindow::onFirstActivation);
}

MainWindow::~MainWindow() {
    // Settings are saved only after a good start, when the session holds real state.
    if (startupError_.isEmpty()) GuiSettings::save(*session_, *this);
    saveImageDialog_.reset();  // its scene ends before the others
    // The action objects go before the scenes are destroyed, in roughly the reverse of their
    // creation order.
    notices_.reset();
    session_->discardPendingEdit();
    timerOnActivate_.stop();
    doorsPageActions_.reset();
    objectsPageActions_.reset();
    mainPageActions_.reset();
    guiActions_.reset();
    projectActions_.reset();
    // The scenes' windows live inside our panels: let them close before the panels go.
    for (EditorPage* page : pages_) page->scenePanel()->setScene(kNoScene);
    // Slots that never got a scene hold kNoScene and are skipped.
    for (tess_scene scene : handles().scenes) {
        if (scene != kNoScene) engine_->scene_destroy(scene);
    }
    // The cursor is freed only after every scene that used it is gone.
    Xcb::freeCursor(static_cast<std::uint32_t>(handCursor_));
}

// ---- Pages ---------------------------------------------------------------------------------------

void MainWindow::createPages() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControlMain"));
    pageControl_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 32px; min-width: 150px; padding: 0 8px; }"));
    // These panel object names are in page order: base, interior, doors.
    const std::array<QString, kEditorPageCount> sceneNames{
        QStringLiteral("PanelSceneBase"), QStringLiteral("PanelSceneInterior"), QStringLiteral("PanelSceneDoors")};
    for (int i = 0; i < kEditorPageCount; ++i) {
        const QString caption = menu_->pages[i]->text();
        // Pages are numbered from 1, and each tab's caption is its menu item's text, so the menu
        // and the tabs read alike.
        pages_[i] = new EditorPage(i + 1, caption, sceneNames[i], pageControl_);
        pageControl_->addTab(pages_[i], caption);
    }
    // The warnings strip under the pages, over the whole width.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A stretch of 1 gives the pages all the spare height; the strip keeps its own height.
    layout->addWidget(pageControl_, 1);
    warningsStrip_ = new WarningsStrip(*session_, central);
    layout->addWidget(warningsStrip_);
    setCentralWidget(central);
}

void MainWindow::presizeScenePanels() {
    // Qt lays a page out only when it is first shown, but the scenes fit their cameras to the
    // panel's size when they start: give the panels the size the layout will give them.
    const int frame = 2 * pageControl_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The panel gets the window's width minus the property panel and the tab widget's two frames.
    // Its height is what is left after the menu bar, tool bar, status bar, tab bar and frames.
    const QSize panelSize(width() - EditorPage::kPropertyPanelWidth - frame,
                          height() - menuBar()->sizeHint().height() - menu_->toolBar->minimumHeight() -
                              statusBar()->sizeHint().height() -
                              pageControl_->tabBar()->sizeHint().height() - frame);
    // Panels are never given less than 1×1, even when the window is smaller than its parts.
    for (EditorPage* page : pages_) page->scenePanel()->resize(panelSize.expandedTo(QSize(1, 1)));
}

EngineHandles& MainWindow::handles() { return session_->handles(); }

const EngineHandles& MainWindow::handles() const { return session_->handles(); }

// PageIndex is used directly as an index into pages_.
ScenePanel* MainWindow::scenePanel(PageIndex page) const { return pages_[static_cast<int>(page)]->scenePanel(); }

int MainWindow::currentPageIndex() const { return pageControl_->currentIndex(); }

void MainWindow::showPage(PageIndex page) {
    const int index = static_cast<int>(page);
    // setCurrentIndex emits currentChanged only when the index changes. When the page is already
    // current, onPageChanged is called directly, so the scene is activated every time, for example
    // after a design is replaced while the base page is shown.
    if (pageControl_->currentIndex() == index) {
        onPageChanged(index);
    } else {
        pageControl_->setCurrentIndex(index);  // runs onPageChanged
    }
}

void MainWindow::onPageChanged(int index) {
    // An index of −1 (no tab) or one past the editor pages activates no scene.
    const bool known = index >= 0 && index < kEditorPageCount;
    session_->activateScene(known ? handles().scenes[index] : kNoScene);
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void MainWindow::onPageItem() {
    // sender() is the triggering action, whose data holds the page index; a direct call has no
    // sender and does nothing.
    const auto* item = qobject_cast<QAction*>(sender());
    if (!item) return;
    showPage(static_cast<PageIndex>(item->data().toInt()));
}

void MainWindow::onSceneResized(tess_scene scene) {
    // The scene thread reads the panel's size on its own connection: let the server apply ours first.
    Xcb::sync();
    engine_->scene_resize(scene);
}

// ---- Commands ------------------------------------------------------------------------------------

void MainWindow::connectActions() {
    MenuActions& m = *menu_;
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    // Each menu item and its tool bar button go to the same slot.
    for (QAction* undo : {m.undo, m.buttonUndo}) connect(undo, &QAction::triggered, session_.get(), &DesignSession::undo);
    for (QAction* redo : {m.redo, m.buttonRedo}) connect(redo, &QAction::triggered, session_.get(), &DesignSession::redo);
    for (QAction* page : m.pages) connect(page, &QAction::triggered, this, &MainWindow::onPageItem);
    for (QAction* mode : m.viewModes) connect(mode, &QAction::triggered, this, &MainWindow::onViewMode);
    // With no active scene, fit and presets do nothing.
    connect(m.fitView, &QAction::triggered, this, [this] {
        if (session_->handles().activeScene != kNoScene) session_->engine()->scene_fit_view(session_->handles().activeScene);
    });
    for (QAction* preset : m.viewPresets)
        connect(preset, &QAction::triggered, this, [this, preset] {
            const tess_scene scene = session_->handles().activeScene;
            if (scene != kNoScene) session_->engine()->scene_set_view_preset(scene, preset->data().toInt());
        });
    connect(m.hideUnits, &QAction::triggered, this, &MainWindow::onUnits);
    for (QAction* unit : m.showUnits) connect(unit, &QAction::triggered, this, &MainWindow::onUnits);
    // currentChanged also reaches GuiActions, so a tab switch both activates the scene and updates
    // the page checks.
    connect(pageControl_, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    for (QAction* picture : {m.saveAsImage, m.buttonPicture}) connect(picture, &QAction::triggered, this, &MainWindow::onSaveAsImage);

    connect(m.userGuide, &QAction::triggered, this, [] { GuideHelp::open(UserGuide::chapter(UserGuide::kContents)); });
    // The address is looked up on each use: a base address configured meanwhile counts.
    const auto openPage = [this](QAction* action, WebPages::Page page) {
        connect(action, &QAction::triggered, this, [page] { GuideHelp::open(WebPages::address(page)); });
    };
    openPage(m.webHelp, WebPages::Page::Community);
    openPage(m.buttonHelp, WebPages::Page::Community);
    openPage(m.webSamples, WebPages::Page::Samples);
    openPage(m.webSite, WebPages::Page::Product);
    openPage(m.webSupport, WebPages::Page::Support);
    openPage(m.newFeatures, WebPages::Page::NewFeatures);
    for (QAction* language : m.languages) {
        // Checks are set once from the language chosen at start. Picking another language only
        // stores it, and the change takes effect on the next start.
        language->setChecked(language->data().toString() == QtTranslation::chosenLanguage());
        connect(language, &QAction::triggered, this, [language] {
            AppSettings().setLanguage(language->data().toString());
            Shell::showMessageBox(tr("Язык интерфейса изменится при следующем запуске программы."),
                                  Shell::MessageKind::Information);
        });
    }
    connect(m.about, &QAction::triggered, this, &MainWindow::onAbout);
    connect(m.settings, &QAction::triggered, this, &MainWindow::onSettings);
    connect(m.checkUpdates, &QAction::triggered, this, [this] { notices_->checkUpdatesNow(); });
    for (QAction* print : {m.print, m.buttonPrint}) connect(print, &QAction::triggered, this, &MainWindow::onPrint);
    for (QAction* list : {m.cutList, m.buttonCutList}) connect(list, &QAction::triggered, this, &MainWindow::onCutList);
    connect(m.drawings, &QAction::triggered, this, [this] { onDrawings(this); });
    connect(m.doorsSheet, &QAction::triggered, this, [this] { onDoorsSheet(this); });
    for (QAction* item : {m.estimate, m.buttonEstimate}) connect(item, &QAction::triggered, this, &MainWindow::onEstimate);
    // From the menu, the layout uses the engine's cut list; from the cut list dialog, it uses that
    // dialog's list.
    connect(m.sheetLayout, &QAction::triggered, this,
            [this] { onSheetLayout(CutList::fromEngine(engine_, handles().project)); });
}

void MainWindow::onSaveAsImage() {
    // The dialog is made on first use and kept, with its scene, until the destructor.
    if (!saveImageDialog_) saveImageDialog_ = std::make_unique<SaveImageDialog>(engine_, this);
    // The second argument is true only while the doors page is current.
    saveImageDialog_->run(handles(), currentPageIndex() == static_cast<int>(PageIndex::Doors),
                          projectActions_->projectName());
}

void MainWindow::onPrint() {
    const int page = currentPageIndex();
    // Any page other than interior or doors, including −1, prints the base scene.
    const PageIndex shown = page == static_cast<int>(PageIndex::Interior) ? PageIndex::Interior
                            : page == static_cast<int>(PageIndex::Doors)  ? PageIndex::Doors
                                                                          : PageIndex::Base;
    PrintCommand::run(engine_, handles().scene(shown), this);
}

void MainWindow::onCutList() {
    CutListDialog dialog(engine_, handles().project, projectActions_->projectName(), this);
    // The lambdas capture dialog by reference; this is valid because their connections end when
    // the dialog is destroyed at the end of this function. The child dialogs open over the cut
    // list dialog.
    connect(&dialog, &CutListDialog::drillingRequested, this, [this, &dialog] { onDrawings(&dialog); });
    connect(&dialog, &CutListDialog::doorsSheetRequested, this, [this, &dialog] { onDoorsSheet(&dialog); });
    // The sheets per board from a quick layout with the stock file's sizes.
    dialog.setSheetCounter([](const CutList& list) {
        SheetStockList stock;
        SheetStockFile::load(SheetStockFile::defaultPath(), stock);
        SheetLayoutOptions quick;
        quick.searchBudget = 100;
        QVector<QPair<QString, int>> counts;
        for (const MaterialSheets& group : SheetLayoutPlan::layOut(list, stock, quick))
            counts.append({SheetDrawing::board(group), group.sheets()});
        return counts;
    });
    connect(&dialog, &CutListDialog::sheetLayoutRequested, this, [this, &dialog] { onSheetLayout(dialog.cutList()); });
    dialog.exec();
}

void MainWindow::onDrawings(QWidget* parent) {
    DrawingsDialog dialog(engine_, handles().project, projectActions_->projectName(), parent);
    dialog.exec();
}

// The doors as the engine holds them, with the wardrobe's own door system; a fault of the user's
// door systems file is shown in the dialog.
void MainWindow::onDoorsSheet(QWidget* parent) {
    std::vector<DoorSystem> systems;
    QString notice;
    DoorSystemsFile::load(DoorSystemsFile::defaultPath(), systems, &notice);
    // The sheet is computed from the doors the engine holds now.
    const DoorSheet sheet = DoorSheet::compute(DoorSheet::wardrobeOfEngine(engine_, handles().project));
    DoorSheetDialog dialog(sheet, projectActions_->projectName(), notice, parent);
    dialog.exec();
}

void MainWindow::onEstimate() {
    EstimateDialog dialog(engine_, handles().project, projectActions_->projectName(), PrintCommand::userFolder(),
                          PrintCommand::applicationFolder(engine_), this);
    dialog.exec();
}

void MainWindow::onSheetLayout(const CutList& list) {
    SheetLayoutDialog dialog(list, projectActions_->projectName(), SheetStockFile::defaultPath(), this);
    dialog.exec();
}

void MainWindow::updateComponents() { guiActions_->updateComponents(); }

// "Шкаф.wprj* — Morvane": the project's file, a star while it has unsaved changes.
void MainWindow::updateTitle() {
    const QString& file = projectActions_->projectName();
    // For example, a modified "/…/Шкаф.wprj" gives "Шкаф.wprj* — " followed by the product name;
    // with no file the title reads "Новый проект".
    const QString name = file.isEmpty() ? tr("Новый проект") : QFileInfo(file).fileName();
    const QString star = projectActions_->isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(QStringLiteral("%1%2 — %3").arg(name, star, Product::kName));
}

void MainWindow::onViewMode() {
    const auto* item = qobject_cast<QAction*>(sender());
    if (!item) return;
    // The view mode is the triggering action's data.
    session_->setViewMode(item->data().toInt());
}

void MainWindow::onUnits() {
    const auto* item = qobject_cast<QAction*>(sender());
    if (!item) return;
    // A focused edit is never rewritten by a refresh: take the focus away while the pages show the
    // values in the new unit, then give it back with the caret where it was.
    QWidget* focused = QApplication::focusWidget();
    auto* lineEdit = qobject_cast<QLineEdit*>(focused);
    // For a spin box, the caret lives in its inner line edit.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused)) lineEdit = spin->findChild<QLineEdit*>();
    const int caret = lineEdit ? lineEdit->cursorPosition() : 0;
    if (focused) focused->clearFocus();

    session_->setUnits(item->data().toInt());  // the pages show their values in the new unit

    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
        if (lineEdit) lineEdit->setCursorPosition(caret);
    }
}

// A warning selects its element and shows the page that edits it; a carcass warning shows the
// carcass sizes.
void MainWindow::onWarningChosen(const DesignWarning& warning) {
    // A negative part marks a carcass warning. It opens the base page and focuses the width edit,
    // if one is found by that object name.
    if (warning.part < 0) {
        showPage(PageIndex::Base);
        if (auto* width = findChild<QWidget*>(QStringLiteral("EditMainSizeW"))) width->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The part is selected before the page is shown, so the page shows the selected element.
    engine_->wardrobe_select_part(handles().project, warning.part);
    // Door warnings open the doors page, and every other element warning opens the interior page.
    const bool door = warning.kind == DesignWarning::Kind::DoorTooNarrow || warning.kind == DesignWarning::Kind::DoorTooWide;
    showPage(door ? PageIndex::Doors : PageIndex::Interior);
}

void MainWindow::onElementProperties(bool door) {
    showPage(door ? PageIndex::Doors : PageIndex::Interior);
    if (door) return;
    // The X edit is looked up by object name; if it is not found, only the page changes.
    if (auto* x = findChild<QWidget*>(QStringLiteral("EditObjectX"))) x->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onSettings() {
    SettingsDialog dialog(this);
    // The strip is refreshed only on OK, since settings may change which warnings apply.
    if (dialog.exec() == QDialog::Accepted) warningsStrip_->refresh();
}

void MainWindow::onAbout() {
    AboutDialog dialog(this);
    dialog.exec();
}

// ---- Closing and first activation -------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // After a startup error closing always proceeds; otherwise ProjectActions may refuse, and the
    // close is ignored.
    if (startupError_.isEmpty() && !projectActions_->canCloseProject()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool MainWindow::event(QEvent* event) {
    // Only the first activation after a good start starts the timer; activated_ is never reset.
    if (event->type() == QEvent::WindowActivate && !activated_ && startupError_.isEmpty()) {
        activated_ = true;
        timerOnActivate_.start();
    }
    return QMainWindow::event(event);
}

void MainWindow::onFirstActivation() {
    timerOnActivate_.stop();
    // On the first start the welcome page opens before the recovery offer and before any
    // command-line project is opened.
    if (isFirstRun_) GuideHelp::open(WebPages::address(WebPages::Page::Welcome));
    projectActions_->offerRecovery();
    // Recovery is offered before the command-line project is opened.
    if (!commandLineProject_.isEmpty()) projectActions_->openProject(commandLineProject_);
    notices_->runAtFirstActivation(isFirstRun_);
    emit firstActivationHandled();
}
