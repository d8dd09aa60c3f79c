/*
 * Drives the doors page's panel and door-system controls with real keys and clicks, and checks
 * each effect by reading the engine directly. The free helpers read a door's panels, their heights
 * and the first door's width back from the engine, and look up named child widgets. selectLeftDoor
 * clicks in the scene until the engine reports a selected door, which the panel controls need
 * before they enable. Each test creates its doors on the engine and then calls
 * announceDesignChanged so the page picks them up. Undo goes through the window's session, and the
 * test checks that the page follows it.
 */
#include "app/pages/DoorPanelsPageTest.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "doorsheet/DoorSheet.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "pages/DoorDivision.h"
#include "widgets/ScenePanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <vector>

using namespace PageTestSupport;

namespace {

// Reads up to six panels of the given door into a fixed buffer, then shrinks the vector to the
// count the engine returned. A negative count leaves it empty.
std::vector<tess_door_panel> panelsOf(const EngineBinding& engine, tess_project project, int door) {
    std::vector<tess_door_panel> panels(6);
    const int count = engine->wardrobe_get_door_panels(project, door, panels.data(), 6);
    panels.resize(static_cast<size_t>(std::max(count, 0)));
    return panels;
}

// Only the heights, so they can be compared with DoorDivision::heights.
std::vector<double> heightsOf(const std::vector<tess_door_panel>& panels) {
    std::vector<double> heights;
    for (const tess_door_panel& panel : panels) heights.push_back(panel.height);
    return heights;
}

// Walks every part and returns the width of the first one of door kind, or 0 when there is none.
double widthOfFirstDoor(const EngineBinding& engine, tess_project project) {
    const int count = engine->wardrobe_get_parts_count(project);
    for (int i = 0; i < count; ++i) {
        tess_part part{};
        if (engine->wardrobe_get_part(project, i, &part) && part.kind == TESS_KIND_DOOR) return part.width;
    }
    return 0;
}

// Finds a child widget by its object name and type; it gives null when no child matches both.
template <class Widget>
Widget* control(MainWindow& window, const char* name) {
    return window.findChild<Widget*>(QString::fromLatin1(name));
}

// Clicks the left one of two doors in the doors scene until the engine has it selected.
bool selectLeftDoor(MainWindow& window, const EngineBinding& engine, tess_project project) {
    // The point at 3/10 of the panel's width and half its height lies on the left of two
    // side-by-side doors, in global coordinates for the pointer helpers.
    ScenePanel* panel = window.scenePanel(PageIndex::Doors);
    const QPoint door = panel->mapToGlobal(QPoint(panel->width() * 3 / 10, panel->height() / 2));
    QElapsedTimer clock;
    clock.start();
    // Keeps clicking until the engine reports a selection or the timeout passes, because the scene
    // may not take the first click; it fails at once if any pointer step fails.
    while (clock.elapsed() < kEngineTimeoutMs) {
        if (!pointerTo(door) || !buttonDown() || !buttonUp()) return false;
        // Gives the engine time to process the click before its selection is read.
        QTest::qWait(200);
        if (engine->wardrobe_get_selected_door(project) >= 0) return true;
    }
    return false;
}

}  // namespace

// Each test starts a fresh window and engine and fails if the start does not succeed.
void DoorPanelsPageTest::init() { QVERIFY(start(app_)); }

// Releasing the button first frees the pointer in case a test failed while holding it. The window
// is then dropped before the engine.
void DoorPanelsPageTest::cleanup() {
    buttonUp();
    app_.window.reset();
    app_.engine.reset();
}

