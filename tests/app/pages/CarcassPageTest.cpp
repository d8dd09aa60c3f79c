// The carcass page with the real engine under a real X server.
#include "app/pages/CarcassPageTest.h"

#include "core/DesignSession.h"
#include "core/EngineBinding.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuActions.h"
#include "mainwindow/ProjectActions.h"
#include "catalogue/MaterialGalleryDialog.h"
#include "widgets/UnitDecimalSpinBox.h"
#include "widgets/UnitEdits.h"
#include "widgets/UnitSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QWheelEvent>

using namespace PageTestSupport;

namespace {
// Looks a control up by object name and type; the result is null when no child matches.
template <typename T>
T* control(const MainWindow& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Replaces an edit's whole text as a user would: focus, select all in its line edit, Backspace,
// then type, so the spin box's own key handling and validation run. Typing an empty text leaves
// the edit emptied.
void retype(QAbstractSpinBox* edit, const QString& text) {
    edit->setFocus();
    edit->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The wardrobe sizes as the engine reports them in millimetres, for example 2405 after 240.5 cm is
// applied.
struct Size {
    double width = 0, height = 0, depth = 0, thickness = 0;
};
Size wardrobeSize(const EngineBinding& engine, tess_project project) {
    Size s;
    engine->wardrobe_get_size(project, &s.width, &s.height, &s.depth, &s.thickness);
    return s;
}
// A picture at scale 10 on the carcass, shown by the page, the project unmodified.
bool giveTheBodyATexture(MainWindow& window, const EngineBinding& engine) {
    // Static, so the folder and picture outlive this call and stay for the rest of the test run.
    static QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("wood.png"));
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(qRgb(150, 100, 50));
    if (!image.save(picture)) return false;
    const tess_project project = window.handles().project;
    // The path goes in as UTF-16 with its length in code units. The scale 10 / 10000 is 0.001,
    // which the track bar shows as 10, since the tests compare bodyScale × 10000 with its value.
    const tess_texture texture = engine->project_load_texture(project, EngineBinding::utf16(picture),
                                                              static_cast<int>(picture.size()), 10 / 10000.0);
    // A zero handle means the engine could not load the picture.
    if (texture == 0) return false;
    engine->wardrobe_set_texture(project, texture, 10 / 10000.0);
    // Tells the page the design changed so it shows the texture, then clears the modified flag so
    // the test sees only the changes it makes itself.
    window.session().announceDesignChanged();
    window.projectActions().setModified(false);
    return true;
}

// wardrobe_get_params fills all four values, but only the body texture is used, and only its
// horizontal scale is returned.
double bodyScale(const EngineBinding& engine, tess_project project) {
    double scaleX = 0, scaleY = 0;
    tess_texture body = 0, back = 0;
    std::uint32_t colour = 0, backColour = 0;
    engine->wardrobe_get_params(project, &body, &colour, &back, &backColour);
    engine->texture_get_scale(body, &scaleX, &scaleY);
    return scaleX;
}
}  // namespace

// Each test gets a newly built engine and main window from start.
void CarcassPageTest::init() { QVERIFY(start(app_)); }

void CarcassPageTest::cleanup() {
    // The window is destroyed before the engine it was built on.
    app_.window.reset();
    app_.engine.reset();
}

// The units column indexes showUnits: 0 shows millimetres, 1 centimetres and 2 inches, as the
// expected messages show.
void CarcassPageTest::sizesAreCheckedInTheUnit_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // 29.9 cm is below the 30 cm minimum, and the message states the range in the chosen unit.
    QTest::newRow("29.9 cm long") << 1 << "EditMainSizeW" << "29.9"
                                  << "Значение поля \"Длина\" должно находиться в пределах\nот 30 до 600 cм";
    QTest::newRow("3001 mm high") << 0 << "EditMainSizeH" << "3001"
                                  << "Значение поля \"Высота\" должно находиться в пределах\nот 1500 до 3000 мм";
    // 51 inches is above the 50-inch depth maximum.
    QTest::newRow("51 inches deep") << 2 << "EditMainSizeZ" << "51"
                                    << "Значение поля \"Глубина\" должно находиться в пределах\nот 10 до 50 дюймов";
    // An empty edit gives the general message instead of a range.
    QTest::newRow("nothing typed") << 0 << "EditMainSizeW" << ""
                                   << "Не удается применить новые размеры, проверьте значения.";
}

