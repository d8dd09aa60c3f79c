// The interior and doors pages with the real engine and real X input under a real X server.
#include "app/pages/InteriorDoorsPageTest.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "widgets/ScenePanel.h"
#include "app/support/TestEnvironment.h"
#include "pages/DoorTextureCatalogue.h"
#include "pages/DoorsPageActions.h"
#include "pages/ElementGallery.h"
#include "widgets/UnitDecimalSpinBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace PageTestSupport;

namespace {
// The fields of the engine's selection query. ok is true only when the query returns nonzero.
struct Selection {
    bool ok = false;
    double x = 0, y = 0, width = 0, height = 0;
    int kind = 0;
    tess_texture texture = 0;
    std::uint32_t colour = 0;
};
// Each field receives its value through an out-pointer in one call; when ok is false the values
// say nothing.
Selection selection(const EngineBinding& engine, tess_project project) {
    Selection s;
    s.ok = engine->wardrobe_get_selection_params(project, &s.x, &s.y, &s.width, &s.height, &s.kind, &s.texture,
                                                 &s.colour) != 0;
    return s;
}

// The grab is converted to RGB32 so that pixel() gives comparable colours whatever format the
// screen grab has.
QImage grabPanel(ScenePanel* panel) {
    return panel->screen()->grabWindow(panel->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A pixel counts as clearly red, with loose thresholds, so that shading in the scene still passes.
bool isRed(QRgb pixel) { return qRed(pixel) > 120 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

// Presses on list's item at row and moves the pointer by dx pixels with the button held.
bool pressOnItem(QListWidget* list, int row) {
    // The item's centre, mapped from viewport coordinates to global ones because pointerTo moves
    // the real pointer on the screen. The press happens only if the move succeeded.
    const QPoint centre = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    return pointerTo(centre) && buttonDown();
}
// The same point without pressing, used as the start from which the drag moves are measured.
QPoint itemCentre(QListWidget* list, int row) {
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
}
}  // namespace

// Each test starts a fresh window and engine and fails if the start does not succeed.
void InteriorDoorsPageTest::init() { QVERIFY(start(app_)); }

// Releasing the button first frees the pointer in case a test failed mid-drag, then the window and
// engine are dropped in that order.
void InteriorDoorsPageTest::cleanup() {
    buttonUp();
    app_.window.reset();
    app_.engine.reset();
}

void InteriorDoorsPageTest::galleryOffersSevenElements() {
    auto* gallery = app_.window->findChild<ElementGallery*>(QStringLiteral("ListViewObjectsGallery"));
    QVERIFY(gallery);
    QStringList captions;
    QList<int> kinds;
    for (int row = 0; row < gallery->count(); ++row) {
        captions << gallery->item(row)->text();
        kinds << ElementGallery::kindOf(gallery->item(row));
        // Each icon must be 48×48 and must have more than 100 pixels that are not white, out of
        // 2304, so that an empty icon fails.
        const QImage picture = ElementGallery::pictureOf(gallery->item(row));
        QCOMPARE(picture.size(), QSize(48, 48));
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) != qRgb(255, 255, 255);
        }
        QVERIFY2(drawn > 100, qPrintable(QStringLiteral("the icon of row %1 draws something").arg(row)));
    }
    // The captions and kinds are compared row by row, so they also pin down the gallery's order.
    QCOMPARE(captions, (QStringList{"Вертикальная полка", "Горизонтальная полка", "Ящик выдвижной", "Выдвижная вешалка",
                                    "Держатель для обуви", "Стандартная вешалка", "Вертикальная стойка "}));
    // Row 0, the vertical shelf, is kind 4; the kinds list follows the captions in the same order.
    QCOMPARE(kinds, (QList<int>{4, 3, 7, 8, 9, 5, 6}));
}

void InteriorDoorsPageTest::doubleClicksExplainTheDrag() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    // Two doors are created, because the texture catalogue is enabled only while doors exist.
    app_.engine->api().wardrobe_create_doors(window.handles().project, 1, 1);
    window.session().announceDesignChanged();
    QTemporaryDir folder;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(folder.filePath(QStringLiteral("green.png"))));
    // A single green picture gives the catalogue an item at row 0.
    window.findChild<DoorsPageActions*>()->fillDragDropTextures(folder.path());

    window.showPage(PageIndex::Interior);
    auto* gallery = window.findChild<ElementGallery*>(QStringLiteral("ListViewObjectsGallery"));
    QTRY_VERIFY(gallery->isVisible());
    // Row 1's centre in viewport coordinates, which is what QTest's synthetic mouse events take.
    const QPoint element = gallery->visualItemRect(gallery->item(1)).center();
    // A double click does not add the element; it shows a message explaining that elements are
    // dragged onto the sketch.
    QCOMPARE(messageShownBy([&] { QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, {}, element); }),
             QStringLiteral("Чтобы добавить элемент, перетащите его на эскиз шкафа."));

    window.showPage(PageIndex::Doors);
    auto* catalogue = window.findChild<DoorTextureCatalogue*>(QStringLiteral("ListViewDoorTextures"));
    QTRY_VERIFY(catalogue->isVisible() && catalogue->isEnabled());
    const QPoint texture = catalogue->visualItemRect(catalogue->item(0)).center();
    QCOMPARE(messageShownBy([&] { QTest::mouseDClick(catalogue->viewport(), Qt::LeftButton, {}, texture); }),
             QStringLiteral("Перетащите текстуру на дверь."));
    // The press after a double click starts no drag, however far the pointer then moves.
    QTest::mousePress(catalogue->viewport(), Qt::LeftButton, {}, texture);
    QTest::mouseMove(catalogue->viewport(), texture + QPoint(10, 10));
    // A tooltip of the thumbnail's size is the drag's picture, so its absence means no drag
    // started.
    QVERIFY(!tooltipShown(DoorTextureCatalogue::kThumbnailSize));
    QTest::mouseRelease(catalogue->viewport(), Qt::LeftButton, {}, texture + QPoint(10, 10));
    // The next press and move start the drag.
    QTest::mousePress(catalogue->viewport(), Qt::LeftButton, {}, texture);
    QTest::mouseMove(catalogue->viewport(), texture + QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(tooltipShown(DoorTextureCatalogue::kThumbnailSize), kEngineTimeoutMs);
    // The drag's tooltip is hidden so that it does not remain for the next test.
    engine->workspace_tooltip_hide();
}

