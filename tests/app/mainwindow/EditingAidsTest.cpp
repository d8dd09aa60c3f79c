// The context menu, the warnings strip, the examples and the default colours in the real
// application under a real X server.
#include "app/mainwindow/EditingAidsTest.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "core/ExampleDesigns.h"
#include "mainwindow/ElementContextMenu.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "mainwindow/ProjectActions.h"
#include "mainwindow/SettingsDialog.h"
#include "mainwindow/WarningsStrip.h"
#include "core/AppSettings.h"
#include "core/WarningSettings.h"
#include "widgets/ScenePanel.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <set>

using namespace PageTestSupport;

namespace {

QVector<tess_part> partsOf(const EngineBinding& engine, tess_project project) {
    QVector<tess_part> parts;
    for (int i = 0; i < engine->wardrobe_get_parts_count(project); ++i) {
        tess_part part{};
        if (engine->wardrobe_get_part(project, i, &part)) parts << part;
    }
    return parts;
}

int selectedKind(const EngineBinding& engine, tess_project project) {
    double x = 0, y = 0, w = 0, h = 0;
    int kind = 0;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
    return engine->wardrobe_get_selection_params(project, &x, &y, &w, &h, &kind, &texture, &colour) ? kind : 0;
}

bool rightClick() { return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")}) == 0; }

bool clickAt(const QPoint& global) { return pointerTo(global) && buttonDown() && buttonUp(); }

QImage grabPanel(ScenePanel* panel) {
    return panel->screen()->grabWindow(panel->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits until the scene has drawn at the panel's size: two grabs a moment apart agree.
QImage settledPicture(ScenePanel* panel) {
    QImage last;
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = grabPanel(panel);
            const bool same = !now.isNull() && now == last && now.size() == panel->size();
            last = now;
            if (!same) QTest::qWait(200);
            return same;
        },
        kEngineTimeoutMs);
    return last;
}

bool isGreen(QRgb p) { return qGreen(p) > 90 && qRed(p) < qGreen(p) / 2 && qBlue(p) < qGreen(p) / 2; }

// A carcass 1000 x 2000 with one shelf across it halfway up.
const char* const kOneShelf = R"(<workspace version="1.0"><wardrobe cx="1000" cy="2000" depth="600" depth_door="100" thickness="16" sideleft_ext="0" sideright_ext="0" color_r="0" color_g="0.75" color_b="0" color_bg_r="0" color_bg_g="0" color_bg_b="0.8">
<entity typeid="1" id="0" thickness="16" name="wardrobe-top" aabb_left="-500" aabb_top="1000" aabb_right="500" aabb_bottom="984" anchor_left="4294967295" anchor_top="4294967295" anchor_right="4294967295" anchor_bottom="4294967295"/>
<entity typeid="2" id="1" thickness="16" name="wardrobe-left" aabb_left="-500" aabb_top="984" aabb_right="-484" aabb_bottom="-984" anchor_left="4294967295" anchor_top="4294967295" anchor_right="4294967295" anchor_bottom="4294967295"/>
<entity typeid="2" id="2" thickness="16" name="wardrobe-right" aabb_left="484" aabb_top="984" aabb_right="500" aabb_bottom="-984" anchor_left="4294967295" anchor_top="4294967295" anchor_right="4294967295" anchor_bottom="4294967295"/>
<entity typeid="1" id="3" thickness="16" name="wardrobe-bottom" aabb_left="-500" aabb_top="-984" aabb_right="500" aabb_bottom="-1000" anchor_left="4294967295" anchor_top="4294967295" anchor_right="4294967295" anchor_bottom="4294967295"/>
<entity typeid="3" id="4" thickness="16" name="shelf" aabb_left="-484" aabb_top="8" aabb_right="484" aabb_bottom="-8" anchor_left="1" anchor_top="4294967295" anchor_right="2" anchor_bottom="4294967295"/>
</wardrobe></workspace>)";

}  // namespace

void EditingAidsTest::init() { QVERIFY(start(app_)); }

void EditingAidsTest::cleanup() {
    buttonUp();
    app_.window.reset();
    app_.engine.reset();
}

// Body, back wall and doors of a new design each have a colour of their own: three doors no longer
// read as one slab in front of a body of the same colour.
void EditingAidsTest::newDesignHasDistinctColours() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    QVERIFY(window.projectActions().newProject());
    engine->wardrobe_create_doors(window.handles().project, 1, 2);
    std::uint32_t body = 0, back = 0;
    std::set<std::uint32_t> doors;
    for (const tess_part& part : partsOf(engine, window.handles().project)) {
        if (part.kind == TESS_KIND_WALL_VERTICAL) body = part.colour;
        if (part.kind == TESS_PART_BACK_PANEL) back = part.colour;
        if (part.kind == TESS_KIND_DOOR) doors.insert(part.colour);
    }
    QCOMPARE(doors.size(), std::size_t(1));
    const std::uint32_t door = *doors.begin();
    QVERIFY2(body != back && body != door && back != door,
             qPrintable(QStringLiteral("%1 %2 %3").arg(body, 6, 16).arg(back, 6, 16).arg(door, 6, 16)));
    // Apart by more than a shade: the channels differ by at least 40 somewhere.
    const auto apart = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) >= 40) return true;
        return false;
    };
    QVERIFY(apart(body, back) && apart(body, door) && apart(back, door));
}

