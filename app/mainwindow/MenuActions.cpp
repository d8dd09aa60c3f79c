// The main window's commands, menu and tool bar.
#include "mainwindow/MenuActions.h"

#include "core/ExampleDesigns.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {
// Both tool bars are fixed at this height. With the 62-pixel buttons below, that leaves 8 pixels
// of each bar outside the buttons.
constexpr int kToolBarHeight = 70;
constexpr int kToolButtonSize = 62;
// The icon sits above its caption (text under icon) inside the 62-pixel button, so 32 pixels
// leaves room for one line of text.
constexpr int kToolIconSize = 32;

// The tool bar's pictures are our own, drawn in one flat style, never the desktop theme's: a theme
// mixes glossy and flat icons and lacks some of ours.
QIcon ownIcon(const char* name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name))); }
}  // namespace

// Every action pointer must be set before buildMenus and the tool-bar builders run, because they
// place the actions by pointer. The actions are children of this object, which is a child of the
// window, so all of them are destroyed with the window.
MenuActions::MenuActions(QMainWindow* window) : QObject(window), window_(window) {
    newProject = make("ItemNewProject", tr("Новый проект"), QKeySequence(Qt::CTRL | Qt::Key_N));
    openProject = make("ItemOpenProject", tr("Открыть проект"), QKeySequence(Qt::CTRL | Qt::Key_O));
    saveProject = make("ItemSaveProject", tr("Сохранить проект"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveProjectAs = make("ItemSaveProjectAs", tr("Сохранить проект как..."));
    // Ctrl+Alt+S, beside Ctrl+S for the plain save.
    saveAsImage = make("ItemSaveAsImage", tr("Сохранить как изображение..."),
                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    exportCollada = make("ItemExportCollada", tr("Экспорт в Collada"));
    exportGltf = make("ItemExportGltf", tr("Экспорт в glTF…"));
    print = make("ItemPrint", tr("Печать"), QKeySequence(Qt::CTRL | Qt::Key_P));
    cutList = make("ItemCutList", tr("Список деталей..."));
    drawings = make("ItemDrawings", tr("Чертежи..."));
    doorsSheet = make("ItemDoorsSheet", tr("Двери-купе..."));
    estimate = make("ItemEstimate", tr("Смета..."));
    sheetLayout = make("ItemSheetLayout", tr("Раскрой..."));
    exit = make("ItemExit", tr("Выход"), QKeySequence(Qt::ALT | Qt::Key_F4));
    undo = make("ItemUndo", tr("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo = make("ItemRedo", tr("Повторить"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    settings = make("ItemSettings", tr("Настройки..."));

    // The caption order is the page order: index i becomes both the action's data and the digit in
    // its object name.
    const std::array<QString, 3> pageCaptions{tr("Основные параметры"), tr("Конфигурация шкафа"),
                                              tr("Редактор дверей")};
    // The group makes the three page items exclusive: checking one unchecks the others, and
    // clicking the checked one leaves it checked.
    auto* pageGroup = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        // The temporary QByteArray lives until the end of the full expression, so constData()
        // stays valid while make copies it with fromLatin1. For i = 0 the name is
        // "ItemPageControl1".
        pages[i] = make(QStringLiteral("ItemPageControl%1").arg(i + 1).toLatin1().constData(), pageCaptions[i]);
        pages[i]->setCheckable(true);
        pages[i]->setData(i);
        pageGroup->addAction(pages[i]);
    }
    // The unit items are checked by UpdateComponents, not by a group: while dimensions are
    // hidden none of the three units is checked.
    hideUnits = make("ItemHideUnits", tr("Не показывать"));
    hideUnits->setCheckable(true);
    // -1 sets "hidden" apart from the units 0, 1 and 2 stored on showUnits.
    hideUnits->setData(-1);
    const std::array<QString, 3> unitCaptions{tr("В миллиметрах"), tr("В сантиметрах"), tr("В дюймах")};
    for (int i = 0; i < 3; ++i) {
        showUnits[i] = make(QStringLiteral("ItemShowUnits%1").arg(i + 1).toLatin1().constData(), unitCaptions[i]);
        showUnits[i]->setCheckable(true);
        showUnits[i]->setData(i);
    }
    const std::array<QString, 4> modeCaptions{tr("Каркас"), tr("Эскиз"), tr("Эскиз с каркасом"),
                                              tr("Эскиз с материалами")};
    // The group makes the four view modes exclusive, in the same way as the page items.
    auto* modeGroup = new QActionGroup(this);
    for (int i = 0; i < 4; ++i) {
        viewModes[i] = make(QStringLiteral("ItemViewMode%1").arg(i + 1).toLatin1().constData(), modeCaptions[i]);
        viewModes[i]->setCheckable(true);
        viewModes[i]->setData(i);
        modeGroup->addAction(viewModes[i]);
    }

    // The keys are the scene's own; the shortcuts only show them in the menu (a window-wide digit
    // would steal typing from the pages' fields).
    const auto sceneKey = [](QAction* action, const QKeySequence& key) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
    };
    fitView = make("ItemFitView", tr("Показать всё"));
    // Home opens the whole-wardrobe view. Because of the WidgetShortcut context set by sceneKey,
    // the key fires through this action only when the main window widget itself has focus.
    sceneKey(fitView, QKeySequence(Qt::Key_Home));
    const std::array<QString, 3> presetCaptions{tr("Спереди"), tr("Сверху"), tr("Три четверти")};
    // The keys pair with presetCaptions by index: 1 is front, 7 is top, 3 is three-quarter.
    const std::array<Qt::Key, 3> presetKeys{Qt::Key_1, Qt::Key_7, Qt::Key_3};
    for (int i = 0; i < 3; ++i) {
        viewPresets[i] = make(QStringLiteral("ItemViewPreset%1").arg(i + 1).toLatin1().constData(), presetCaptions[i]);
        // Unlike pages and view modes, presets are not checkable: each one triggers once and keeps
        // no state.
        viewPresets[i]->setData(i);
        sceneKey(viewPresets[i], QKeySequence(presetKeys[i]));
    }

    // HelpContents resolves to the platform's standard help key rather than a fixed key.
    userGuide = make("ItemUserGuide", tr("Руководство пользователя"), QKeySequence(QKeySequence::HelpContents));
    webHelp = make("ItemWebHelp", tr("Сообщество"));
    webSamples = make("ItemWebSamples", tr("Примеры мебели"));
    webSite = make("ItemWebSite", tr("Сайт программы"));
    checkUpdates = make("ItemCheckUpdates", tr("Проверить обновление..."));
    webSupport = make("ItemWebSupport", tr("Техническая поддержка"));
    newFeatures = make("ItemNewFeatures", tr("Предложить новую функцию"));
    about = make("ItemAbout", tr("О программе..."));

    // The empty {} skips setShortcut in make. The icon name maps to ":/icons/document-new.svg"
    // through ownIcon.
    buttonNewProject = make("ButtonNewProject", tr("Новый"), {}, "document-new");
    buttonOpenProject = make("ButtonOpenProject", tr("Открыть"), {}, "document-open");
    buttonSaveProject = make("ButtonSaveProject", tr("Сохранить"), {}, "document-save");
    buttonPicture = make("ButtonPicture", tr("Картинка"), {}, "image-x-generic");
    buttonExportProject = make("ButtonExportProject", tr("3D-модель"), {}, "document-export");
    buttonPrint = make("ButtonPrint", tr("Печать"), {}, "document-print");
    buttonCutList = make("ButtonCutList", tr("Детали"), {}, "cut-list");
    buttonEstimate = make("ButtonEstimate", tr("Смета"), {}, "accessories-calculator");
    buttonUndo = make("ButtonUndo", tr("Отменить"), {}, "edit-undo");
    buttonRedo = make("ButtonRedo", tr("Повторить"), {}, "edit-redo");
    buttonHelp = make("ButtonHelp", tr("Сообщество"), {}, "community");

    // Both tool bars go to the top area in call order, so the main tool bar comes first and the
    // view tool bar follows it.
    buildMenus(window);
    buildToolBar(window);
    buildViewToolBar(window);
}

QAction* MenuActions::make(const char* objectName, const QString& caption, const QKeySequence& shortcut,
                           const char* icon) {
    // Parenting to this object, rather than to the window, ties every action's lifetime to
    // MenuActions.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(objectName));
    // Only non-empty sequences are set, so a default-constructed key leaves any shortcut unset.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (icon) action->setIcon(ownIcon(icon));
    // Tool-bar actions join the window for their (absent) shortcuts; menu actions need to be in
    // the window so their shortcuts work while the menu is closed.
    window_->addAction(action);
    return action;
}

void MenuActions::buildMenus(QMainWindow* window) {
    // menuBar() creates the window's menu bar on first call, so no separate setup is needed.
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(tr("&Файл"));
    file->setObjectName(QStringLiteral("MenuFile"));
    file->addAction(newProject);
    file->addAction(openProject);
    recentProjects = file->addMenu(tr("Недавние проекты"));
    recentProjects->setObjectName(QStringLiteral("ItemRecentProjects"));
    for (int n = 0; n < kRecentProjectCount; ++n) {
        // The recent-project items are plain menu actions, not made through make. They start
        // hidden, with only their number ("1." to "9.") as caption.
        recentProject[n] = recentProjects->addAction(QStringLiteral("%1.").arg(n + 1));
        recentProject[n]->setObjectName(QStringLiteral("ItemRecentProject%1").arg(n + 1));
        recentProject[n]->setVisible(false);
    }
    examples = file->addMenu(tr("Открыть пример"));
    examples->setObjectName(QStringLiteral("ItemExamples"));
    for (const ExampleDesigns::Example& example : ExampleDesigns::all()) {
        QAction* item = examples->addAction(example.caption);
        // completeBaseName drops only the last suffix. For example, "corner-2.proj" gives
        // "ItemExample_corner-2".
        item->setObjectName(QStringLiteral("ItemExample_") + QFileInfo(example.fileName).completeBaseName());
        // The file name rides on the action, so one handler can serve every example item.
        item->setData(example.fileName);
        exampleItems.append(item);
    }
    file->addSeparator();
    file->addAction(saveProject);
    file->addAction(saveProjectAs);
    file->addAction(saveAsImage);
    file->addAction(exportCollada);
    file->addAction(exportGltf);
    file->addSeparator();
    file->addAction(print);
    file->addAction(cutList);
    file->addAction(drawings);
    file->addAction(doorsSheet);
    file->addAction(estimate);
    file->addAction(sheetLayout);
    file->addSeparator();
    file->addAction(exit);

    QMenu* edit = bar->addMenu(tr("&Правка"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(settings);

    QMenu* view = bar->addMenu(tr("&Вид"));
    view->setObjectName(QStringLiteral("MenuView"));
    // Menu order follows the array, so the page items appear in index order 0, 1, 2.
    for (QAction* page : pages) view->addAction(page);
    view->addSeparator();
    QMenu* units = view->addMenu(tr("Размеры"));
    units->setObjectName(QStringLiteral("ItemUnits"));
    units->addAction(hideUnits);
    units->addSeparator();
    // hideUnits sits first, behind a separator, ahead of the three unit choices.
    for (QAction* unit : showUnits) units->addAction(unit);
    QMenu* modes = view->addMenu(tr("Отображение"));
    modes->setObjectName(QStringLiteral("ItemViewModes"));
    for (QAction* mode : viewModes) modes->addAction(mode);
    view->addSeparator();
    view->addAction(fitView);
    for (QAction* preset : viewPresets) view->addAction(preset);

    // Each language's name in itself, so that whoever cannot read the other one finds theirs.
    QMenu* language = bar->addMenu(tr("&Язык"));
    language->setObjectName(QStringLiteral("MenuLanguage"));
    auto* languageGroup = new QActionGroup(this);
    const std::array<std::pair<const char*, QString>, 2> languageCaptions{
        {{"ru", QStringLiteral("Русский")}, {"en", QStringLiteral("English")}}};
    // The loop bound comes from languages, so languageCaptions must have at least as many entries.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // make sets the shared name "ItemLanguage" and adds the action to the window. The next
        // line renames it per language, for example "ItemLanguage_en".
        languages[i] = make("ItemLanguage", languageCaptions[i].second);
        languages[i]->setObjectName(QStringLiteral("ItemLanguage_") + QString::fromLatin1(languageCaptions[i].first));
        // The code, not the caption, is the data, so a handler sees "ru" or "en" whatever the
        // caption's script.
        languages[i]->setData(QString::fromLatin1(languageCaptions[i].first));
        languages[i]->setCheckable(true);
        languageGroup->addAction(languages[i]);
        language->addAction(languages[i]);
    }

    QMenu* help = bar->addMenu(tr("&Справка"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->addAction(userGuide);
    help->addSeparator();
    help->addAction(webHelp);
    help->addAction(webSamples);
    help->addAction(webSite);
    help->addSeparator();
    help->addAction(checkUpdates);
    help->addSeparator();
    help->addAction(webSupport);
    help->addAction(newFeatures);
    help->addSeparator();
    help->addAction(about);
}

void MenuActions::buildToolBar(QMainWindow* window) {
    // The tool bar is owned by the window, not by this object.
    toolBar = new QToolBar(tr("Панель инструментов"), window);
    toolBar->setObjectName(QStringLiteral("PanelTop"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    // Disabling the toggle action keeps the user from hiding the fixed bar through the tool-bar
    // context menu.
    toolBar->toggleViewAction()->setEnabled(false);
    toolBar->setFixedHeight(kToolBarHeight);
    toolBar->setIconSize(QSize(kToolIconSize, kToolIconSize));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // The button that shows the buttons a narrow window cannot fit.
    if (auto* extension = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        extension->setAccessibleName(tr("Другие кнопки"));
    }

    // The popup reuses the File menu's actions, so both places trigger the same handlers and share
    // enabled state.
    popupMenuSave = new QMenu(window);
    popupMenuSave->setObjectName(QStringLiteral("PopupMenuSave"));
    popupMenuSave->addAction(saveProject);
    popupMenuSave->addAction(saveProjectAs);
    popupMenuSave->addSeparator();
    popupMenuSave->addAction(saveAsImage);
    buttonSaveProject->setMenu(popupMenuSave);

    // The fourteen entries hold three nullptr slots, and each becomes a separator. They split the
    // bar into file, output, edit and help groups.
    const std::array<QAction*, 14> layout{buttonNewProject, buttonOpenProject, buttonSaveProject,
                                          buttonPicture, buttonExportProject, nullptr, buttonPrint, buttonCutList, buttonEstimate, nullptr,
                                          buttonUndo, buttonRedo, nullptr, buttonHelp};
    for (QAction* action : layout) {
        if (!action) {
            toolBar->addSeparator();
            continue;
        }
        toolBar->addAction(action);
        // widgetForAction returns the widget the bar made for the action. Anything other than a
        // QToolButton is left unstyled.
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        if (!button) continue;
        // The button takes the action's name, for example "ButtonPrint", so the button and the
        // action can be found under one name.
        button->setObjectName(action->objectName());
        // 62 pixels square as designed, wider where the desktop's font needs room for the caption.
        button->setFixedHeight(kToolButtonSize);
        // For example, a caption needing 80 pixels gives a minimum width of 80. One needing 50
        // keeps the square 62.
        button->setMinimumWidth(std::max(kToolButtonSize, button->sizeHint().width()));
        button->setAccessibleName(action->text());
        // InstantPopup makes a click open popupMenuSave rather than trigger buttonSaveProject
        // itself.
        if (action == buttonSaveProject) button->setPopupMode(QToolButton::InstantPopup);
    }
}

void MenuActions::buildViewToolBar(QMainWindow* window) {
    viewToolBar = new QToolBar(tr("Вид сцены"), window);
    viewToolBar->setObjectName(QStringLiteral("PanelView"));
    viewToolBar->setMovable(false);
    viewToolBar->setFloatable(false);
    viewToolBar->toggleViewAction()->setEnabled(false);
    viewToolBar->setFixedHeight(kToolBarHeight);
    // Text only: the view actions carry no icons, so the buttons show their captions.
    viewToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window->addToolBar(Qt::TopToolBarArea, viewToolBar);
    if (auto* extension = viewToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        extension->setAccessibleName(tr("Другие кнопки"));
    }
    // These are the same actions as in the View menu, so both places share handlers and shortcuts.
    viewToolBar->addAction(fitView);
    for (QAction* preset : viewPresets) viewToolBar->addAction(preset);
    // actions() returns the four actions in the order they were added: fit view first, then the
    // three presets.
    for (QAction* action : viewToolBar->actions()) {
        auto* button = qobject_cast<QToolButton*>(viewToolBar->widgetForAction(action));
        if (!button) continue;
        // mid(4) drops the "Item" prefix. "ItemFitView" becomes "ViewBarFitView" and
        // "ItemViewPreset1" becomes "ViewBarViewPreset1".
        button->setObjectName(QStringLiteral("ViewBar") + action->objectName().mid(4));
        button->setAccessibleName(action->text());
        // The tool tip appends the scene key in the platform's notation. For fit view this gives
        // "Показать всё (Home)".
        button->setToolTip(action->text() + QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
    }
}