void InteriorDoorsPageTest::draggedElementLandsAndMovesOnceToTheTypedPosition() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.showPage(PageIndex::Interior);
    auto* gallery = window.findChild<ElementGallery*>(QStringLiteral("ListViewObjectsGallery"));
    auto* editX = window.findChild<UnitDecimalSpinBox*>(QStringLiteral("EditObjectX"));
    QTRY_VERIFY(gallery->isVisible());
    // With nothing selected, the position edit is disabled.
    QVERIFY(!editX->isEnabled());
    // The partition count and undo depth before the drop are the baselines for what follows.
    const int partitions = engine->wardrobe_get_entities_count(project, TESS_KIND_PARTITION);
    const int depth = undoDepth(engine, project);

    // Two pixels is a wobble of the press; three start the drag with the element's picture.
    const QPoint start = itemCentre(gallery, 0);
    QVERIFY(pressOnItem(gallery, 0));
    QVERIFY(pointerTo(start + QPoint(2, 2)));
    // Lets the 2-pixel move be handled before the check, so the missing tooltip is a real result
    // and not just an early look.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(!tooltipShown(ElementGallery::kIconSize));
    QVERIFY(pointerTo(start + QPoint(3, 0)));
    // The icon-sized tooltip is the element's picture following the drag.
    QTRY_VERIFY_WITH_TIMEOUT(tooltipShown(ElementGallery::kIconSize), kEngineTimeoutMs);

    // Into the carcass: the scene holds the pointer now and the element follows it.
    ScenePanel* panel = window.scenePanel(PageIndex::Interior);
    const QPoint middle = panel->mapToGlobal(panel->rect().center());
    int step = 0;
    // The comma expression moves the pointer 0 to 4 pixels sideways on each retry, so the scene
    // keeps receiving motion, until the engine shows one more partition.
    QTRY_VERIFY_WITH_TIMEOUT((pointerTo(middle + QPoint(step++ % 5, 0)),
                              engine->wardrobe_get_entities_count(project, TESS_KIND_PARTITION) == partitions + 1),
                             kEngineTimeoutMs);
    // The spy is created before the release, so it records the notifications that follow the drop.
    QSignalSpy handled(&window.session(), &DesignSession::notificationHandled);
    QVERIFY(buttonUp());
    QTRY_VERIFY_WITH_TIMEOUT(!tooltipShown(ElementGallery::kIconSize), kEngineTimeoutMs);
    // The drag has ended once its end is announced and the selection after it.
    const auto dragEnded = [&] {
        // The drop's notification must come first, and then a selection change after it; a
        // selection change announced earlier does not count.
        const qsizetype end = handled.indexOf(QVariantList{TESS_EVENT_NEW_ELEMENT_DROPPED});
        return end >= 0 && handled.indexOf(QVariantList{TESS_EVENT_SELECTION_CHANGED}, end) > end;
    };
    QTRY_VERIFY_WITH_TIMEOUT(dragEnded(), kEngineTimeoutMs);
    // The new element is selected as a partition, which enables the position edit.
    QTRY_VERIFY_WITH_TIMEOUT(selection(engine, project).kind == TESS_KIND_PARTITION && editX->isEnabled(), kEngineTimeoutMs);
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("ButtonDeleteObject"))->isEnabled());

    // "1", "2", "0" typed quickly: one move, to 120 mm, after the typing.
    QVERIFY(focusAfterScene(editX));
    editX->selectAll();
    QTest::keyClicks(editX, QStringLiteral("120"));
    QTRY_COMPARE_WITH_TIMEOUT(selection(engine, project).x, 120.0, kEngineTimeoutMs);
    // Three quick keystrokes give one deferred move, so the undo depth grows by two: the drop and
    // the move.
    QCOMPARE(undoDepth(engine, project), depth + 2);  // the drop and one move

    // Leaving the edit before the pause is over applies the typed position there and then, once.
    QVERIFY(editX->hasFocus());
    editX->selectAll();
    QTest::keyClicks(editX, QStringLiteral("150"));
    // Losing focus applies the pending position at once, without waiting for the delay.
    editX->clearFocus();
    QCOMPARE(selection(engine, project).x, 150.0);
    // The edit then reformats the value with its unit.
    QCOMPARE(editX->text(), QStringLiteral("150 мм"));
    // Waiting past the deferral delay shows that no second move follows the one already applied.
    QTest::qWait(DesignSession::kDeferredEditDelayMs + 200);
    QCOMPARE(selection(engine, project).x, 150.0);
    // The depth is now three past the baseline: the drop and two moves.
    QCOMPARE(undoDepth(engine, project), depth + 3);
    QVERIFY(focusAfterScene(editX));

    // A late announcement of the same selection keeps a typed position; leaving the edit shows the
    // engine's position again.
    editX->selectAll();
    QTest::keyClicks(editX, QStringLiteral("300"));
    handled.clear();
    // A selection-changed notification is posted to the window directly, as the engine would do
    // late.
    sendNotification(window.winId(), TESS_EVENT_SELECTION_CHANGED);
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{TESS_EVENT_SELECTION_CHANGED}), kEngineTimeoutMs);
    // The typed 300 remains pending through that announcement and is applied later.
    QVERIFY(window.session().isEditPending(DesignSession::DeferredEdit::MoveSelection));
    QTRY_COMPARE_WITH_TIMEOUT(selection(engine, project).x, 300.0, kEngineTimeoutMs);
    editX->clearFocus();
    QCOMPARE(editX->text(), QStringLiteral("300 мм"));

    // A position typed for an element is dropped when another selection (here none, after the
    // delete button removed the element) is announced.
    editX->setFocus();
    QTRY_VERIFY(editX->hasFocus());
    editX->selectAll();
    QTest::keyClicks(editX, QStringLiteral("500"));
    QVERIFY(window.session().isEditPending(DesignSession::DeferredEdit::MoveSelection));
    handled.clear();
    window.findChild<QPushButton*>(QStringLiteral("ButtonDeleteObject"))->click();
    // The delete button removes the element at once, bringing the partition count back to its
    // baseline.
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_PARTITION), partitions);
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{TESS_EVENT_SELECTION_CHANGED}), kEngineTimeoutMs);
    // The announcement of the new selection, which is none here, drops the pending position of
    // 500.
    QVERIFY(!window.session().isEditPending(DesignSession::DeferredEdit::MoveSelection));
    editX->clearFocus();
    // With no selection left, the edit is disabled again.
    QVERIFY(!editX->isEnabled());

}