void CarcassPageTest::sizesAreCheckedInTheUnit() {
    QFETCH(int, units);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    MainWindow& window = *app_.window;
    // The unit is switched through the menu first, so both the typed value and the message use it.
    window.menuActions().showUnits[units]->trigger();
    const Size before = wardrobeSize(*app_.engine, window.handles().project);
    retype(window.findChild<UnitDecimalSpinBox*>(edit), typed);
    auto* button = control<QPushButton>(window, "ButtonSetMainSize");
    QCOMPARE(messageShownBy([&] { button->click(); }), message);
    const Size after = wardrobeSize(*app_.engine, window.handles().project);
    QCOMPARE(after.width, before.width);
    QCOMPARE(after.height, before.height);
    // A refused size leaves width and height as they were and adds no undo step.
    QVERIFY(!app_.engine->api().project_can_undo(window.handles().project));
}

void CarcassPageTest::sizesWithinTheRangesResizeTheWardrobe() {
    MainWindow& window = *app_.window;
    window.menuActions().showUnits[1]->trigger();
    // A decimal comma is accepted in these edits: 240,5 cm becomes 2405 mm.
    retype(control<UnitDecimalSpinBox>(window, "EditMainSizeW"), QStringLiteral("240,5"));
    retype(control<UnitDecimalSpinBox>(window, "EditMainSizeH"), QStringLiteral("220"));
    retype(control<UnitDecimalSpinBox>(window, "EditMainSizeZ"), QStringLiteral("55"));
    QCOMPARE(messageShownBy([&] { control<QPushButton>(window, "ButtonSetMainSize")->click(); }), QString());
    const Size after = wardrobeSize(*app_.engine, window.handles().project);
    QCOMPARE(after.width, 2405.0);
    QCOMPARE(after.height, 2200.0);
    // Depth is read from the engine's settings rather than the wardrobe size: 55 cm gives 550 mm;
    // the thickness stays 16.
    QCOMPARE(app_.engine->api().settings_get_depth(), 550.0);
    QCOMPARE(after.thickness, 16.0);

    // Enter in a size edit sets the sizes as the button does; a bad value is refused the same way.
    auto* height = control<UnitDecimalSpinBox>(window, "EditMainSizeH");
    retype(height, QStringLiteral("210"));
    QCOMPARE(messageShownBy([&] { QTest::keyClick(height, Qt::Key_Return); }), QString());
    QCOMPARE(wardrobeSize(*app_.engine, window.handles().project).height, 2100.0);
    // In centimetres 1 is 10 mm, far below the height minimum, so Enter shows a message and the
    // height stays 2100.
    retype(height, QStringLiteral("1"));
    QCOMPARE(messageShownBy([&] { QTest::keyClick(height, Qt::Key_Enter); }).isEmpty(), false);
    QCOMPARE(wardrobeSize(*app_.engine, window.handles().project).height, 2100.0);
}

// Without a left section the check box is off and its edits are disabled, yet they show the
// defaults of 4 pieces and 500 mm.
void CarcassPageTest::absentSideSectionShowsTheDefaults() {
    MainWindow& window = *app_.window;
    QVERIFY(!app_.engine->api().wardrobe_is_leftside_ext_exist(window.handles().project));
    auto* count = control<UnitSpinBox>(window, "EditLeftSide1");
    auto* width = control<UnitDecimalSpinBox>(window, "EditLeftSide2");
    QVERIFY(!control<QCheckBox>(window, "CheckBoxLeftSide")->isChecked());
    QVERIFY(!count->isEnabled());
    QVERIFY(!width->isEnabled());
    QCOMPARE(count->text(), QStringLiteral("4 шт"));
    QCOMPARE(width->text(), QStringLiteral("500 мм"));
    QCOMPARE(count->toolTip(), QStringLiteral("Диапазон: 0..10"));
}

