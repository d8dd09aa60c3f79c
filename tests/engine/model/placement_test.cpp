// Placement in a real wardrobe: neighbours of a drop point, the attachment test, attaching and
// removing, guarded moves, deletion with everything attached, moves to a point, selection, and
// the interactive drag steps.
#include "model/drag.h"
#include "model/static_element.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

using Placement = WardrobeTest;

TEST_F(Placement, NeighboursAroundAPoint) {
    ENTITY* partition = drop(TESS_KIND_PARTITION, 0, 0);  // x 0..16, full height
    ENTITY* low = drop(TESS_KIND_SHELF, 500, 300);    // 16..1484 at 300..316
    ENTITY* high = drop(TESS_KIND_SHELF, 500, 600);   // 600..616
    ENTITY* rod = drop(TESS_KIND_ROD_HORIZONTAL, 500, 100);     // 87.5..112.5, its front at mid-depth
    ASSERT_TRUE(partition && low && high && rod);
    w_->layout_doors(1, 1);
    const auto [zmin, zmax] = w_->drop_depth_range(*low);
    ASSERT_EQ(zmin, 100);
    ASSERT_EQ(zmax, 600);

    struct Case {
        const char* what;
        double x, y, zmin, zmax;
        ENTITY* inside;
        SideRecord expected;
    } cases[] = {
        {"on the partition's right edge", 16, 200, zmin, zmax, nullptr,
         {partition, low, w_->right_wall, w_->bottom_wall}},  // the rod and doors are not seen
        {"inside the partition", 8, 200, zmin, zmax, partition, {}},
        {"on the partition's left edge", 0, 200, zmin, zmax, nullptr,
         {w_->left_wall, w_->top_wall, partition, w_->bottom_wall}},
        {"between the shelves", 500, 400, zmin, zmax, nullptr, {partition, high, w_->right_wall, low}},
        {"on the lower shelf's top edge", 500, 316, zmin, zmax, nullptr, {partition, high, w_->right_wall, low}},
        {"a rail-0 door's range sees the shelves but not the rod", 500, 200, 50, 100, nullptr,
         {partition, low, w_->right_wall, w_->bottom_wall}},
        {"a range that reaches the rod's signed depth", 500, 100, -400, 600, rod, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SideRecord neighbours;
        ENTITY* inside = w_->find_neighbours(c.x, c.y, nullptr, c.zmin, c.zmax, neighbours);
        EXPECT_EQ(inside, c.inside);
        if (!c.inside) {
            EXPECT_EQ(neighbours, c.expected);
        }
    }
    // The moving element itself is never a neighbour.
    SideRecord neighbours;
    EXPECT_EQ(w_->find_neighbours(500, 400, nullptr, zmin, zmax, neighbours), nullptr);
    w_->find_neighbours(500, 400, high, zmin, zmax, neighbours);
    EXPECT_EQ(neighbours[SIDE_TOP], w_->top_wall);
}

TEST_F(Placement, AttachTestKeepsTheBoundsAndReportsThePlacement) {
    std::unique_ptr<ENTITY> shelf = w_->create_entity(TESS_KIND_SHELF, "", false);
    shelf->bounds = {1, 2, 3, 0};
    SideRecord anchors;
    ASSERT_TRUE(w_->attach_test(*shelf, anchors, 0, 500));
    EXPECT_EQ(shelf->bounds, (Box{1, 2, 3, 0}));
    EXPECT_EQ(shelf->saved_bounds, (Box{-1484, 516, 1484, 500}));
    EXPECT_EQ(anchors, (SideRecord{w_->left_wall, nullptr, w_->right_wall, nullptr}));
    EXPECT_EQ(shelf->owner, nullptr);
    EXPECT_EQ(count_occurrences(log_text(), "attach_test check anchors at (0.0 500.0) : 1\n"), 1);
    EXPECT_EQ(count_occurrences(log_text(), "left: wardrobe-left\n"), 1);
    EXPECT_EQ(count_occurrences(log_text(), "bottom: wardrobe-bottom\n\n"), 1);

    // Refused: inside an element, or intersecting one (a rod is no neighbour, but it collides).
    ENTITY* placed = drop(TESS_KIND_SHELF, 0, 500);
    ENTITY* rod = drop(TESS_KIND_ROD_HORIZONTAL, 0, 200);  // 187.5..212.5
    ASSERT_TRUE(placed && rod);
    EXPECT_FALSE(w_->attach_test(*shelf, anchors, 0, 508));
    EXPECT_EQ(shelf->bounds, (Box{1, 2, 3, 0}));
    EXPECT_FALSE(w_->attach_test(*shelf, anchors, 0, 195));
    EXPECT_EQ(count_occurrences(log_text(), "Обнаружено пересечение"), 1);
    EXPECT_EQ(shelf->bounds, (Box{1, 2, 3, 0}));

    // Without any anchor nothing is attached and the element stays with the caller.
    EXPECT_FALSE(w_->attach(shelf, SideRecord{}));
    ASSERT_NE(shelf, nullptr);
    EXPECT_FALSE(w_->contains(shelf.get()));
    EXPECT_EQ(w_->entities.size(), 6u);
}

TEST_F(Placement, GuardedMovesTakeDirectChildrenAlongOrUndoEverything) {
    ENTITY* partition = drop(TESS_KIND_PARTITION, 0, 0);
    ENTITY* upper = drop(TESS_KIND_SHELF, 500, 600);
    ENTITY* lower = drop(TESS_KIND_SHELF, 500, 300);
    ENTITY* left_shelf = drop(TESS_KIND_SHELF, -500, 300);
    ASSERT_TRUE(partition && upper && lower && left_shelf);
    ASSERT_EQ(partition->children[SIDE_RIGHT], (std::vector<ENTITY*>{upper, lower}));

    EXPECT_TRUE(w_->move_guarded(*partition, 100, 50));  // dy ignored: partitions move sideways only
    partition->update(true);
    EXPECT_EQ(partition->bounds, (Box{100, 984, 116, -984}));
    EXPECT_EQ(upper->bounds.left, 116);
    EXPECT_EQ(lower->bounds.left, 116);
    EXPECT_EQ(left_shelf->bounds.right, 100);
    EXPECT_FALSE(w_->any_intersection());

    // Past the right wall the shelves would turn inside out: nothing moves.
    const Box before = partition->bounds, upper_before = upper->bounds;
    EXPECT_FALSE(w_->test_move(*partition, 1400, 0));
    EXPECT_FALSE(w_->move_guarded(*partition, 1400, 0));
    EXPECT_EQ(partition->bounds, before);
    EXPECT_EQ(upper->bounds, upper_before);
    EXPECT_TRUE(w_->test_move(*partition, 1000, 0));
    EXPECT_EQ(partition->bounds, before);  // a test never keeps the move

    // A shelf ignores dx; moved into another shelf it is put back.
    EXPECT_TRUE(w_->move_guarded(*lower, -300, 10));
    EXPECT_EQ(lower->bounds, (Box{116, 326, 1484, 310}));
    EXPECT_FALSE(w_->move_guarded(*lower, 0, 280));
    EXPECT_EQ(lower->bounds, (Box{116, 326, 1484, 310}));
}

TEST_F(Placement, DeletingTakesEverythingAttachedAndClearsTheSelection) {
    ENTITY* partition = drop(TESS_KIND_PARTITION, 0, 0);
    ENTITY* upper = drop(TESS_KIND_SHELF, 500, 600);
    ENTITY* lower = drop(TESS_KIND_SHELF, 500, 300);
    ENTITY* hanger = drop(TESS_KIND_HANGER, 1000, 200);  // under the lower shelf
    ENTITY* other = drop(TESS_KIND_ROD_VERTICAL, -500, 0);  // hangs on the top and bottom walls
    ASSERT_TRUE(partition && upper && lower && hanger && other);
    ASSERT_EQ(hanger->anchors[SIDE_TOP], lower);
    w_->select(partition, false);
    w_->highlight(hanger);
    const int selections = notifications(0);

    w_->delete_with_subtree(partition);
    EXPECT_EQ(w_->entities.size(), 5u);  // the walls and the other shelf
    EXPECT_TRUE(w_->contains(other));
    EXPECT_EQ(w_->selected, nullptr);
    EXPECT_FALSE(w_->selection_visible);
    EXPECT_EQ(w_->highlighted, nullptr);
    EXPECT_EQ(notifications(0), selections + 1);
    EXPECT_TRUE(w_->right_wall->children[SIDE_LEFT].empty());
    EXPECT_TRUE(w_->top_wall->children[SIDE_BOTTOM] == std::vector<ENTITY*>{other});

    // Walls are never deleted; neither is an element of another wardrobe.
    w_->delete_with_subtree(w_->left_wall);
    EXPECT_EQ(w_->entities.size(), 5u);
}

TEST_F(Placement, RemoveHandsTheElementBack) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 0);
    ASSERT_NE(shelf, nullptr);
    w_->select(shelf, false);
    std::unique_ptr<ENTITY> owned = w_->remove(shelf);
    ASSERT_EQ(owned.get(), shelf);
    EXPECT_EQ(shelf->owner, nullptr);
    EXPECT_EQ(shelf->anchors, SideRecord{});
    EXPECT_TRUE(w_->left_wall->children[SIDE_RIGHT].empty());
    EXPECT_EQ(w_->selected, nullptr);
    EXPECT_EQ(w_->remove(shelf), nullptr);  // no longer in the wardrobe
}