void DoorPanelsPageTest::divisionAndInfillOfTheSelectedDoor() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    // One door on each track, so two doors side by side.
    engine->wardrobe_create_doors(project, 1, 1);
    window.session().announceDesignChanged();
    window.showPage(PageIndex::Doors);
    auto* box = window.findChild<QWidget*>(QStringLiteral("GroupBoxDoorPanels"));
    auto* division = control<QComboBox>(window, "ComboBoxDoorDivision");
    auto* heights = control<QLineEdit>(window, "LineEditDoorPanelHeights");
    auto* infill = control<QComboBox>(window, "ComboBoxDoorPanelInfill");
    QVERIFY(box && division && heights && infill);
    // The division combo stays disabled until a door is selected.
    QVERIFY(!division->isEnabled());

    QVERIFY(selectLeftDoor(window, engine, project));
    const int door = engine->wardrobe_get_selected_door(project);
    QTRY_VERIFY_WITH_TIMEOUT(division->isEnabled(), kEngineTimeoutMs);
    // The label names the door with a 1-based number, while the engine index starts at 0.
    QVERIFY(control<QLabel>(window, "LabelDoorPanelTarget")->text().contains(QString::number(door + 1)));
    // A fresh door has a single panel, so its height is the door's height.
    const double doorHeight = panelsOf(engine, project, door).front().height;
    QCOMPARE(division->currentText(), DoorDivision::presetName(DoorDivision::Preset::One));

    // Two steps down the presets: "Две равные", then "Три равные", one undo step each.
    division->setFocus();
    // keyClick goes to the focused widget, so the test waits until the combo really has focus.
    QTRY_VERIFY(division->hasFocus());
    QTest::keyClick(division, Qt::Key_Down);
    // Each key press applies the next preset to the engine at once.
    QCOMPARE(heightsOf(panelsOf(engine, project, door)), DoorDivision::heights(DoorDivision::Preset::TwoEqual, doorHeight));
    QTest::keyClick(division, Qt::Key_Down);
    QCOMPARE(heightsOf(panelsOf(engine, project, door)), DoorDivision::heights(DoorDivision::Preset::ThreeEqual, doorHeight));
    window.session().undo();
    // A single undo goes back from three panels to two, showing that each preset was its own step.
    QCOMPARE(panelsOf(engine, project, door).size(), size_t(2));
    QTRY_COMPARE(division->currentText(), DoorDivision::presetName(DoorDivision::Preset::TwoEqual));

    // Typed heights, with "*" for the rest; a refused text changes nothing and says why.
    heights->setFocus();
    heights->selectAll();
    QTest::keyClicks(heights, QStringLiteral("500; *; 400"));
    QTest::keyClick(heights, Qt::Key_Return);
    // 500 + 400 = 900 mm, so the star gets the door's height minus 900.
    QCOMPARE(heightsOf(panelsOf(engine, project, door)), (std::vector<double>{500, doorHeight - 900, 400}));
    // When the heights were typed rather than picked, the combo's current data is -1.
    QCOMPARE(division->currentData().toInt(), -1);  // typed heights
    heights->setFocus();
    heights->selectAll();
    QTest::keyClicks(heights, QStringLiteral("500; abc"));
    // The refused text raises a message box that quotes the bad word "abc".
    QVERIFY(messageShownBy([&] { QTest::keyClick(heights, Qt::Key_Return); }).contains(QStringLiteral("abc")));
    // The panels remain the three from the accepted text.
    QCOMPARE(panelsOf(engine, project, door).size(), size_t(3));

    // With the whole door selected the infill and the halves go to every panel.
    // The message box took the activation with it.
    window.activateWindow();
    QVERIFY(focusAfterScene(infill));
    // Here the next infill down the list is the silver mirror, whose tint is 0.
    QTest::keyClick(infill, Qt::Key_Down);  // silver mirror
    for (const tess_door_panel& panel : panelsOf(engine, project, door)) {
        QCOMPARE(panel.infill, int(TESS_INFILL_MIRROR));
        QCOMPARE(panel.tint, 0);
    }
    // A single click on the halves box sets halves on every panel of the door.
    control<QCheckBox>(window, "CheckBoxDoorPanelHalves")->click();
    for (const tess_door_panel& panel : panelsOf(engine, project, door)) QCOMPARE(panel.halves, 1);

    // The door maker's sheet reads the same panels.
    const DoorWardrobe wardrobe = DoorSheet::wardrobeOfEngine(engine, project);
    int mirrors = 0;
    for (const DoorSpec& spec : wardrobe.doors)
        for (const DoorPanelSpec& panel : spec.panels) mirrors += panel.infill == DoorPanelSpec::Mirror && panel.halves;
    // The left door's three panels are all mirrors with halves, which makes 3.
    QCOMPARE(mirrors, 3);
}