void InteriorDoorsPageTest::doorCountFollowsTheComboAndUndoKeepsRedo() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.showPage(PageIndex::Doors);
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("ComboBoxCountDoors"));
    auto* catalogue = window.findChild<DoorTextureCatalogue*>(QStringLiteral("ListViewDoorTextures"));
    engine->wardrobe_remove_doors(project);
    window.session().announceDesignChanged();
    // After the doors are removed, the combo shows the "no doors" entry.
    QCOMPARE(combo->currentText(), QStringLiteral("Нет дверей"));
    // Without doors the catalogue is disabled.
    QVERIFY(!catalogue->isEnabled());

    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    // Two steps down from no doors: 2 doors and then 3 doors, each laid out in the engine as it is
    // chosen.
    QCOMPARE(combo->currentText(), QStringLiteral("3 двери"));
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 3);
    QVERIFY(catalogue->isEnabled());

    // Undo shows two doors again without laying them out anew: the redo step stays.
    QTRY_VERIFY_WITH_TIMEOUT(window.menuActions().undo->isEnabled(), kEngineTimeoutMs);
    window.menuActions().undo->trigger();
    QCOMPARE(combo->currentText(), QStringLiteral("2 двери"));
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 2);
    // The step undone is still there to redo, so undo did not record a new layout.
    QVERIFY(engine->project_can_redo(project));

    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    // Home jumps to the first entry, "no doors", which removes every door.
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 0);
    QVERIFY(!catalogue->isEnabled());

    // The count already shown, chosen again from the list, lays nothing out anew and records nothing.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 2);
    // The baseline depth before the same count is chosen again.
    const int depth = undoDepth(engine, project);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // Return in the open popup confirms the entry that is already current.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("2 двери"));
    // The undo depth is unchanged, so nothing was recorded.
    QCOMPARE(undoDepth(engine, project), depth);
}