TEST_F(Placement, MovesToAPoint) {
    ENTITY* partition = drop(TESS_KIND_PARTITION, 0, 0);
    ENTITY* shelf = drop(TESS_KIND_SHELF, 500, 300);
    ENTITY* hanger = drop(TESS_KIND_HANGER, 1000, 200);
    ASSERT_TRUE(partition && shelf && hanger);
    const int index = index_of(shelf);

    // Without children: placed again at the point, at the end of the list, and selected.
    ASSERT_TRUE(w_->test_move_to(*hanger, 500, 100));
    w_->move_to(*hanger, 500, 100);
    EXPECT_EQ(hanger->bounds.left, 470);  // the point is the hanger's middle
    EXPECT_EQ(index_of(hanger), static_cast<int>(w_->entities.size()) - 1);
    EXPECT_EQ(w_->selected, hanger);

    // With children: moved by the offset from its position, the children following.
    EXPECT_FALSE(w_->test_move_to(*shelf, 500, 1000));  // through the top wall
    ASSERT_TRUE(w_->test_move_to(*shelf, 0, 400));
    w_->move_to(*shelf, 0, 400);
    EXPECT_EQ(shelf->bounds.bottom, 400);
    EXPECT_EQ(hanger->bounds.top, 400);
    EXPECT_EQ(index_of(shelf), index);

    // From a copy of the wardrobe (as after an undo snapshot) the move finds its element.
    WARDROBE copy(project_);
    copy.copy_from(*w_);
    ENTITY* same = copy.find_same(hanger);
    ASSERT_NE(same, nullptr);
    EXPECT_NE(same, hanger);
    copy.move_to(*hanger, 600, 100);
    EXPECT_EQ(same->bounds.left, 570);
    EXPECT_EQ(hanger->bounds.left, 470);
    EXPECT_EQ(copy.selected, same);
}

