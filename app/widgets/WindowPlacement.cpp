// Window placement.
#include "widgets/WindowPlacement.h"

#include "core/AppSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <climits>

namespace WindowPlacement {

namespace {

QString key(const QWidget& window, const char* suffix) { return window.objectName() + QLatin1String(suffix); }

// The screen showing the centre of rect, else the primary screen.
QScreen* screenFor(const QRect& rect) {
    if (QScreen* screen = QGuiApplication::screenAt(rect.center())) return screen;
    return QGuiApplication::primaryScreen();
}

void centreOnPrimaryScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace

void load(QWidget& window, AppSettings& settings) {
    centreOnPrimaryScreen(window);
    QSettings& store = settings.store();
    const int state = settings.boundedInt(key(window, "_WS"), kNormal, kMaximised, -1);
    if (state == kMaximised) {
        window.setWindowState(Qt::WindowMaximized);
    } else if (state == kMinimised) {
        window.setWindowState(Qt::WindowMinimized);
    }
    if (state > kNormal) return;
    for (const char* suffix : {"_L", "_T", "_W", "_H"}) {
        if (!store.contains(key(window, suffix))) return;
    }
    const QRect stored(settings.boundedInt(key(window, "_L"), INT_MIN / 2, INT_MAX / 2, 0),
                       settings.boundedInt(key(window, "_T"), INT_MIN / 2, INT_MAX / 2, 0),
                       settings.boundedInt(key(window, "_W"), 1, INT_MAX / 2, window.width()),
                       settings.boundedInt(key(window, "_H"), 1, INT_MAX / 2, window.height()));
    const QScreen* screen = screenFor(stored);
    if (!screen) return;
    window.resize(stored.size());
    const QRect area = screen->availableGeometry();
    const QSize size = window.size();  // after the minimum size applied
    if (area.width() < size.width() || area.height() < size.height()) {
        window.setWindowState(Qt::WindowMaximized);
        return;
    }
    const int left = qBound(area.left(), stored.left(), area.right() + 1 - size.width());
    const int top = qBound(area.top(), stored.top(), area.bottom() + 1 - size.height());
    window.move(left, top);
}

void save(const QWidget& window, AppSettings& settings) {
    QSettings& store = settings.store();
    const Qt::WindowStates state = window.windowState();
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        store.setValue(key(window, "_WS"), int(kMaximised));
        return;
    }
    store.setValue(key(window, "_WS"), int(kNormal));
    store.setValue(key(window, "_L"), window.x());
    store.setValue(key(window, "_T"), window.y());
    store.setValue(key(window, "_W"), window.width());
    store.setValue(key(window, "_H"), window.height());
}

}  // namespace WindowPlacement
