// The actions of the interior page (element gallery and the selected element's properties).
#pragma once

#include <QObject>

class MainWindow;

class ObjectsPageActions final : public QObject {
    Q_OBJECT
public:
    explicit ObjectsPageActions(MainWindow& mainWindow);

    // Reads the engine's state into the page's controls. The page has no controls of its own yet:
    // its property panel is empty until the interior controls are added.
    void engineToComponents();

private:
    [[maybe_unused]] MainWindow& mainWindow_;
};