TEST_F(Placement, SelectionAndHighlightFrames) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 0);
    ASSERT_NE(shelf, nullptr);
    const int selections = notifications(0);
    w_->select(shelf, false);
    EXPECT_TRUE(w_->selection_visible);
    const GSKELETON& frame = w_->selection_frame;
    EXPECT_EQ(frame.left, -1484);
    EXPECT_EQ(frame.top, 16);
    EXPECT_EQ(frame.front_z, -100);
    EXPECT_EQ(frame.back_z, -600);
    w_->select(shelf, false);  // unchanged, still notified
    EXPECT_EQ(notifications(0), selections + 2);
    w_->select(nullptr, false);
    EXPECT_FALSE(w_->selection_visible);

    w_->highlight(w_->left_wall);
    EXPECT_TRUE(w_->highlight_visible);
    EXPECT_EQ(w_->highlight_frame.front_z, 0);
    EXPECT_EQ(w_->highlight_frame.back_z, -600);
    w_->highlight(nullptr);
    EXPECT_FALSE(w_->highlight_visible);
    EXPECT_EQ(notifications(0), selections + 3);  // highlights notify nothing
}

TEST_F(Placement, DragStepsPlaceMoveAndTakeOut) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 500);
    ASSERT_NE(shelf, nullptr);
    double last_x = 0, last_y = 0;

    // A new element is dropped where it fits and remembers the point.
    DraggedElement hanger;
    hanger.held = w_->create_entity(TESS_KIND_HANGER, "", false);
    hanger.element = hanger.held.get();
    EXPECT_FALSE(drag_step(*w_, hanger, true, 0, 508, last_x, last_y));  // inside the shelf
    EXPECT_FALSE(hanger.inside_wardrobe());
    EXPECT_EQ(hanger.refusal, REFUSAL_NO_ROOM);
    ASSERT_TRUE(hanger.ghost.has_value());
    EXPECT_EQ(hanger.ghost->bottom, 508) << "the refused box stands at the point";
    EXPECT_TRUE(drag_step(*w_, hanger, true, 0, 400, last_x, last_y));
    ASSERT_TRUE(hanger.inside_wardrobe());
    EXPECT_EQ(hanger.refusal, REFUSAL_NONE);
    EXPECT_FALSE(hanger.ghost.has_value());
    EXPECT_EQ(hanger.element->drop_point, (Vec3{0, 400, 0}));
    EXPECT_EQ(w_->selected, hanger.element);

    // Dragged on: re-placed where it fits, left where it was where it does not.
    EXPECT_TRUE(drag_step(*w_, hanger, true, 300, 400, last_x, last_y));
    EXPECT_EQ(hanger.element->bounds.left, 270);
    EXPECT_FALSE(drag_step(*w_, hanger, true, 300, 508, last_x, last_y));  // inside the shelf
    EXPECT_EQ(hanger.element->bounds.left, 270);

    // Out of the wardrobe it is taken out; at a refused point it goes back to its drop point.
    EXPECT_FALSE(drag_step(*w_, hanger, false, 0, 0, last_x, last_y));
    EXPECT_FALSE(hanger.inside_wardrobe());
    EXPECT_EQ(hanger.refusal, REFUSAL_OUTSIDE_WARDROBE);
    EXPECT_EQ(hanger.element->owner, nullptr);
    EXPECT_TRUE(drag_step(*w_, hanger, true, 300, 508, last_x, last_y));
    EXPECT_TRUE(hanger.inside_wardrobe());
    EXPECT_EQ(hanger.element->bounds.left, 270);

    // An element with children moves by the pointer's offset.
    DraggedElement carrier;
    carrier.element = shelf;
    last_x = 0, last_y = 500;
    EXPECT_TRUE(drag_step(*w_, carrier, true, 0, 450, last_x, last_y));
    EXPECT_EQ(shelf->bounds.bottom, 450);
    EXPECT_EQ(hanger.element->bounds.top, 450);
    EXPECT_EQ(last_y, 450);
    EXPECT_FALSE(drag_step(*w_, carrier, false, 0, 300, last_x, last_y));
    EXPECT_EQ(shelf->bounds.bottom, 450);

    // A door moves sideways within the side walls only.
    w_->layout_doors(2, 0);
    DraggedElement door;
    door.element = w_->elements_of_kind(TESS_KIND_DOOR)[0];
    last_x = 0, last_y = 0;
    EXPECT_TRUE(drag_step(*w_, door, true, 100, 70, last_x, last_y));
    EXPECT_EQ(door.element->bounds.left, -1384);
    EXPECT_EQ(door.element->bounds.top, 979);
    EXPECT_FALSE(drag_step(*w_, door, true, -1, 0, last_x, last_y));  // 101 back: past the left wall
    EXPECT_EQ(door.element->bounds.left, -1384);
    EXPECT_EQ(door.refusal, REFUSAL_OUTSIDE_CARCASS);
    ASSERT_TRUE(door.ghost.has_value());
    EXPECT_EQ(door.ghost->left, -1485);
}

