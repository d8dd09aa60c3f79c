// Actions of the carcass page (size, side sections, materials of body and back wall).
#include "MainPageActions.h"

#include "MainWindow.h"

MainPageActions::MainPageActions(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

void MainPageActions::engineToComponents() {}
