// Window placement.
#include "widgets/WindowPlacement.h"

#include "core/WindowGeometrySettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

namespace {

constexpr double kFirstStartShare = 0.9;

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

// Resizes window to stored's size; then, when it fits the screen that shows stored (or the
// primary one), moves it to stored's place limited to that screen (only when moveToo), and
// maximises it when it does not fit.
void placeOnScreen(QWidget& window, const QRect& stored, bool moveToo) {
    const QScreen* screen = screenFor(stored);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = stored.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
    // A size that does not fit is never given to the window: a native window of a stored 40000
    // pixels would take gigabytes, or end the X connection.
    if (area.width() < size.width() || area.height() < size.height()) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        return;
    }
    window.resize(size);
    if (!moveToo) return;
    const int left = qBound(area.left(), stored.left(), area.right() + 1 - size.width());
    const int top = qBound(area.top(), stored.top(), area.bottom() + 1 - size.height());
    window.move(left, top);
}

// A window with nothing stored opens over most of the primary screen's free area; false when that
// is below its minimum size, and the window should be maximised instead.
bool useMostOfPrimaryScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return true;
    const QSize area = screen->availableGeometry().size();
    const QSize size = (QSizeF(area) * kFirstStartShare).toSize();
    if (size.width() < window.minimumWidth() || size.height() < window.minimumHeight()) return false;
    window.resize(size);
    return true;
}

}  // namespace

void load(QWidget& window, AppSettings& settings) {
    const WindowGeometrySettings::Stored stored = WindowGeometrySettings::read(settings, window.objectName());
    const bool fits = stored.state || stored.size || useMostOfPrimaryScreen(window);
    centreOnPrimaryScreen(window);
    // Maximised last: moving a window takes its maximised state away.
    if (!fits) window.setWindowState(window.windowState() | Qt::WindowMaximized);
    restore(window, settings, window.objectName());
}

void restore(QWidget& window, const AppSettings& settings, const QString& name) {
    const WindowGeometrySettings::Stored stored = WindowGeometrySettings::read(settings, name);
    if (stored.state == WindowGeometrySettings::kMaximised) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else if (stored.state == WindowGeometrySettings::kMinimised) {
        window.setWindowState(window.windowState() | Qt::WindowMinimized);
    }
    if (stored.state.value_or(WindowGeometrySettings::kNormal) != WindowGeometrySettings::kNormal) return;
    if (!stored.size) return;
    placeOnScreen(window, QRect(stored.position.value_or(window.pos()), *stored.size), stored.position.has_value());
}

void save(const QWidget& window, AppSettings& settings) { save(window, settings, window.objectName()); }

void save(const QWidget& window, AppSettings& settings, const QString& name) {
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        WindowGeometrySettings::writeMaximised(settings, name);
    } else {
        WindowGeometrySettings::writeNormal(settings, name, window.pos(), window.size());
    }
}

}  // namespace WindowPlacement
