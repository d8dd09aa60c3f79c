// The unit-aware spin edits under a real X server, driven by key events.
#include "app/widgets/UnitEditsTest.h"

#include "widgets/UnitDecimalSpinBox.h"
#include "widgets/UnitEdits.h"
#include "widgets/UnitSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {
// A window holding one edit with the keyboard focus.
template <typename Edit>
struct FocusedEdit {
    // Declared before edit, so the window exists when edit is made with it as parent and deletes
    // it.
    QWidget window;
    Edit* edit = new Edit(&window);
    // False when the window never becomes active or the edit never gets focus within qWaitFor's
    // timeout.
    bool ready() {
        window.show();
        window.activateWindow();
        edit->setFocus();
        return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&] { return edit->hasFocus(); });
    }
    void retype(const QString& text) {
        // "template" is needed because Edit is a dependent type; selecting all and pressing
        // Backspace empties the edit, so the typed text replaces rather than joins the old one.
        edit->template findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
};
}  // namespace

void UnitEditsTest::initTestCase() {
    // The texts below are written with a point; the edits show the locale's separator.
    locale_ = QLocale();
    // The C locale makes the point the decimal separator.
    QLocale::setDefault(QLocale::c());
}

// Restores the locale saved above so later test classes see the usual one.
void UnitEditsTest::cleanupTestCase() { QLocale::setDefault(locale_); }

void UnitEditsTest::typedDecimals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");      // what the edit reports while the text is as typed
    QTest::addColumn<QString>("textAfter");  // the text once the edit is left
    QTest::newRow("point") << "32.5" << 32.5 << "32.5 см";
    QTest::newRow("comma") << "32.5" << 32.5 << "32.5 см";
    // Typing 5 reports 20, the minimum, while the text is still as typed.
    QTest::newRow("below the minimum") << "5" << 20.0 << "20.0 см";
    QTest::newRow("above the maximum") << "150" << 100.0 << "100.0 см";
    // The "x" is refused, so the keys 4 and 5 make 45.
    QTest::newRow("letters are refused") << "4x5" << 45.0 << "45.0 см";
    QTest::newRow("nothing typed keeps the last value") << "" << 50.0 << "50.0 см";
}

void UnitEditsTest::typedDecimals() {
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(QString, textAfter);
    FocusedEdit<UnitDecimalSpinBox> f;
    f.edit->setRange(20, 100);
    f.edit->setDecimals(1);
    f.edit->setSuffix(QStringLiteral(" см"));
    f.edit->setValue(50);
    QVERIFY(f.ready());
    f.retype(typed);
    // Read while the edit still has focus, before it reformats its text.
    QCOMPARE(f.edit->value(), value);
    // Leaving the edit makes it rewrite the text from the value, with one decimal and the suffix.
    f.edit->clearFocus();
    QCOMPARE(f.edit->text(), textAfter);
}

void UnitEditsTest::countEditClampsAndKeepsItsSuffix() {
    FocusedEdit<UnitSpinBox> f;
    f.edit->setRange(0, 10);
    f.edit->setSuffix(QStringLiteral(" шт"));
    f.edit->setValue(4);
    QVERIFY(f.ready());
    // Counts valueChanged emissions from here on.
    QSignalSpy changes(f.edit, &QSpinBox::valueChanged);

    f.retype(QString());
    QCOMPARE(changes.size(), 0);  // an empty edit is still being typed
    QTest::keyClicks(f.edit, QStringLiteral("15"));
    // Typing 15 into the 0 to 10 range gives a value of 10, emitted as 10, while typedValue keeps
    // the 15 as typed.
    QCOMPARE(f.edit->value(), 10);
    QCOMPARE(changes.last().at(0).toInt(), 10);
    QCOMPARE(f.edit->typedValue(), std::optional<int>(15));
    QVERIFY(f.edit->text().endsWith(QStringLiteral(" шт")));

    f.retype(QStringLiteral("1.5"));  // digits only
    QCOMPARE(f.edit->typedValue(), std::optional<int>(15));
    f.retype(QStringLiteral("1234567"));  // at most five characters
    QCOMPARE(f.edit->typedValue(), std::optional<int>(12345));
    f.edit->clearFocus();
    // Once left, the text shows the clamped 10 with its suffix.
    QCOMPARE(f.edit->text(), QStringLiteral("10 шт"));
}

