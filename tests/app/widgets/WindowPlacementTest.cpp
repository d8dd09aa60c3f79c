// Window placement of the main window and remembered dialog geometry, stored in the settings file
// under the names earlier versions used.
#include "app/widgets/WindowPlacementTest.h"

#include "app/support/StoredSettings.h"
#include "core/AppSettings.h"
#include "widgets/DialogGeometry.h"
#include "widgets/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <QWidget>

#include <memory>

namespace {
const QString kDialogName = QStringLiteral("FormTestDialog");

QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QRect frameOf(const QWidget& window) { return QRect(window.pos(), window.size()); }

// A plain resizable dialog that remembers its geometry, shown and exposed.
std::unique_ptr<QDialog> showDialog() {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(kDialogName);
    dialog->resize(300, 200);
    DialogGeometry::remember(*dialog);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
    return dialog;
}
}  // namespace

void WindowPlacementTest::init() {
    StoredSettings settings;
    settings.clear();
    settings.sync();
}

void WindowPlacementTest::windowPlacement_data() {
    const QRect screen = availableArea();
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QRect>("expected");  // for a normal window
    QTest::newRow("on screen") << QRect(40, 30, 950, 720) << false << QRect(40, 30, 950, 720);
    QTest::newRow("partly off to the right and below")
        << QRect(screen.width() - 300, screen.height() - 100, 950, 720) << false
        << QRect(screen.width() - 950, screen.height() - 720, 950, 720);
    QTest::newRow("on no screen") << QRect(-5000, 9000, 950, 720) << false
                                  << QRect(0, screen.height() - 720, 950, 720);
    QTest::newRow("wider than the screen") << QRect(0, 0, screen.width() + 200, 720) << true << QRect();
    // A native window of that size would take gigabytes, or be refused by the X server.
    QTest::newRow("huge") << QRect(0, 0, 40000, 40000) << true << QRect();
}

void WindowPlacementTest::windowPlacement() {
    QFETCH(QRect, stored);
    QFETCH(bool, maximised);
    QFETCH(QRect, expected);
    {
        StoredSettings settings;
        settings.setValue(QStringLiteral("MainForm_WS"), 0);
        settings.setValue(QStringLiteral("MainForm_L"), stored.left());
        settings.setValue(QStringLiteral("MainForm_T"), stored.top());
        settings.setValue(QStringLiteral("MainForm_W"), stored.width());
        settings.setValue(QStringLiteral("MainForm_H"), stored.height());
    }
    AppSettings settings;
    QWidget window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.resize(904, 704);
    window.winId();  // native already, as the main window is when its placement is applied
    WindowPlacement::load(window, settings);
    QCOMPARE(window.windowState().testFlag(Qt::WindowMaximized), maximised);
    QVERIFY(window.width() <= std::max(904, availableArea().width()));
    QVERIFY(window.height() <= std::max(704, availableArea().height()));
    if (!maximised) QCOMPARE(frameOf(window), expected);
}

