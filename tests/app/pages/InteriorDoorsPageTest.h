#pragma once
#include "app/pages/PageTestSupport.h"

#include <QObject>

// The interior and doors pages with the real engine: the element gallery and its drag, typed
// positions, the door count and the door texture catalogue with its drag onto a door.
class InteriorDoorsPageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void galleryOffersSevenElements();
    void doubleClicksExplainTheDrag();
    void draggedElementLandsAndMovesOnceToTheTypedPosition();
    void doorCountFollowsTheComboAndUndoKeepsRedo();
    void doorSplit_data();
    void doorSplit();
    void doorCountsTheListLacksShowAValidEntry();
    void doorWidthsAndOverlapAreShown();
    void catalogueListsPicturesByName();
    void textureDraggedFromTheCatalogueEndsOnTheDoor();
    // Only with MORVANE_PAGE_SCREENSHOTS naming a folder: saves a picture of each page there.
    void screenshotsOfThePages();

private:
    PageTestSupport::Application app_;
};