// The page shows the engine's side section again once the focus leaves its check box.
void CarcassPageTest::leavingTheSideCheckBoxShowsTheEngineState() {
    MainWindow& window = *app_.window;
    auto* check = control<QCheckBox>(window, "CheckBoxLeftSide");
    check->setFocus();
    QTRY_VERIFY(check->hasFocus());
    // The section is made through the engine while the check box has the focus, so the page must
    // not show it yet.
    app_.engine->api().wardrobe_create_leftside_ext(window.handles().project, 6, 600, 16);
    QVERIFY(!check->isChecked());
    control<UnitDecimalSpinBox>(window, "EditMainSizeW")->setFocus();  // focus events are sent at once
    QVERIFY(check->isChecked());
    QCOMPARE(control<UnitSpinBox>(window, "EditLeftSide1")->text(), QStringLiteral("6 шт"));
    QCOMPARE(control<UnitDecimalSpinBox>(window, "EditLeftSide2")->text(), QStringLiteral("600 мм"));
}

// Clicking the check box makes a left section with 4 shelves; typing 15 sends the maximum, 10, and
// the edit shows 10 once it loses the focus.
void CarcassPageTest::sideShelfCountIsSentClamped() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    control<QCheckBox>(window, "CheckBoxLeftSide")->click();
    QVERIFY(engine->wardrobe_is_leftside_ext_exist(project));
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT), 4);
    auto* count = control<UnitSpinBox>(window, "EditLeftSide1");
    QVERIFY(count->isEnabled());

    const int depth = undoDepth(engine, project);
    retype(count, QString());
    QCOMPARE(undoDepth(engine, project), depth);  // an emptied edit sends nothing
    QTest::keyClicks(count, QStringLiteral("15"));
    QCOMPARE(engine->wardrobe_get_entities_count(project, TESS_KIND_SIDE_SHELF_LEFT), 10);
    count->clearFocus();
    QCOMPARE(count->text(), QStringLiteral("10 шт"));

    // A second click removes the section again.
    control<QCheckBox>(window, "CheckBoxLeftSide")->click();
    QVERIFY(!engine->wardrobe_is_leftside_ext_exist(project));
}

// The width goes to the engine in millimetres, limited to 200 to 1000: 150 becomes 200, 1200
// becomes 1000, 64.5 cm is 645, and 45 inches, 1143 mm, becomes 1000.
void CarcassPageTest::sideWidthIsSentClamped_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("sent");
    QTest::newRow("150 mm") << 0 << "150" << 200.0;
    QTest::newRow("1200 mm") << 0 << "1200" << 1000.0;
    QTest::newRow("64.5 cm") << 1 << "64.5" << 645.0;
    QTest::newRow("45 inches") << 2 << "45" << 1000.0;
}

void CarcassPageTest::sideWidthIsSentClamped() {
    QFETCH(int, units);
    QFETCH(QString, typed);
    QFETCH(double, sent);
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    window.menuActions().showUnits[units]->trigger();
    control<QCheckBox>(window, "CheckBoxRightSide")->click();
    auto* width = control<UnitDecimalSpinBox>(window, "EditRightSide2");
    retype(width, typed);
    double rightWidth = 0;
    // The width is read through the engine's named value rather than through the page.
    QVERIFY(engine->project_get_value_double(project, u"wardrobe::rightside_width", &rightWidth));
    QCOMPARE(rightWidth, sent);
}

// A whole drag of the texture scale is one undo step, and a later keyboard run is another.
void CarcassPageTest::scaleTrackBarDragIsOneUndoStep() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    QVERIFY(giveTheBodyATexture(window, engine));

    auto* trackBar = control<QSlider>(window, "TrackBarTextureWardrobe");
    QVERIFY(trackBar->isEnabled());
    // 10 matches the scale 0.001 set by giveTheBodyATexture.
    QCOMPARE(trackBar->value(), 10);
    const int depth = undoDepth(engine, project);
    // A drag of the handle from 10 to 40 moves through many positions.
    const QRect groove = trackBar->rect();
    const auto at = [&](int position) {
        // Maps position 1 to 4 pixels right of the groove's left edge and position 100 to 4 pixels
        // left of its right edge, on the groove's middle line.
        return QPoint(groove.left() + 4 + (groove.width() - 8) * (position - 1) / 99, groove.center().y());
    };
    QTest::mousePress(trackBar, Qt::LeftButton, {}, at(10));
    for (int position = 12; position <= 40; position += 2) QTest::mouseMove(trackBar, at(position));
    QTest::mouseRelease(trackBar, Qt::LeftButton, {}, at(40));
    // The check is above 30 rather than exactly 40, since a pixel may not land on the exact
    // position.
    QVERIFY(trackBar->value() > 30);

    QCOMPARE(undoDepth(engine, project), depth + 1);
    QCOMPARE(qRound(bodyScale(engine, project) * 10000), trackBar->value());
    QVERIFY(window.projectActions().isModified());

    // Keys after the track bar takes the focus again are a run of their own.
    control<QPushButton>(window, "ButtonSetMainSize")->setFocus();
    QTRY_VERIFY(!trackBar->hasFocus());
    trackBar->setFocus();
    QTRY_VERIFY(trackBar->hasFocus());
    QTest::keyClick(trackBar, Qt::Key_Right);
    QTest::keyClick(trackBar, Qt::Key_Right);
    QCOMPARE(undoDepth(engine, project), depth + 2);

    // One undo returns the scale the run started from.
    engine->project_undo(project);
    window.session().announceDesignChanged();
    QVERIFY(trackBar->value() > 30);
    engine->project_undo(project);
    window.session().announceDesignChanged();
    QCOMPARE(trackBar->value(), 10);
}