void DoorPanelsPageTest::systemAndProfileColour() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    // One and two doors on the tracks, so three doors.
    engine->wardrobe_create_doors(project, 1, 2);
    window.session().announceDesignChanged();
    window.showPage(PageIndex::Doors);
    auto* system = control<QComboBox>(window, "ComboBoxDoorSystem");
    auto* colour = control<QComboBox>(window, "ComboBoxProfileColour");
    QVERIFY(system && colour);
    // A new wardrobe has the first shipped system, today's 20 mm overlap.
    QCOMPARE(system->currentText(), QString::fromStdString(DoorSystem::shipped().front().name));
    const double narrow = widthOfFirstDoor(engine, project);

    system->setFocus();
    QTRY_VERIFY(system->hasFocus());
    // One step down chooses the second shipped system, whose overlap and name the engine must then
    // report.
    QTest::keyClick(system, Qt::Key_Down);
    const DoorSystem wide = DoorSystem::shipped().at(1);
    tess_door_system chosen{};
    engine->wardrobe_get_door_system(project, &chosen);
    QCOMPARE(chosen.overlap, wide.overlap);
    QCOMPARE(QString::fromUtf16(chosen.name), QString::fromStdString(wide.name));
    // A door's width grows by the difference between the two systems' overlaps.
    QCOMPARE(widthOfFirstDoor(engine, project), narrow - DoorSystem::shipped().front().overlap + wide.overlap);

    colour->setFocus();
    QTRY_VERIFY(colour->hasFocus());
    QTest::keyClick(colour, Qt::Key_Down);
    // Two steps down from the start give bronze, and a single undo gives back champagne, so each
    // colour change is its own undo step.
    QTest::keyClick(colour, Qt::Key_Down);
    QCOMPARE(engine->wardrobe_get_profile_colour(project), int(TESS_PROFILE_BRONZE));
    window.session().undo();
    QCOMPARE(engine->wardrobe_get_profile_colour(project), int(TESS_PROFILE_CHAMPAGNE));
    window.session().undo();
    // The two remaining undos take back the first colour change and the system change, which
    // restores the narrow width and the first system.
    window.session().undo();
    QCOMPARE(widthOfFirstDoor(engine, project), narrow);
    QTRY_COMPARE(system->currentIndex(), 0);
}

void DoorPanelsPageTest::screenshotOfMirrorAndGlassDoors() {
    // The screenshot test runs only when the variable names an output folder.
    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (output.isEmpty()) QSKIP("MORVANE_PAGE_SCREENSHOTS names no folder");
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.resize(1280, 800);
    // The materials view mode is turned on.
    window.menuActions().viewModes[TESS_VIEW_MATERIALS]->trigger();
    engine->wardrobe_create_doors(project, 1, 1);
    window.session().announceDesignChanged();
    window.showPage(PageIndex::Doors);
    QVERIFY(selectLeftDoor(window, engine, project));
    const int left = engine->wardrobe_get_selected_door(project);
    // There are two doors, indexed 0 and 1, so the other one is the right door.
    const int right = 1 - left;
    std::vector<tess_door_panel> panels = panelsOf(engine, project, left);
    const std::vector<double> thirds = DoorDivision::heights(DoorDivision::Preset::ThreeEqual, panels.front().height);
    // Three copies of the existing panel keep all its other fields and change only the height and
    // infill.
    std::vector<tess_door_panel> mirrorAndBoard(3, panels.front());
    for (size_t i = 0; i < 3; ++i) mirrorAndBoard[i].height = thirds[i];
    // Mirrors at the top and bottom, while the middle third keeps the panel's original infill.
    mirrorAndBoard[0].infill = mirrorAndBoard[2].infill = TESS_INFILL_MIRROR;
    QVERIFY(engine->wardrobe_set_door_panels(project, left, mirrorAndBoard.data(), 3));
    std::vector<tess_door_panel> glass = panelsOf(engine, project, right);
    glass.front().infill = TESS_INFILL_GLASS;
    glass.front().tint = 1;
    // The right door's single panel becomes tinted glass.
    QVERIFY(engine->wardrobe_set_door_panels(project, right, glass.data(), 1));
    // The panels were set directly on the engine, so the page and scene are told of the change.
    window.session().announceDesignChanged();
    ScenePanel* panel = window.scenePanel(PageIndex::Doors);
    QImage last;
    // The scene has finished drawing when two grabs in a row are equal. The first grab compares
    // with a null image and so never passes.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const QImage now = panel->screen()->grabWindow(panel->winId()).toImage();
                                 const bool same = !now.isNull() && now == last;
                                 last = now;
                                 return same;
                             }()),
                             kEngineTimeoutMs);
    // The whole window is saved, so the page's controls appear beside the scene.
    QVERIFY(window.screen()->grabWindow(window.winId()).save(QDir(output).filePath(QStringLiteral("page_doors_panels.png"))));
}