// Each row gives a door count and the split expected across the two tracks. For example, 5 doors
// give 2 on track A and 3 on track B, and even counts split equally.
void InteriorDoorsPageTest::doorSplit_data() {
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("trackA");
    QTest::addColumn<int>("trackB");
    QTest::newRow("2") << 2 << 1 << 1;
    QTest::newRow("3") << 3 << 1 << 2;
    QTest::newRow("4") << 4 << 2 << 2;
    QTest::newRow("5") << 5 << 2 << 3;
}

void InteriorDoorsPageTest::doorSplit() {
    QFETCH(int, doors);
    QFETCH(int, trackA);
    QFETCH(int, trackB);
    QCOMPARE(DoorsPageActions::doorSplit(doors), std::make_pair(trackA, trackB));
}

void InteriorDoorsPageTest::doorCountsTheListLacksShowAValidEntry() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("ComboBoxCountDoors"));
    const struct {
        int trackA, trackB;
        QString shown;
    } cases[] = {{3, 3, QStringLiteral("5 дверей")}, {0, 1, QStringLiteral("2 двери")}, {2, 2, QStringLiteral("4 двери")}};
    for (const auto& c : cases) {
        engine->wardrobe_create_doors(project, c.trackA, c.trackB);
        window.session().announceDesignChanged();
        QCOMPARE(combo->currentText(), c.shown);
    }
}