void CarcassPageTest::focusedSizeEditKeepsWhatIsTyped() {
    MainWindow& window = *app_.window;
    auto* edit = control<UnitDecimalSpinBox>(window, "EditMainSizeW");
    // The edit keeps the focus after typing, and the design change must not overwrite what was
    // typed.
    retype(edit, QStringLiteral("4321"));
    QTRY_VERIFY(edit->hasFocus());
    // The doors are only a design change the page hears about; the width edit must keep "4321"
    // with its unit.
    app_.engine->api().wardrobe_create_doors(window.handles().project, 1, 1);  // a change the engine announces
    window.session().announceDesignChanged();
    QCOMPARE(edit->findChild<QLineEdit*>()->text(), QStringLiteral("4321 мм"));
}

void CarcassPageTest::chosenColoursPaintBodyAndBackWall() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    // Answers the gallery the button opens: "Выбрать другой цвет", colour in the colour dialog,
    // then "Применить" (or cancels the gallery).
    const auto choose = [](QPushButton* button, const QColor& colour, bool accept) {
        QTimer answer;
        answer.setInterval(10);
        bool chosen = false, asked = false;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
                dialog->setCurrentColor(colour);
                dialog->accept();
                chosen = true;
            } else if (auto* gallery = qobject_cast<MaterialGalleryDialog*>(modal)) {
                if (!accept) {
                    gallery->reject();
                } else if (chosen) {
                    gallery->findChild<QPushButton*>(QStringLiteral("ButtonApply"))->click();
                } else if (!asked) {
                    // asked stops the colour button from being queued again while the gallery
                    // stays on top waiting for the colour dialog.
                    asked = true;  // the colour dialog runs outside this timer's handler
                    QTimer::singleShot(0, gallery->findChild<QPushButton*>(QStringLiteral("ButtonSelectColor")),
                                       &QPushButton::click);
                }
            }
        });
        answer.start();
        button->click();
    };
    // Returns the body and back colours from wardrobe_get_params, leaving out the textures.
    const auto params = [&] {
        tess_texture body = 0, back = 0;
        std::uint32_t bodyColour = 0, backColour = 0;
        engine->wardrobe_get_params(project, &body, &bodyColour, &back, &backColour);
        return std::make_pair(bodyColour, backColour);
    };
    choose(control<QPushButton>(window, "ButtonTextureWardrobe"), QColor(0x12, 0x34, 0x56), true);
    QCOMPARE(params().first, 0x123456u);  // red in the high byte across the interface
    choose(control<QPushButton>(window, "ButtonTextureWardrobeBg"), QColor(0xAB, 0xCD, 0xEF), true);
    QCOMPARE(params().second, 0xABCDEFu);
    const int depth = undoDepth(engine, project);
    // Cancelling the gallery keeps the previous colour and adds no undo step.
    choose(control<QPushButton>(window, "ButtonTextureWardrobe"), QColor(Qt::red), false);
    QCOMPARE(params().first, 0x123456u);
    QCOMPARE(undoDepth(engine, project), depth);
}

