// Actions of the interior page (element gallery and the selected element's properties).
#include "ObjectsPageActions.h"

#include "MainWindow.h"

ObjectsPageActions::ObjectsPageActions(MainWindow& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

void ObjectsPageActions::engineToComponents() {}