// The caption under the count: each door's width, left to right, and the overlap; the doors with
// their overlaps taken off span the opening between the side walls.
void InteriorDoorsPageTest::doorWidthsAndOverlapAreShown() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.showPage(PageIndex::Doors);
    auto* label = window.findChild<QLabel*>(QStringLiteral("LabelDoorSizes"));
    QVERIFY(label);
    engine->wardrobe_remove_doors(project);
    window.session().announceDesignChanged();
    // The size caption is hidden while there are no doors.
    QVERIFY(!label->isVisible());

    double width = 0, height = 0, depth = 0, thickness = 0;
    // The carcass width and wall thickness give the bounds for the span check below.
    engine->wardrobe_get_size(project, &width, &height, &depth, &thickness);
    for (const int doors : {2, 3, 5}) {
        // Each count is laid out with the same split that the page uses.
        const auto [trackA, trackB] = DoorsPageActions::doorSplit(doors);
        engine->wardrobe_create_doors(project, trackA, trackB);
        window.session().announceDesignChanged();
        QTRY_VERIFY(label->isVisible());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // A line is accepted only if it has numbers separated by commas and spaces between the
        // fixed words, with nothing else around them.
        const QRegularExpression widthsLine(QStringLiteral("^Ширина дверей: ([0-9, ]+) мм$"));
        const QRegularExpression overlapLine(QStringLiteral("^Перекрытие: ([0-9, ]+) мм$"));
        const QRegularExpressionMatch widths = widthsLine.match(lines[0]);
        const QRegularExpressionMatch overlap = overlapLine.match(lines[1]);
        QVERIFY2(widths.hasMatch() && overlap.hasMatch(), qPrintable(label->text()));
        const QStringList each = widths.captured(1).split(QStringLiteral(", "));
        // The caption gives one width per door.
        QCOMPARE(each.size(), doors);
        // One figure when all neighbours overlap alike, else one per pair, left to right.
        const QStringList overlaps = overlap.captured(1).split(QStringLiteral(", "));
        QVERIFY2(overlaps.size() == 1 || overlaps.size() == doors - 1, qPrintable(label->text()));
        double span = 0;
        for (const QString& w : each) span += w.toDouble();
        for (int pair = 0; pair < doors - 1; ++pair) {
            // With a single figure every pair uses it; otherwise each pair uses its own figure.
            // For example, two doors of 1000 mm with a 20 mm overlap span 1980 mm.
            const double o = overlaps.value(overlaps.size() == 1 ? 0 : pair).toDouble();
            // Every overlap must be positive.
            QVERIFY2(o > 0, qPrintable(label->text()));
            span -= o;
        }
        // The span lies between the opening inside the two side walls and the whole width, with
        // one millimetre of slack per door for the rounded figures shown.
        QVERIFY2(span >= width - 2 * thickness - doors && span <= width + doors,
                 qPrintable(QStringLiteral("%1 over a carcass %2 wide").arg(span).arg(width)));
    }
}

void InteriorDoorsPageTest::catalogueListsPicturesByName() {
    QTemporaryDir folder;
    // The names mix digits, Latin and Cyrillic letters and three image formats, to test the
    // ordering and the format support.
    for (const QString& name : {QStringLiteral("b.png"), QStringLiteral("Дуб.jpg"), QStringLiteral("10.png"),
                                QStringLiteral("9.bmp")}) {
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        QVERIFY(image.save(folder.filePath(name)));
    }
    // A .jpg file that is not an image, which the catalogue must leave out.
    QFile notAPicture(folder.filePath(QStringLiteral("a.jpg")));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();

    MainWindow& window = *app_.window;
    auto* catalogue = window.findChild<DoorTextureCatalogue*>(QStringLiteral("ListViewDoorTextures"));
    window.findChild<DoorsPageActions*>()->fillDragDropTextures(folder.path());
    QStringList captions;
    for (int row = 0; row < catalogue->count(); ++row) {
        captions << catalogue->item(row)->text();
        // Every thumbnail is 64×64, even though the pictures are 120×30.
        QCOMPARE(catalogue->thumbnailOf(row).size(), QSize(64, 64));
    }
    // The order compares names as text, so "10" comes before "9". The captions drop their
    // extensions, and the broken a.jpg is missing.
    QCOMPARE(captions, (QStringList{"10", "9", "b", "Дуб"}));
    // Row 3 still points to the full path of its file.
    QCOMPARE(catalogue->pathOf(3), folder.filePath(QStringLiteral("Дуб.jpg")));
}