// Every example opens from the menu as a new project: unnamed, unchanged, finished (doors in
// place) and sound (no warnings); saving it asks for a name.
void EditingAidsTest::examplesOpenAsNewUnsavedProjects() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    MenuActions& menu = window.menuActions();
    QCOMPARE(menu.exampleItems.size(), ExampleDesigns::all().size());
    QVERIFY(menu.exampleItems.size() >= 4);
    for (QAction* item : menu.exampleItems) {
        const QString name = item->objectName();
        item->trigger();
        QVERIFY2(window.projectActions().projectName().isEmpty(), qPrintable(name));
        QVERIFY2(!window.projectActions().isModified(), qPrintable(name));
        QCOMPARE(window.windowTitle(), QStringLiteral("Новый проект — Morvane"));
        QVERIFY2(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR) >= 2, qPrintable(name));
        QVERIFY2(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF) >= 2, qPrintable(name));
        QVERIFY2(window.warningsStrip()->warnings().isEmpty(),
                 qPrintable(name + QStringLiteral(": ") +
                            (window.warningsStrip()->warnings().isEmpty() ? QString() : window.warningsStrip()->warnings()[0].text)));
    }
    // The one with both side sections has them, and the bedroom's three doors share the mirror colour.
    window.findChild<QAction*>(QStringLiteral("ItemExample_side_sections"))->trigger();
    QVERIFY(engine->wardrobe_is_leftside_ext_exist(project) && engine->wardrobe_is_rightside_ext_exist(project));
    QVERIFY(engine->wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT) > 0);
    window.findChild<QAction*>(QStringLiteral("ItemExample_bedroom_mirrors"))->trigger();
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 3);

    bool asked = false;
    connect(&window.projectActions(), &ProjectActions::fileDialogOpened, this, [&asked](QFileDialog* dialog) {
        asked = dialog->acceptMode() == QFileDialog::AcceptSave;
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    window.menuActions().saveProject->trigger();
    QVERIFY(asked);
    QVERIFY(window.projectActions().projectName().isEmpty());
}

// A 300 mm carcass with three doors: the strip names the carcass and each door; a click on a door's
// warning selects that door on the doors page.
void EditingAidsTest::warningsStripListsA300MmWardrobeWithThreeDoors() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    WarningsStrip* strip = window.warningsStrip();
    QVERIFY(!strip->isVisible());
    engine->wardrobe_resize(project, 300, 2000, 16);
    engine->wardrobe_create_doors(project, 1, 2);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible() && strip->list()->count() == 4, kEngineTimeoutMs);
    QVERIFY(strip->list()->item(0)->text().contains(QStringLiteral("300")));
    for (int row = 1; row < 4; ++row) {
        QVERIFY(strip->list()->item(row)->text().startsWith(QStringLiteral("Дверь %1").arg(row)));
        QCOMPARE(int(strip->warnings()[row].kind), int(DesignWarning::Kind::DoorTooNarrow));
    }

    QListWidget* list = strip->list();
    const QPoint secondDoor = list->viewport()->mapToGlobal(list->visualItemRect(list->item(2)).center());
    QVERIFY(clickAt(secondDoor));
    QTRY_COMPARE_WITH_TIMEOUT(selectedKind(engine, project), int(TESS_KIND_DOOR), kEngineTimeoutMs);
    QCOMPARE(window.currentPageIndex(), int(PageIndex::Doors));

    // Nothing is refused, and a sound size clears the strip.
    engine->wardrobe_resize(project, 2000, 2400, 16);
    QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), kEngineTimeoutMs);

    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (output.isEmpty()) return;
    engine->wardrobe_resize(project, 300, 2000, 16);
    QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), kEngineTimeoutMs);
    window.resize(1280, 800);
    window.showPage(PageIndex::Doors);
    settledPicture(window.scenePanel(PageIndex::Doors));
    QVERIFY(window.screen()->grabWindow(window.winId()).save(QDir(output).filePath(QStringLiteral("warnings_strip.png"))));
}