TEST_F(Placement, WithoutKeepingTheLastFitARefusedElementLeavesTheWardrobe) {
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 500), nullptr);
    double last_x = 0, last_y = 0;
    DraggedElement hanger;
    hanger.held = w_->create_entity(TESS_KIND_HANGER, "", false);
    hanger.element = hanger.held.get();
    ASSERT_TRUE(drag_step(*w_, hanger, true, 0, 400, last_x, last_y, false));
    ASSERT_TRUE(hanger.inside_wardrobe());
    // Refused inside the shelf: out of the wardrobe, not left behind at the point it passed.
    EXPECT_FALSE(drag_step(*w_, hanger, true, 300, 508, last_x, last_y, false));
    EXPECT_FALSE(hanger.inside_wardrobe());
    EXPECT_EQ(hanger.refusal, REFUSAL_NO_ROOM);
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_HANGER), 0);
    EXPECT_TRUE(drag_step(*w_, hanger, true, 300, 400, last_x, last_y, false));
    EXPECT_TRUE(hanger.inside_wardrobe());
}

TEST_F(Placement, RefusalsNameTheirReason) {
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 500), nullptr);
    const double wall_x = (w_->left_wall->bounds.left + w_->left_wall->bounds.right) / 2;
    std::unique_ptr<ENTITY> drawer = w_->create_entity(TESS_KIND_DRAWER, "", false);
    const struct {
        double x, y;
        DragRefusal expected;
    } cases[] = {
        {0, 300, REFUSAL_NONE},
        {0, 508, REFUSAL_NO_ROOM},                   // inside the shelf
        {wall_x, 300, REFUSAL_OUTSIDE_CARCASS},      // on the left wall
        {w_->right_wall->bounds.right + 50, 300, REFUSAL_OUTSIDE_CARCASS},  // beyond the walls
    };
    for (const auto& c : cases) EXPECT_EQ(refusal_at(*w_, *drawer, c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(Placement, ADrawerStandsOnWhatIsBelowThePoint) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 500);
    ASSERT_NE(shelf, nullptr);
    const double floor = w_->bottom_wall->bounds.top;
    ENTITY* low = drop(TESS_KIND_DRAWER, 0, 300);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->bounds.bottom, floor);
    EXPECT_EQ(low->bounds.top, floor + 200);
    ENTITY* high = drop(TESS_KIND_DRAWER, 0, 900);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->bounds.bottom, shelf->bounds.top) << "on the shelf, not in mid-air";
    ENTITY* stacked = drop(TESS_KIND_DRAWER, 0, floor + 250);
    ASSERT_NE(stacked, nullptr);
    EXPECT_EQ(stacked->bounds.bottom, low->bounds.top) << "on the drawer below";
}

}  // namespace
}  // namespace tess::test
