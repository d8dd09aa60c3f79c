// Actions of the doors page (door layout and door materials).
#include "DoorsPageActions.h"

#include "MainWindow.h"

DoorsPageActions::DoorsPageActions(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

void DoorsPageActions::engineToComponents() {}
