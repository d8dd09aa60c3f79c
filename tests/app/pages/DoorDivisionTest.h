#pragma once
#include <QObject>

// Dividing a door into panels: the presets' heights add up to the door in whole millimetres, and typed
// heights are read in the page's unit, with "*" for the rest, or refused with the reason.
class DoorDivisionTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presetsAddUpToTheDoor();
    void typedHeights_data();
    void typedHeights();
};