// Nothing stored: 90 % of the free area, centred; a minimum size above that maximises the window.
void WindowPlacementTest::firstStartUsesMostOfTheScreen() {
    AppSettings settings;
    const QRect area = availableArea();
    QWidget window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.resize(904, 704);
    WindowPlacement::load(window, settings);
    QVERIFY(!window.windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(window.size(), QSize(qRound(area.width() * 0.9), qRound(area.height() * 0.9)));
    QVERIFY(qAbs(frameOf(window).center().x() - area.center().x()) <= 1);

    QWidget large;
    large.setObjectName(QStringLiteral("MainForm"));
    large.setMinimumSize(area.width() - 10, 100);
    WindowPlacement::load(large, settings);
    QVERIFY(large.windowState().testFlag(Qt::WindowMaximized));
}

void WindowPlacementTest::maximisedCloseKeepsTheNormalPlace() {
    AppSettings settings;
    StoredSettings stored;
    QWidget window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.setGeometry(60, 50, 900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowPlacement::save(window, settings);
    QCOMPARE(stored.value(QStringLiteral("MainForm_WS")).toInt(), 0);
    const QVariant left = stored.value(QStringLiteral("MainForm_L"));
    const QVariant width = stored.value(QStringLiteral("MainForm_W"));
    QCOMPARE(width.toInt(), 900);

    window.showMaximized();
    WindowPlacement::save(window, settings);
    QCOMPARE(stored.value(QStringLiteral("MainForm_WS")).toInt(), 2);
    QCOMPARE(stored.value(QStringLiteral("MainForm_L")), left);
    QCOMPARE(stored.value(QStringLiteral("MainForm_W")), width);
    window.showMinimized();
    WindowPlacement::save(window, settings);
    QCOMPARE(stored.value(QStringLiteral("MainForm_WS")).toInt(), 2);

    // A stored maximised state comes back maximised.
    QWidget next;
    next.setObjectName(QStringLiteral("MainForm"));
    WindowPlacement::load(next, settings);
    QVERIFY(next.windowState().testFlag(Qt::WindowMaximized));
}

void WindowPlacementTest::dialogComesBackWhereItWasClosed_data() {
    QTest::addColumn<int>("ending");  // 0 accepted, 1 rejected, 2 closed by its window's button
    QTest::newRow("accepted") << 0;
    QTest::newRow("rejected") << 1;
    QTest::newRow("closed") << 2;
}

void WindowPlacementTest::dialogComesBackWhereItWasClosed() {
    QFETCH(int, ending);
    const QRect moved(210, 160, 420, 330);
    {
        const std::unique_ptr<QDialog> dialog = showDialog();
        QVERIFY(dialog);
        dialog->move(moved.topLeft());
        dialog->resize(moved.size());
        QTRY_COMPARE(frameOf(*dialog), moved);
        if (ending == 0) dialog->accept();
        if (ending == 1) dialog->reject();
        if (ending == 2) QVERIFY(dialog->close());
    }
    {
        StoredSettings stored;
        QCOMPARE(stored.value(kDialogName + QStringLiteral("_WS")).toInt(), 0);
        QCOMPARE(stored.value(kDialogName + QStringLiteral("_L")).toInt(), moved.left());
        QCOMPARE(stored.value(kDialogName + QStringLiteral("_H")).toInt(), moved.height());
    }
    const std::unique_ptr<QDialog> next = showDialog();
    QVERIFY(next);
    QCOMPARE(frameOf(*next), moved);
    // Shown again, the same dialog stays where the user left it rather than being restored anew.
    next->move(100, 90);
    next->hide();
    next->show();
    QVERIFY(QTest::qWaitForWindowExposed(next.get()));
    QCOMPARE(next->pos(), QPoint(100, 90));
}

void WindowPlacementTest::storedDialogPlaceIsBroughtOntoTheScreen_data() {
    const QRect area = availableArea();
    // position: whether "_L" and "_T" are stored (older versions of the print dialog stored only
    // its size); expected: the frame, or an empty rectangle for "maximised", or a size at the
    // origin for "centred on the screen".
    QTest::addColumn<bool>("position");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("on no screen") << true << QRect(-5000, 9000, 400, 300)
                                  << QRect(area.left(), area.bottom() + 1 - 300, 400, 300);
    QTest::newRow("partly off to the right") << true << QRect(area.right() - 100, 50, 400, 300)
                                             << QRect(area.right() + 1 - 400, 50, 400, 300);
    QTest::newRow("larger than the screen") << true << QRect(0, 0, area.width() + 300, area.height() + 300)
                                            << QRect();
    // Centred the way QDialog centres (it allows for a guessed frame where no window manager runs).
    QTest::newRow("size only: centred") << false << QRect(0, 0, 500, 400) << QRect(QPoint(), QSize(500, 400));
}

void WindowPlacementTest::storedDialogPlaceIsBroughtOntoTheScreen() {
    QFETCH(bool, position);
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    {
        StoredSettings settings;
        settings.setValue(kDialogName + QStringLiteral("_WS"), 0);
        if (position) {
            settings.setValue(kDialogName + QStringLiteral("_L"), stored.left());
            settings.setValue(kDialogName + QStringLiteral("_T"), stored.top());
        }
        settings.setValue(kDialogName + QStringLiteral("_W"), stored.width());
        settings.setValue(kDialogName + QStringLiteral("_H"), stored.height());
    }
    const std::unique_ptr<QDialog> dialog = showDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowState().testFlag(Qt::WindowMaximized), expected.isEmpty());
    if (expected.isEmpty()) return;
    QCOMPARE(dialog->size(), expected.size());
    QVERIFY(availableArea().contains(frameOf(*dialog)));
    if (expected.topLeft() != QPoint()) {
        QCOMPARE(dialog->pos(), expected.topLeft());
    } else {
        const QPoint offCentre = frameOf(*dialog).center() - availableArea().center();
        QVERIFY2(offCentre.manhattanLength() <= 60, qPrintable(QStringLiteral("at %1, %2").arg(dialog->x()).arg(dialog->y())));
    }
}