// "Правка" → "Настройки...": a widest door of 900 mm flags the two 1004 mm doors of a 2000 mm
// wardrobe at once; the limits stay for the next run.
void EditingAidsTest::settingsDialogSetsTheDoorLimits() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    engine->wardrobe_resize(project, 2000, 2400, 16);
    engine->wardrobe_create_doors(project, 1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 2, kEngineTimeoutMs);
    QTest::qWait(300);  // the notifications of the edits have been handled
    QVERIFY(!window.warningsStrip()->isVisible());

    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    bool seen = false;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen) return;
        seen = true;
        auto* widest = dialog->findChild<QSpinBox*>(QStringLiteral("EditMaxDoorWidth"));
        auto* narrowest = dialog->findChild<QSpinBox*>(QStringLiteral("EditMinDoorWidth"));
        QVERIFY(widest && narrowest);
        QCOMPARE(narrowest->value(), 450);
        QCOMPARE(widest->value(), 1200);
        widest->setValue(900);
        if (!output.isEmpty()) dialog->grab().save(QDir(output).filePath(QStringLiteral("settings.png")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    answer.start();
    window.menuActions().settings->trigger();
    answer.stop();
    QVERIFY(seen);
    QVERIFY(window.warningsStrip()->isVisible());
    QCOMPARE(window.warningsStrip()->list()->count(), 2);
    QCOMPARE(int(window.warningsStrip()->warnings()[0].kind), int(DesignWarning::Kind::DoorTooWide));
    QCOMPARE(WarningSettings::read(AppSettings()).maxDoorWidth, 900);
}

// A right click on the shelf opens the element's menu: "Свойства" shows the interior page with
// the position's edit, "Копировать" adds a shelf beside it, "Удалить" takes it away.
void EditingAidsTest::contextMenuCopiesDeletesAndShowsProperties() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shelf.wprj"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(kOneShelf) > 0);
    out.close();
    QVERIFY(window.projectActions().openProject(file));
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1);
    window.showPage(PageIndex::Interior);
    ScenePanel* panel = window.scenePanel(PageIndex::Interior);

    // The shelf: the green run of the middle column nearest the middle of the picture (the top
    // and bottom walls are green too, farther off).
    const auto shelfRow = [](const QImage& picture) {
        const int column = picture.width() / 2;
        int best = -1;
        for (int y = 0; y < picture.height();) {
            if (!isGreen(picture.pixel(column, y))) {
                ++y;
                continue;
            }
            const int start = y;
            while (y < picture.height() && isGreen(picture.pixel(column, y))) ++y;
            const int middle = (start + y - 1) / 2;
            if (best < 0 || std::abs(middle - picture.height() / 2) < std::abs(best - picture.height() / 2))
                best = middle;
        }
        return best;
    };
    // On a loaded machine the page and the opened design may take a while to be drawn.
    QTRY_VERIFY_WITH_TIMEOUT(shelfRow(grabPanel(panel)) >= 0, kEngineTimeoutMs);
    const QImage picture = settledPicture(panel);
    QVERIFY(!picture.isNull());
    const int column = picture.width() / 2;
    const int best = shelfRow(picture);
    QVERIFY2(best >= 0, "no green shelf in the picture");
    const QPoint shelf = panel->mapToGlobal(QPoint(column, best));

    ElementContextMenu* context = window.elementContextMenu();
    const auto openMenu = [&] {
        return pointerTo(shelf) && rightClick() &&
               QTest::qWaitFor([&] { return context->menu()->isVisible(); }, kEngineTimeoutMs) &&
               selectedKind(engine, project) == TESS_KIND_SHELF;
    };
    const auto choose = [&](const char* item) {
        QAction* action = context->menu()->findChild<QAction*>(QString::fromLatin1(item));
        if (!action) return false;
        const QPoint at = context->menu()->mapToGlobal(context->menu()->actionGeometry(action).center());
        return clickAt(at) && QTest::qWaitFor([&] { return !context->menu()->isVisible(); }, kEngineTimeoutMs);
    };

    QVERIFY(openMenu());
    QVERIFY(choose("ItemElementProperties"));
    QCOMPARE(window.currentPageIndex(), int(PageIndex::Interior));
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget*>(QStringLiteral("EditObjectX"))->hasFocus(), kEngineTimeoutMs);

    QVERIFY(openMenu());
    QVERIFY(choose("ItemCopyElement"));
    QTRY_COMPARE_WITH_TIMEOUT(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), 2, kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(window.projectActions().isModified(), kEngineTimeoutMs);  // an undo step

    // The copy went beside the shelf: the one under the pointer is still the first.
    QVERIFY(openMenu());
    QVERIFY(choose("ItemDeleteElement"));
    QTRY_COMPARE_WITH_TIMEOUT(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), 1, kEngineTimeoutMs);

    // A right drag turns the camera and opens no menu.
    QVERIFY(pointerTo(shelf));
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("3")}) == 0);
    QVERIFY(pointerTo(shelf + QPoint(40, 0)));
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("3")}) == 0);
    QTest::qWait(500);
    QVERIFY(!context->menu()->isVisible());
}
