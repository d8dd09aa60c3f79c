// What the page tests share: a main window with the real engine, real X input, the message boxes
// a command shows, the engine's undo history and the drag tooltip.
#pragma once

#include "app/support/TestEnvironment.h"

#include "tessarine.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class EngineBinding;
class MainWindow;
class QWidget;

namespace PageTestSupport {

constexpr int kEngineTimeoutMs = 20000;  // llvmpipe on a loaded machine; never reached when all is well

// The engine loaded from the run directory and a main window shown at the screen's corner; null
// (with a failed QVERIFY in the caller) when either fails.
struct Application {
    std::unique_ptr<EngineBinding> engine;
    std::unique_ptr<MainWindow> window;
    Application();
    ~Application();
};
bool start(Application& application);

// Runs action and answers the message box it shows; the box's text, empty when none was shown.
QString messageShownBy(const std::function<void()>& action);

// The number of undo steps the project holds (undoes them all and redoes them back).
int undoDepth(const EngineBinding& engine, tess_project project);

// Real X input through XTest.
bool pointerTo(const QPoint& global);
bool buttonDown();
bool buttonUp();
// A key (an X key name such as "Escape") pressed and released where the X focus is.
bool keyPress(const QString& key);

// Whether the engine's drag tooltip (an override-redirect window of size) is on the screen.
bool tooltipShown(int size);
// What the drag tooltip of size shows (null when it is not shown).
QImage tooltipPicture(int size);

// Gives widget the keyboard once a scene that took the X focus (as a drag into it does) has
// handed it back: the X focus is the main window's and Qt's focus stays on widget.
bool focusAfterScene(QWidget* widget);

using TestEnvironment::sendNotification;

}  // namespace PageTestSupport
