// The actions of the doors page (door layout and door materials).
#pragma once

#include <QObject>

class MainWindow;

class DoorsPageActions final : public QObject {
    Q_OBJECT
public:
    explicit DoorsPageActions(MainWindow& mainWindow);

    // Reads the engine's state into the page's controls. The page has no controls of its own yet:
    // its property panel is empty until the doors controls are added.
    void engineToComponents();

private:
    [[maybe_unused]] MainWindow& mainWindow_;
};
