/*
 * Declares the carcass page's Qt Test slots, which run against the real engine. Qt Test calls init
 * before each test function and cleanup after it. A slot ending in _data feeds rows to the test of
 * the same name. The tests share one PageTestSupport::Application between them.
 */
#pragma once
#include "app/pages/PageTestSupport.h"

#include <QObject>

// The carcass page with the real engine: sizes, side sections and the body's texture scale.
class CarcassPageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void sizesAreCheckedInTheUnit_data();
    void sizesAreCheckedInTheUnit();
    void sizesWithinTheRangesResizeTheWardrobe();
    void absentSideSectionShowsTheDefaults();
    void leavingTheSideCheckBoxShowsTheEngineState();
    void sideShelfCountIsSentClamped();
    void sideWidthIsSentClamped_data();
    void sideWidthIsSentClamped();
    void scaleTrackBarDragIsOneUndoStep();
    void focusedSizeEditKeepsWhatIsTyped();
    void chosenColoursPaintBodyAndBackWall();
    void undoInASceneShowsOnThePage();
    void untouchedSizesStayExactInInches();
    void wheelOnTheScaleIsItsOwnUndoStep();

private:
    // The window and engine that init starts and cleanup drops, shared by every slot in turn.
    PageTestSupport::Application app_;
};
