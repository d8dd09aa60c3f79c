#pragma once
#include "app/pages/PageTestSupport.h"

#include <QObject>

// The doors page's panels and door system with the real engine: a door selected with a real click,
// its division from the presets and from typed heights, the infill of its panels, the system and the
// profile colour, each one undo step, and the door maker's sheet reading the panels back.
class DoorPanelsPageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void divisionAndInfillOfTheSelectedDoor();
    void systemAndProfileColour();
    void screenshotOfMirrorAndGlassDoors();

private:
    PageTestSupport::Application app_;
};