// An undo the engine makes on its own (a scene's Ctrl+Z) shows on the carcass page, which then
// does not send the undone size again.
void CarcassPageTest::undoInASceneShowsOnThePage() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    auto* width = control<UnitDecimalSpinBox>(window, "EditMainSizeW");
    const double before = wardrobeSize(engine, project).width;
    const QString shownBefore = width->text();
    // Applies 2000 mm, then moves the focus away so the page may show what the engine reports.
    retype(width, QStringLiteral("2000"));
    QCOMPARE(messageShownBy([&] { control<QPushButton>(window, "ButtonSetMainSize")->click(); }), QString());
    QCOMPARE(wardrobeSize(engine, project).width, 2000.0);
    width->clearFocus();
    QTRY_VERIFY_WITH_TIMEOUT(engine->project_can_undo(project), kEngineTimeoutMs);

    engine->project_undo(project);  // only the engine's notification tells the page
    QTRY_COMPARE_WITH_TIMEOUT(width->text(), shownBefore, kEngineTimeoutMs);
    QCOMPARE(wardrobeSize(engine, project).width, before);
    // Pressing the button again sends nothing, because the shown width already matches the engine.
    QCOMPARE(messageShownBy([&] { control<QPushButton>(window, "ButtonSetMainSize")->click(); }), QString());
    QCOMPARE(wardrobeSize(engine, project).width, before);
    QVERIFY(engine->project_can_redo(project));  // nothing was applied after the undo
}

// In inches the sizes the user left alone keep the engine's exact millimetres, 12" is a valid
// length, and pressing with nothing changed records nothing.
void CarcassPageTest::untouchedSizesStayExactInInches() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    // In inches the shown sizes are rounded, so unchanged fields must not be sent back as their
    // rounded values.
    window.menuActions().showUnits[UnitEdits::Inches]->trigger();
    const Size before = wardrobeSize(engine, project);
    const double depthBefore = engine.api().settings_get_depth();
    auto* button = control<QPushButton>(window, "ButtonSetMainSize");

    const int depth = undoDepth(engine, project);
    // Pressing with nothing changed shows no message, adds no undo step and leaves the project
    // unmodified.
    QCOMPARE(messageShownBy([&] { button->click(); }), QString());
    QCOMPARE(undoDepth(engine, project), depth);
    QVERIFY(!window.projectActions().isModified());

    // 12 inches is 304.8 mm, above the 300 mm minimum, so it is accepted; 100 inches then gives
    // exactly 2540 mm.
    retype(control<UnitDecimalSpinBox>(window, "EditMainSizeW"), QStringLiteral("12"));
    QCOMPARE(messageShownBy([&] { button->click(); }), QString());
    retype(control<UnitDecimalSpinBox>(window, "EditMainSizeW"), QStringLiteral("100"));
    QCOMPARE(messageShownBy([&] { button->click(); }), QString());
    const Size after = wardrobeSize(engine, project);
    QCOMPARE(after.width, 2540.0);
    // Height and depth were not touched and keep their exact millimetres.
    QCOMPARE(after.height, before.height);
    QCOMPARE(engine.api().settings_get_depth(), depthBefore);
}

// A wheel turn over the scale bar without the focus is an undo step of its own.
void CarcassPageTest::wheelOnTheScaleIsItsOwnUndoStep() {
    MainWindow& window = *app_.window;
    const EngineBinding& engine = *app_.engine;
    const tess_project project = window.handles().project;
    QVERIFY(giveTheBodyATexture(window, engine));
    auto* trackBar = control<QSlider>(window, "TrackBarTextureWardrobe");
    // The focus goes elsewhere first so the wheel reaches the track bar without it.
    control<QPushButton>(window, "ButtonSetMainSize")->setFocus();
    QTRY_VERIFY(!trackBar->hasFocus());
    const int depth = undoDepth(engine, project);
    const QPointF at = trackBar->rect().center();
    for (int turn = 0; turn < 2; ++turn) {
        // Each event is one notch of 120; the two notches together make a single undo step.
        QWheelEvent wheel(at, trackBar->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(trackBar, &wheel);
    }
    // The wheel does not give the track bar the focus.
    QVERIFY(!trackBar->hasFocus());
    QVERIFY(trackBar->value() > 10);
    QCOMPARE(qRound(bodyScale(engine, project) * 10000), trackBar->value());
    QCOMPARE(undoDepth(engine, project), depth + 1);
    QVERIFY(window.projectActions().isModified());
    // One undo from the menu returns the scale to 10, undoing both notches.
    window.menuActions().undo->trigger();
    QCOMPARE(qRound(bodyScale(engine, project) * 10000), 10);
}
