// The state of the main window's menus and buttons, kept in step with the engine.
#pragma once

#include <QObject>

class MainWindow;

class GuiActions final : public QObject {
    Q_OBJECT
public:
    explicit GuiActions(MainWindow& mainWindow);

    // Dimension unit of the scenes: 0 millimetres, 1 centimetres, 2 inches.
    int currentUnits() const { return currentUnits_; }
    bool isFirstRun() const { return isFirstRun_; }
    void setFirstRun(bool firstRun) { isFirstRun_ = firstRun; }
    bool updatingComponents() const { return updatingComponents_; }

    // Checks and enables the page, view-mode, unit, undo and redo commands from the engine.
    void updateComponents();

private:
    MainWindow& mainWindow_;
    bool updatingComponents_ = false;
    int currentUnits_ = 0;
    bool isFirstRun_ = false;
};
