// The actions of the carcass page (size, side sections, materials of body and back wall).
#pragma once

#include <QObject>

class MainWindow;

class MainPageActions final : public QObject {
    Q_OBJECT
public:
    explicit MainPageActions(MainWindow& mainWindow);

    // Reads the engine's state into the page's controls. The page has no controls of its own yet:
    // its property panel is empty until the carcass controls are added.
    void engineToComponents();

private:
    [[maybe_unused]] MainWindow& mainWindow_;
};
