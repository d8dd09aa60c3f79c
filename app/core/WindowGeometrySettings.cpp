// Stored window geometry.
#include "core/WindowGeometrySettings.h"

#include "core/AppSettings.h"

#include <climits>

namespace {
// INT_MIN is below every range read here, so it can be told from any accepted value.
constexpr int kMissing = INT_MIN;
// Far beyond any screen, yet every sum of a place and a size stays an int.
constexpr int kLargestCoordinate = INT_MAX / 4;

// "Main" and "_W" give the key "Main_W".
QString key(const QString& name, const char* suffix) { return name + QLatin1String(suffix); }
}  // namespace

WindowGeometrySettings::Stored WindowGeometrySettings::read(const AppSettings& settings, const QString& name) {
    Stored stored;
    // The accepted range 0 … 2 includes kMinimised, so a stored 1 is kept as it is.
    const int state = settings.boundedInt(key(name, "_WS"), kNormal, kMaximised, kMissing);
    if (state != kMissing) stored.state = static_cast<State>(state);
    const int left = settings.boundedInt(key(name, "_L"), -kLargestCoordinate, kLargestCoordinate, kMissing);
    const int top = settings.boundedInt(key(name, "_T"), -kLargestCoordinate, kLargestCoordinate, kMissing);
    // The place is set only when both coordinates are readable; one alone is dropped.
    if (left != kMissing && top != kMissing) stored.position = QPoint(left, top);
    const int width = settings.boundedInt(key(name, "_W"), 1, kLargestCoordinate, kMissing);
    const int height = settings.boundedInt(key(name, "_H"), 1, kLargestCoordinate, kMissing);
    // Sizes start at 1, so a stored width of 0 leaves size unset.
    if (width != kMissing && height != kMissing) stored.size = QSize(width, height);
    return stored;
}

void WindowGeometrySettings::writeMaximised(AppSettings& settings, const QString& name) {
    settings.store().setValue(key(name, "_WS"), int(kMaximised));
}

void WindowGeometrySettings::writeNormal(AppSettings& settings, const QString& name, const QPoint& position,
                                         const QSize& size) {
    QSettings& store = settings.store();
    // All five keys are written together, so a later read finds a complete place and size.
    store.setValue(key(name, "_WS"), int(kNormal));
    store.setValue(key(name, "_L"), position.x());
    store.setValue(key(name, "_T"), position.y());
    store.setValue(key(name, "_W"), size.width());
    store.setValue(key(name, "_H"), size.height());
}
