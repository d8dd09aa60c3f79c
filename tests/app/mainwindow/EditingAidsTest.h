#pragma once
#include "app/pages/PageTestSupport.h"

#include <QObject>

// What helps everyday editing, with the real engine and real X input: the context menu of an
// element in a scene, the warnings strip, the example designs and a new design's colours.
class EditingAidsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newDesignHasDistinctColours();
    void examplesOpenAsNewUnsavedProjects();
    void warningsStripListsA300MmWardrobeWithThreeDoors();
    void settingsDialogSetsTheDoorLimits();
    void contextMenuCopiesDeletesAndShowsProperties();

private:
    PageTestSupport::Application app_;
};