void InteriorDoorsPageTest::textureDraggedFromTheCatalogueEndsOnTheDoor() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    QTemporaryDir folder;
    const QString red = folder.filePath(QStringLiteral("Красный.png"));
    QImage image(64, 64, QImage::Format_RGB32);
    // A clear red that isRed will recognise in the scene.
    image.fill(qRgb(220, 0, 0));
    QVERIFY(image.save(red));
    window.findChild<DoorsPageActions*>()->fillDragDropTextures(folder.path());
    // The materials view mode is turned on for the scene.
    window.menuActions().viewModes[TESS_VIEW_MATERIALS]->trigger();
    window.showPage(PageIndex::Doors);
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("ComboBoxCountDoors"));
    auto* catalogue = window.findChild<DoorTextureCatalogue*>(QStringLiteral("ListViewDoorTextures"));
    engine->wardrobe_remove_doors(project);
    window.session().announceDesignChanged();
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    // One step down from no doors gives 2 doors.
    QTest::keyClick(combo, Qt::Key_Down);  // "2 двери"
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_DOOR), 2);
    QTRY_VERIFY(catalogue->isEnabled() && catalogue->isVisible());

    ScenePanel* panel = window.scenePanel(PageIndex::Doors);
    // A point on the left door in panel coordinates; it is mapped to global coordinates wherever
    // the pointer moves there.
    const QPoint door(panel->width() * 3 / 10, panel->height() / 2);  // on the left door
    // The door must not already be red, so that red later proves the drop worked.
    QTRY_VERIFY_WITH_TIMEOUT(!grabPanel(panel).isNull() && !isRed(grabPanel(panel).pixel(door)), kEngineTimeoutMs);

    const QPoint start = itemCentre(catalogue, 0);
    QVERIFY(pressOnItem(catalogue, 0));
    // A vertical move of 2 pixels starts no drag, and one of 3 starts it, in the same way as for
    // the gallery.
    QVERIFY(pointerTo(start + QPoint(0, 2)));
    QCoreApplication::processEvents();
    QVERIFY(!tooltipShown(DoorTextureCatalogue::kThumbnailSize));
    QVERIFY(pointerTo(start + QPoint(0, 3)));
    QTRY_VERIFY_WITH_TIMEOUT(tooltipShown(DoorTextureCatalogue::kThumbnailSize), kEngineTimeoutMs);
    QSignalSpy handled(&window.session(), &DesignSession::notificationHandled);
    int step = 0;
    // The pointer is wiggled by 0 to 2 pixels on each retry until the engine reports the material
    // being dragged over the scene.
    QTRY_VERIFY_WITH_TIMEOUT((pointerTo(panel->mapToGlobal(door) + QPoint(step++ % 3, 0)),
                              handled.contains(QVariantList{TESS_EVENT_MATERIAL_DRAGGED})),
                             kEngineTimeoutMs);
    QVERIFY(buttonUp());
    QTRY_VERIFY_WITH_TIMEOUT(handled.contains(QVariantList{TESS_EVENT_MATERIAL_DROPPED}), kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tooltipShown(DoorTextureCatalogue::kThumbnailSize), kEngineTimeoutMs);
    // The left door is now drawn red.
    QTRY_VERIFY_WITH_TIMEOUT(isRed(grabPanel(panel).pixel(door)), kEngineTimeoutMs);

    // Selected with a click, the door names the catalogue's picture; the interior page neither
    // moves nor deletes a door.
    QVERIFY(pointerTo(panel->mapToGlobal(door)) && buttonDown() && buttonUp());
    QTRY_VERIFY_WITH_TIMEOUT(selection(engine, project).kind == TESS_KIND_DOOR, kEngineTimeoutMs);
    const Selection selected = selection(engine, project);
    // The door's texture resolves to the dropped file's path.
    QCOMPARE(engine.texturePath(selected.texture), red);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QWidget*>(QStringLiteral("TrackBarTextureDoor"))->isEnabled(),
                             kEngineTimeoutMs);
    // "Растянуть текстуру" shows whether the door's two scales differ; the scale track bar ends the
    // stretch with one scale for both directions.
    auto* stretch = window.findChild<QCheckBox*>(QStringLiteral("CheckBoxTextureDoorStretch"));
    auto* trackBar = window.findChild<QSlider*>(QStringLiteral("TrackBarTextureDoor"));
    double scaleX = 0, scaleY = 0;
    engine->texture_get_scale(selected.texture, &scaleX, &scaleY);
    // The checkbox mirrors the texture's state: it is ticked exactly when the two scales differ.
    QCOMPARE(stretch->isChecked(), scaleX != scaleY);
    // Stretching is turned on if needed, so that the track bar has something to end.
    if (!stretch->isChecked()) stretch->click();
    engine->texture_get_scale(selection(engine, project).texture, &scaleX, &scaleY);
    QVERIFY(scaleX != scaleY);
    QVERIFY(focusAfterScene(trackBar));
    QTest::keyClick(trackBar, Qt::Key_Right);
    QVERIFY(!stretch->isChecked());
    engine->texture_get_scale(selection(engine, project).texture, &scaleX, &scaleY);
    // The track bar's value is the scale times 10000, now applied to both directions.
    QCOMPARE(scaleX, trackBar->value() / 10000.0);
    QCOMPARE(scaleY, scaleX);

    auto* editX = window.findChild<UnitDecimalSpinBox*>(QStringLiteral("EditObjectX"));
    // The object position edit and the delete button stay disabled for a selected door.
    QVERIFY(!editX->isEnabled());
    QCOMPARE(editX->text(), QStringLiteral("0 мм"));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("ButtonDeleteObject"))->isEnabled());

    // "Нет дверей" takes the catalogue away.
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    // Home chooses "no doors", which takes the doors and the catalogue away.
    QTest::keyClick(combo, Qt::Key_Home);
    QVERIFY(!catalogue->isEnabled());
}

