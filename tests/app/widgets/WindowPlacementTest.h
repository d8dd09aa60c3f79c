#pragma once
#include <QObject>

// The main window's and the dialogs' remembered state, place and size, on the real X server's
// screen.
class WindowPlacementTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void windowPlacement_data();
    void windowPlacement();
    void maximisedCloseKeepsTheNormalPlace();
    void firstStartUsesMostOfTheScreen();
    void dialogComesBackWhereItWasClosed_data();
    void dialogComesBackWhereItWasClosed();
    void storedDialogPlaceIsBroughtOntoTheScreen_data();
    void storedDialogPlaceIsBroughtOntoTheScreen();
};