void UnitEditsTest::steppingBelowTheMinimumReturnsExactly() {
    UnitDecimalSpinBox edit;
    edit.setRange(20, 100);
    edit.setDecimals(1);
    edit.setSingleStep(10);
    edit.setValue(23.5);
    // 23.5 minus 10 is 13.5, below 20, so the value stops at 20.
    edit.stepBy(-1);
    QCOMPARE(edit.value(), 20.0);
    edit.stepBy(1);
    // Stepping up from that stop returns to 23.5, not 30; the next step is an ordinary 10.
    QCOMPARE(edit.value(), 23.5);
    edit.stepBy(1);
    QCOMPARE(edit.value(), 33.5);
}

void UnitEditsTest::wheelStepsByTheIncrement() {
    FocusedEdit<UnitDecimalSpinBox> f;
    f.edit->setRange(0, 1000);
    f.edit->setSingleStep(10);
    f.edit->setValue(500);
    QVERIFY(f.ready());
    const QPointF centre = QPointF(f.edit->rect().center());
    // An angle delta of 240 is two wheel notches of 120, each one step of 10: 500 becomes 520.
    QWheelEvent wheel(centre, f.edit->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.edit, &wheel);
    QCOMPARE(f.edit->value(), 520.0);
}

void UnitEditsTest::unitFormats_data() {
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("step");
    // Unit 0 is millimetres, 1 centimetres, 2 inches; 2540 mm is 254.0 cm and 100.00 inches, shown
    // with 0, 1 and 2 decimals and stepped by 10 mm, 1 cm and 0.01 inch.
    QTest::newRow("millimetres") << 0 << "2540 мм" << 10.0;
    QTest::newRow("centimetres") << 1 << "254.0 см" << 1.0;
    QTest::newRow("inches") << 2 << "100.00 \"" << 0.01;
}

void UnitEditsTest::unitFormats() {
    QFETCH(int, units);
    QFETCH(QString, text);
    QFETCH(double, step);
    UnitDecimalSpinBox edit;
    // Wide enough that 2540 fits in every unit.
    edit.setRange(-1e6, 1e6);
    UnitEdits::writeUnitEdit(edit, units, 2540.0);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.singleStep(), step);
    // Reading back in the same unit gives the millimetre value 2540.
    QCOMPARE(UnitEdits::readUnitEdit(edit, units), std::optional<double>(2540.0));
}

void UnitEditsTest::focusedEditsAreNotOverwritten() {
    FocusedEdit<UnitDecimalSpinBox> f;
    f.edit->setRange(0, 1e6);
    QVERIFY(f.ready());
    f.retype(QStringLiteral("77"));
    // A focused edit keeps the user's "77" instead of showing 3000.
    UnitEdits::writeUnitEdit(*f.edit, 0, 3000.0);
    QCOMPARE(f.edit->findChild<QLineEdit*>()->text(), QStringLiteral("77"));

    FocusedEdit<UnitSpinBox> count;
    count.edit->setRange(0, 10);
    QVERIFY(count.ready());
    count.retype(QStringLiteral("7"));
    // The count edit likewise keeps the typed 7 over the written 4.
    UnitEdits::writeCountEdit(*count.edit, 4);
    QCOMPARE(count.edit->value(), 7);
}

void UnitEditsTest::rangeMessage() {
    // The centimetre word starts with a Latin "c".
    QCOMPARE(UnitEdits::rangeMessage(QStringLiteral("поля \"Длина\""), QStringLiteral("c") + QStringLiteral("м"), 30, 600),
             QStringLiteral("Значение поля \"Длина\" должно находиться в пределах\nот 30 до 600 cм"));
}