void InteriorDoorsPageTest::screenshotsOfThePages() {
    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    // The screenshot test runs only when the variable names an output folder.
    if (output.isEmpty()) QSKIP("MORVANE_PAGE_SCREENSHOTS names no folder");
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    // The shipped catalogue when it is beside the program; a few grained pictures stand in otherwise.
    QTemporaryDir folder;
    // The shipped wood category next to the program, used when it is present.
    const QString shipped = QDir(TestEnvironment::runDir()).filePath(QStringLiteral("Textures/Category01/1. Дерево"));
    if (QFileInfo(shipped).isDir()) {
        window.findChild<DoorsPageActions*>()->fillDragDropTextures(shipped);
    } else {
        const QList<QColor> woods{QColor(0xB0, 0x7A, 0x45), QColor(0x8A, 0x5A, 0x32), QColor(0xD8, 0xB8, 0x88),
                                  QColor(0x5C, 0x3A, 0x22), QColor(0xC9, 0x9E, 0x6B), QColor(0xE8, 0xDC, 0xC4)};
        const QStringList names{"Бук", "Вишня", "Клён", "Орех", "Дуб", "Ясень"};
        for (int i = 0; i < woods.size(); ++i) {
            QImage picture(128, 128, QImage::Format_RGB32);
            for (int y = 0; y < 128; ++y) {
                for (int x = 0; x < 128; ++x) {
                    // A wavy sine grain of up to 14 percent lighter or darker than each wood's
                    // base colour.
                    const int grain = static_cast<int>(14 * std::sin(x * 0.21 + 3 * std::sin(y * 0.05 + i)));
                    picture.setPixelColor(x, y, woods[i].lighter(100 + grain));
                }
            }
            // The file names become the captions shown in the catalogue.
            QVERIFY(picture.save(folder.filePath(names[i] + QStringLiteral(".png"))));
        }
        window.findChild<DoorsPageActions*>()->fillDragDropTextures(folder.path());
    }
    window.resize(1280, 800);
    window.menuActions().viewModes[TESS_VIEW_MATERIALS]->trigger();
    engine->wardrobe_create_leftside_ext(project, 4, 500, 16);
    // One and two doors on the tracks, so three doors.
    engine->wardrobe_create_doors(project, 1, 2);
    window.session().announceDesignChanged();
    // Each page, paired with the file its screenshot goes to.
    const struct {
        PageIndex page;
        const char* file;
    } pages[] = {{PageIndex::Base, "page_carcass.png"},
                 {PageIndex::Interior, "page_interior.png"},
                 {PageIndex::Doors, "page_doors.png"}};
    for (const auto& page : pages) {
        window.showPage(page.page);
        ScenePanel* panel = window.scenePanel(page.page);
        // The page's scene panel must be shown and give a grab before the stability check starts.
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && !grabPanel(panel).isNull(), kEngineTimeoutMs);
        // The scene has drawn the wardrobe at the panel's new size when two grabs apart agree.
        QImage last;
        // Grabs 300 ms apart: a busy engine may keep a half-resized picture for two quick ones.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     QTest::qWait(300);
                                     const QImage now = grabPanel(panel);
                                     // The grab must also have the panel's current size, so that a
                                     // grab taken before the resize never passes.
                                     const bool same = now == last && now.size() == panel->size();
                                     last = now;
                                     return same;
                                 }()),
                                 kEngineTimeoutMs);
        // The whole window is saved, not just the scene.
        QVERIFY(window.screen()->grabWindow(window.winId()).save(QDir(output).filePath(QString::fromLatin1(page.file))));
    }
}
