// ENTITY: layout propagation, moves, attachment, neighbour queries, depth and plane overlap.
#include <gtest/gtest.h>

#include "model/entity.h"
#include "engine/support/test_entity.h"

namespace tess::test {
namespace {

// The first update rebuilds even a zero-size panel at the origin. A second update with nothing
// changed leaves the count at 1. Setting the right edge to 10 counts as a size change but not as a
// move, because left and top stay where they were.
TEST(Entity, FirstUpdateAlwaysRebuildsThenOnlyOnChange) {
    Panel fresh;  // zero size at the origin
    fresh.update(false);
    EXPECT_EQ(fresh.rebuilds, 1);
    fresh.update(true);
    EXPECT_EQ(fresh.rebuilds, 1);
    fresh.bounds.right = 10;
    fresh.update(false);
    EXPECT_EQ(fresh.rebuilds, 2);
    EXPECT_TRUE(fresh.last_size_changed);
    EXPECT_FALSE(fresh.last_position_changed);
}

TEST(Entity, UnchangedUpdateDoesNotVisitChildren) {
    Panel wall({-100, 100, -84, -100});
    Panel shelf({-84, 10, 0, -6});
    // The wall is the shelf's left anchor, so the wall lists the shelf on its right side.
    shelf.attach({&wall, nullptr, nullptr, nullptr});
    wall.update(true);
    // The counters are read after the first update, so only the effect of the second, unchanged
    // update is measured.
    const int follows = shelf.follows;
    const int rebuilds = shelf.rebuilds;
    wall.update(true);  // nothing changed: children are not visited even with propagate
    EXPECT_EQ(shelf.follows, follows);
    EXPECT_EQ(shelf.rebuilds, rebuilds);
}

TEST(Entity, MoveByTakesDirectChildrenOnlyAndRestoreSwaps) {
    Panel wall({-100, 100, -84, -100});
    Panel shelf({-84, 10, 0, -6});
    // The rod's top anchor is the shelf, so the shelf lists the rod on its bottom side.
    Panel rod({-50, -6, -40, -30});  // hangs below the shelf
    shelf.attach({&wall, nullptr, nullptr, nullptr});
    rod.attach({nullptr, &shelf, nullptr, nullptr});

    // Worked through: the wall's left edge goes from -100 to -80 and its right from -84 to -64,
    // while top and bottom stay. The shelf's left edge, tied to the wall's right, becomes -64.
    wall.move_by(20, 0);
    EXPECT_EQ(wall.bounds, (Box{-80, 100, -64, -100}));
    EXPECT_EQ(wall.saved_bounds, (Box{-100, 100, -84, -100}));
    EXPECT_EQ(shelf.bounds.left, -64);  // followed its anchor
    EXPECT_EQ(shelf.saved_bounds.left, -84);
    EXPECT_EQ(rod.bounds.left, -50);  // grandchildren are left alone

    // Restoring exchanges the current and saved bounds of the wall and of its direct child.
    wall.restore_saved_bounds();
    EXPECT_EQ(wall.bounds.left, -100);
    EXPECT_EQ(shelf.bounds.left, -84);
    wall.restore_saved_bounds();  // an exchange: twice returns to the moved state
    EXPECT_EQ(wall.bounds.left, -80);
    EXPECT_EQ(shelf.bounds.left, -64);
}

TEST(Entity, RelayoutSubtreeReachesGrandchildren) {
    Panel wall({-100, 100, -84, -100});
    Panel shelf({-84, 10, 0, -6});
    Panel rod({-50, -6, -40, -30});
    shelf.attach({&wall, nullptr, nullptr, nullptr});
    rod.attach({nullptr, &shelf, nullptr, nullptr});
    // The bounds are edited by hand without any update, so the rod's top (-6) no longer meets the
    // shelf's new bottom (284).
    wall.bounds.top = 200, wall.bounds.bottom = 0;
    shelf.bounds.top = 300, shelf.bounds.bottom = 284;  // the shelf was lifted while the rod stayed
    // The relayout walks the whole tree. The rod, two levels below the wall, is re-hung under the
    // shelf, and every level is rebuilt.
    wall.relayout_subtree();
    EXPECT_EQ(rod.bounds.top, 284);  // re-hung under the shelf
    EXPECT_GE(rod.rebuilds, 1);
    EXPECT_GE(wall.rebuilds, 1);
}

TEST(Entity, AttachListsOnTheOppositeSideAndDetachRemovesFirstOccurrence) {
    Panel a, b, child;
    // The anchor slots run left, top, right, bottom. Each anchor lists the child on the side
    // facing it, and the child is told of each attach in slot order.
    child.attach({&a, &b, nullptr, nullptr});
    EXPECT_EQ(a.children[SIDE_RIGHT], std::vector<ENTITY*>{&child});
    EXPECT_EQ(b.children[SIDE_BOTTOM], std::vector<ENTITY*>{&child});
    ASSERT_EQ(child.attached_calls.size(), 2u);
    EXPECT_EQ(child.attached_calls[0], std::make_pair(static_cast<ENTITY*>(&a), static_cast<int>(SIDE_RIGHT)));
    EXPECT_EQ(child.attached_calls[1], std::make_pair(static_cast<ENTITY*>(&b), static_cast<int>(SIDE_BOTTOM)));
    EXPECT_EQ(a.children_count(), 1);

    // Listed twice by one anchor: a detach removes only the first occurrence found.
    Panel twice;
    // These are set by hand rather than through attach, so that one anchor lists the same child
    // under two sides.
    twice.anchors[SIDE_LEFT] = &a;
    a.children[SIDE_TOP].push_back(&twice);
    a.children[SIDE_RIGHT].push_back(&twice);
    // Detach searches the anchor's lists and removes only the first match, here the one under the
    // top side. The copy under the right side stays, but the anchor slot is still cleared.
    twice.detach();
    EXPECT_TRUE(a.children[SIDE_TOP].empty());
    EXPECT_EQ(a.children[SIDE_RIGHT], (std::vector<ENTITY*>{&child, &twice}));
    EXPECT_EQ(twice.anchors[SIDE_LEFT], nullptr);

    // Detaching the properly attached child clears all four of its anchor slots and removes it
    // from b's bottom list.
    child.detach();
    EXPECT_EQ(b.children_count(), 0);
    EXPECT_EQ(child.anchors, (SideRecord{}));
}

TEST(Entity, LayoutValidity) {
    struct Case {
        const char* what;
        Box child, grandchild;
        int grandchild_side;  // side of the child on which the grandchild is listed
        bool valid;
    } cases[] = {
        {"touching below", {0, 10, 100, 0}, {40, 0, 60, -50}, SIDE_BOTTOM, true},
        {"inverted child", {100, 10, 0, 0}, {40, 0, 60, -50}, SIDE_BOTTOM, false},
        {"below, sharing one x only", {0, 10, 100, 0}, {100, 0, 120, -50}, SIDE_BOTTOM, true},
        {"below, apart in x", {0, 10, 100, 0}, {101, 0, 120, -50}, SIDE_BOTTOM, false},
        {"right, overlapping in y", {0, 10, 100, 0}, {100, 5, 120, -50}, SIDE_RIGHT, true},
        {"right, touching top", {0, 10, 100, 0}, {100, 30, 120, 10}, SIDE_RIGHT, true},
        {"right, above", {0, 10, 100, 0}, {100, 30, 120, 10.5}, SIDE_RIGHT, false},
    };
    // Each case builds a fresh three-level tree. Validity depends on every level: an inverted
    // child fails, a grandchild below must share at least one x with its parent (x = 100 counts,
    // 101 does not), and one on the right must overlap or touch it in y.
    for (const Case& c : cases) {
        Panel parent({-10, 20, 0, -20}), child(c.child), grandchild(c.grandchild);
        parent.children[SIDE_RIGHT].push_back(&child);
        child.children[c.grandchild_side].push_back(&grandchild);
        EXPECT_EQ(parent.is_layout_valid(), c.valid) << c.what;
    }
}

TEST(Entity, NeighbourQueries) {
    Panel wall({-500, 500, -484, -500});
    Panel near({-300, 10, -200, 0}, 0, 400);        // depth 0..400
    Panel far({-400, 10, -350, 0}, 0, 400);
    Panel shallow({-250, 10, -220, 0}, -450, 50);  // depth 450..500 only
    Panel tie({-300, 60, -200, 50}, 0, 400);
    for (Panel* p : {&far, &near, &shallow, &tie}) wall.children[SIDE_RIGHT].push_back(p);

    // Largest right edge strictly left of x; the shallow one is nearer but out of the depth range
    // and does not displace the best; a tie keeps the earlier entry.
    EXPECT_EQ(ENTITY::nearest_left_of(0, 0, -400, SIDE_RIGHT, &wall, nullptr), &near);
    EXPECT_EQ(ENTITY::nearest_left_of(0, -460, -480, SIDE_RIGHT, &wall, nullptr), &shallow);
    // Near and tie have right edges equal to x, so they are excluded. Shallow's -220 is out of
    // depth, which leaves far at -350.
    EXPECT_EQ(ENTITY::nearest_left_of(-200, 0, -400, SIDE_RIGHT, &wall, nullptr), &far);  // right == x excluded
    // With near passed as the entity to skip, tie is found, since it shares near's right edge of
    // -200.
    EXPECT_EQ(ENTITY::nearest_left_of(0, 0, -400, SIDE_RIGHT, &wall, &near), &tie);
    // No entity has a right edge below -400; far's is -350.
    EXPECT_EQ(ENTITY::nearest_left_of(-400, 0, -400, SIDE_RIGHT, &wall, nullptr), nullptr);
    EXPECT_EQ(ENTITY::nearest_right_of(-450, 0, -400, SIDE_RIGHT, &wall, nullptr), &far);
    // Far's left edge equals x, so it is excluded. Near and tie both start at -300, and near,
    // listed earlier, wins.
    EXPECT_EQ(ENTITY::nearest_right_of(-400, 0, -400, SIDE_RIGHT, &wall, nullptr), &near);
    // Near's bottom equals 0, so it is excluded, and tie's bottom at 50 is the nearest above.
    EXPECT_EQ(ENTITY::nearest_above(0, 0, -400, SIDE_RIGHT, &wall, nullptr), &tie);
    // Far and near both have their top at 10. Far is listed first in the wall's right list, so it
    // is kept.
    EXPECT_EQ(ENTITY::nearest_below(50, 0, -400, SIDE_RIGHT, &wall, nullptr), &far);
    // The wall's left list is empty. Side 7 is outside the four sides, and a null parent gives
    // nothing to search.
    EXPECT_EQ(ENTITY::nearest_below(50, 0, -400, SIDE_LEFT, &wall, nullptr), nullptr);
    EXPECT_EQ(ENTITY::nearest_below(50, 0, -400, 7, &wall, nullptr), nullptr);
    EXPECT_EQ(ENTITY::nearest_below(50, 0, -400, SIDE_RIGHT, nullptr, nullptr), nullptr);
}

TEST(Entity, DepthAndPlaneOverlap) {
    Panel front({0, 0, 0, 0}, 0, 100);        // depth 0..100
    Panel behind({0, 0, 0, 0}, -100, 500);    // depth 100..600, touches
    Panel inside({0, 0, 0, 0}, -50, 10);      // depth 50..60
    // Front ends at depth 100 exactly where behind starts, so touching ranges do not overlap in
    // either order.
    EXPECT_FALSE(ENTITY::z_overlaps(front, behind));
    EXPECT_FALSE(ENTITY::z_overlaps(behind, front));
    EXPECT_TRUE(ENTITY::z_overlaps(front, inside));
    EXPECT_TRUE(ENTITY::z_range_overlaps(-99, -150, behind));
    EXPECT_FALSE(ENTITY::z_range_overlaps(0, -100, behind));   // f >= hi
    EXPECT_FALSE(ENTITY::z_range_overlaps(-600, -700, behind));  // f + d <= lo
    EXPECT_TRUE(ENTITY::z_range_overlaps(-700, -599, behind));

    const Box a{0, 10, 10, 0};
    // Sharing an edge or a corner line is not an overlap; boxes_overlap needs an area in common,
    // including full containment.
    EXPECT_FALSE(boxes_overlap(a, {10, 10, 20, 0}));  // shared edge
    EXPECT_FALSE(boxes_overlap(a, {0, 20, 10, 10}));
    EXPECT_TRUE(boxes_overlap(a, {9.5, 10, 20, 0}));
    EXPECT_TRUE(boxes_overlap(a, {2, 8, 8, 2}));  // contained
}

TEST(Entity, DropPoint) {
    Panel p;
    Vec3 point{1, 2, 3};
    // Without a drop point the call returns false and also zeroes the output point.
    EXPECT_FALSE(p.get_drop_point(&point));
    EXPECT_EQ(point, (Vec3{0, 0, 0}));
    p.drop_point = {5, 6, 0};
    p.has_drop_point = true;
    // A null output pointer is accepted and only the flag is reported.
    EXPECT_TRUE(p.get_drop_point(nullptr));
    EXPECT_TRUE(p.get_drop_point(&point));
    EXPECT_EQ(point, (Vec3{5, 6, 0}));
}

}  // namespace
}  // namespace tess::test
