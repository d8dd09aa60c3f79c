// The scroll model and the thumb geometry of the scroll bars: the enabled rule, clamping, what
// each action does, and that the thumb's pixels and positions map onto each other.
#include <gtest/gtest.h>

#include "win/scrollbar.h"

namespace tess::test {
namespace {

TEST(ScrollModel, EnabledOnlyWhenTheRangeExceedsAPage) {
    struct Case {
        double min, max, page;
        bool enabled;
    };
    const Case cases[] = {
        {-100, 100, 10, true},   // 10 + (-100) + 1 < 100
        {0, 10, 10, false},      // one page covers it
        {0, 11, 10, false},      // 11 < 11 fails
        {0, 12, 10, true},
        {-100, 100, 50, true},
        {-5, 5, 200, false},
    };
    for (const Case& c : cases) EXPECT_EQ(scroll_enabled(c.min, c.max, c.page), c.enabled) << c.min << ".." << c.max;
}

TEST(ScrollModel, PositionsAreClampedToTheLastPage) {
    ScrollModel model;
    model.set_ranges(-100, 100, 10, -100, 100, 50);
    struct Case {
        double x, y, clamped_x, clamped_y;
    };
    const Case cases[] = {{95, 0, 91, 0}, {-150, 60, -100, 51}, {12.5, -3.25, 12.5, -3.25}, {91, 51, 91, 51}};
    for (const Case& c : cases) {
        model.set_pos(c.x, c.y);
        EXPECT_EQ(model.axis(true).pos, c.clamped_x);
        EXPECT_EQ(model.axis(false).pos, c.clamped_y);
    }
    // A range of one page leaves room for one step and disables the bar; a smaller one pins the
    // position to its minimum.
    model.set_ranges(0, 10, 10, 0, 5, 10);
    model.set_pos(7, 3);
    EXPECT_EQ(model.axis(true).pos, 1);
    EXPECT_FALSE(model.axis(true).enabled);
    EXPECT_EQ(model.axis(false).pos, 0);
}

TEST(ScrollModel, ActionsMoveByLineFifthOfAPageOrTrackedPosition) {
    ScrollAxis axis;
    axis.min = -100, axis.max = 100, axis.page = 10, axis.pos = 4;
    struct Case {
        ScrollCode code;
        int track;
        double target;
    };
    const Case cases[] = {
        {ScrollCode::line_back, 0, 3},      {ScrollCode::line_forward, 0, 5},
        {ScrollCode::page_back, 0, 2},      {ScrollCode::page_forward, 0, 6},
        {ScrollCode::thumb_track, -40, -40}, {ScrollCode::thumb_position, -40, 4},  // the end of a drag does not move
        {ScrollCode::end_scroll, 0, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(scroll_target(axis, {c.code, c.track}), c.target) << int(c.code);
}

TEST(ScrollBarGeometry, ThumbPixelsAndPositionsMapOntoEachOther) {
    // A bar 400 pixels long and 15 thick: arrows of 15 pixels at both ends, a track of 370.
    for (int pos : {-100, -37, 0, 50, 91}) {
        const ThumbLayout layout = thumb_layout(400, 15, -100, 100, 10, pos, true);
        ASSERT_TRUE(layout.has_thumb);
        EXPECT_EQ(layout.track_start, 15);
        EXPECT_EQ(layout.track_length, 370);
        EXPECT_EQ(layout.thumb_length, 370 * 10 / 201);
        EXPECT_GE(layout.thumb_start, layout.track_start);
        EXPECT_LE(layout.thumb_start + layout.thumb_length, layout.track_start + layout.track_length);
        EXPECT_EQ(position_at(layout, layout.thumb_start, -100, 100, 10), pos);
    }
    const ThumbLayout first = thumb_layout(400, 15, -100, 100, 10, -100, true);
    const ThumbLayout last = thumb_layout(400, 15, -100, 100, 10, 91, true);
    EXPECT_EQ(first.thumb_start, 15);
    EXPECT_EQ(last.thumb_start + last.thumb_length, 385);
    // Dragging beyond the track stops at the ends of the range.
    EXPECT_EQ(position_at(first, -500, -100, 100, 10), -100);
    EXPECT_EQ(position_at(first, 5000, -100, 100, 10), 91);
    // A disabled bar or one without room has no thumb.
    EXPECT_FALSE(thumb_layout(400, 15, 0, 10, 10, 0, false).has_thumb);
    EXPECT_FALSE(thumb_layout(20, 15, -100, 100, 10, 0, true).has_thumb);
}

}  // namespace
}  // namespace tess::test
