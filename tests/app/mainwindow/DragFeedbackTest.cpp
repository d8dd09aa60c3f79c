// Drag feedback in the main window's status line.
#include "app/mainwindow/DragFeedbackTest.h"

#include "core/EngineBinding.h"
#include "mainwindow/DragFeedback.h"
#include "mainwindow/MainWindow.h"
#include "pages/ElementGallery.h"
#include "widgets/ScenePanel.h"

#include <QDir>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

using namespace PageTestSupport;

namespace {
// Drawers and hangers need the model library beside the program, which the tests' folder lacks.
constexpr int kShelfRow = 1;

QImage grabPanel(ScenePanel* panel) {
    return panel->screen()->grabWindow(panel->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int redPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50;
        }
    return n;
}

// How much redder than green the picture is on average: the drag picture of a refused drop is
// tinted red.
double redness(const QImage& image) {
    if (image.isNull()) return -1000;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y));
    return sum / (image.width() * image.height());
}

// Starts dragging the gallery's row and brings the pointer to target (global), where the scene
// has taken the drag over; the button stays down.
bool dragFromGallery(ElementGallery* gallery, int row, const QPoint& target) {
    const QPoint start = gallery->viewport()->mapToGlobal(gallery->visualItemRect(gallery->item(row)).center());
    if (!pointerTo(start) || !buttonDown() || !pointerTo(start + QPoint(4, 0))) return false;
    if (!QTest::qWaitFor([] { return tooltipShown(ElementGallery::kIconSize); }, kEngineTimeoutMs)) return false;
    // Moves after the press delay run the drag step; a pixel of wobble makes each one a move.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(150);
        if (!pointerTo(target + QPoint(i % 2, 0))) return false;
    }
    return true;
}
}  // namespace

void DragFeedbackTest::init() { QVERIFY(start(app_)); }

void DragFeedbackTest::cleanup() {
    buttonUp();
    app_.window.reset();
    app_.engine.reset();
}

void DragFeedbackTest::statusLineTextsName() {
    const struct {
        int refusal, outcome;
        const char* text;
    } cases[] = {
        {TESS_REFUSAL_NO_ROOM, TESS_DRAG_GOING_ON, "Сюда нельзя: нет места"},
        {TESS_REFUSAL_OUTSIDE_CARCASS, TESS_DRAG_GOING_ON, "Сюда нельзя: выходит за каркас"},
        {TESS_REFUSAL_NONE, TESS_DRAG_GOING_ON, ""},
        {TESS_REFUSAL_OUTSIDE_WARDROBE, TESS_DRAG_NOT_ADDED, "Ничего не добавлено: вне шкафа"},
        {TESS_REFUSAL_NO_ROOM, TESS_DRAG_PUT_BACK, "Элемент не перемещён: нет места"},
        {TESS_REFUSAL_NONE, TESS_DRAG_PLACED, ""},
        {TESS_REFUSAL_NONE, TESS_DRAG_CANCELLED, "Перетаскивание отменено"},
    };
    for (const auto& c : cases) QCOMPARE(DragFeedback::text(c.refusal, c.outcome), QString::fromUtf8(c.text));
}

void DragFeedbackTest::refusedDropSaysWhyAndEscapeAddsNothing() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.resize(1280, 800);
    window.showPage(PageIndex::Interior);
    auto* gallery = window.findChild<ElementGallery*>(QStringLiteral("ListViewObjectsGallery"));
    QTRY_VERIFY(gallery->isVisible());
    ScenePanel* panel = window.scenePanel(PageIndex::Interior);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible() && panel->width() > 600, kEngineTimeoutMs);
    QTest::qWait(500);  // the scene fits its camera to the panel's new size
    QStatusBar* status = window.statusBar();
    const QPoint middle = panel->mapToGlobal(panel->rect().center());

    // Two shelves 24 pixels apart; each stands on the point it was dropped at.
    double fittingRedness = 0;
    for (const int dy : {-12, 12}) {
        const int shelves = engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF);
        QVERIFY(dragFromGallery(gallery, kShelfRow, middle + QPoint(0, dy)));
        QTRY_COMPARE_WITH_TIMEOUT(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves + 1,
                                  kEngineTimeoutMs);
        fittingRedness = redness(tooltipPicture(ElementGallery::kIconSize));
        QVERIFY(buttonUp());
        QTRY_VERIFY_WITH_TIMEOUT(!tooltipShown(ElementGallery::kIconSize), kEngineTimeoutMs);
    }
    const int depth = undoDepth(engine, project);

    const int shelves = engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF);

    // A third shelf into the upper one (a pixel above its bottom): red where it would go, the
    // reason in the status line.
    QVERIFY(dragFromGallery(gallery, kShelfRow, middle + QPoint(0, -13)));
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Сюда нельзя: нет места"), kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(redPixels(grabPanel(panel)) > 50, kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(redness(tooltipPicture(ElementGallery::kIconSize)) > fittingRedness + 40, kEngineTimeoutMs);
    // Back where it fits, the picture is as it was.
    QVERIFY(pointerTo(middle + QPoint(0, 60)));
    QTRY_VERIFY_WITH_TIMEOUT(status->currentMessage().isEmpty(), kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(redness(tooltipPicture(ElementGallery::kIconSize)) - fittingRedness) < 10,
                             kEngineTimeoutMs);
    QVERIFY(pointerTo(middle + QPoint(0, -13)));
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Сюда нельзя: нет места"), kEngineTimeoutMs);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves);
    const QString output = qEnvironmentVariable("MORVANE_PAGE_SCREENSHOTS");
    if (!output.isEmpty()) {
        QTest::qWait(500);  // the scene repaints where the picture was before the pointer moved
        QVERIFY(window.screen()->grabWindow(window.winId()).save(QDir(output).filePath(QStringLiteral("drop_refused.png"))));
    }
    QVERIFY(buttonUp());
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Ничего не добавлено: нет места"), kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tooltipShown(ElementGallery::kIconSize), kEngineTimeoutMs);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves);
    QCOMPARE(undoDepth(engine, project), depth);

    // Dropped off the wardrobe (the panel's corner): nothing added either.
    QVERIFY(dragFromGallery(gallery, kShelfRow, panel->mapToGlobal(QPoint(4, 4))));
    QVERIFY(buttonUp());
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Ничего не добавлено: вне шкафа"), kEngineTimeoutMs);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves);
    QCOMPARE(undoDepth(engine, project), depth);

    // Escape while a new shelf is already shown in the wardrobe, low down, where it fits.
    const QPoint fits = panel->mapToGlobal(QPoint(panel->width() * 3 / 5, panel->height() * 3 / 5));
    QVERIFY(dragFromGallery(gallery, kShelfRow, fits));
    QTRY_COMPARE_WITH_TIMEOUT(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves + 1, kEngineTimeoutMs);
    QVERIFY(keyPress(QStringLiteral("Escape")));
    QTRY_COMPARE_WITH_TIMEOUT(status->currentMessage(), QStringLiteral("Перетаскивание отменено"), kEngineTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tooltipShown(ElementGallery::kIconSize), kEngineTimeoutMs);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves);
    QVERIFY(pointerTo(fits + QPoint(10, 10)));
    QVERIFY(buttonUp());
    QTest::qWait(300);
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SHELF), shelves);
    QCOMPARE(undoDepth(engine, project), depth);
}
