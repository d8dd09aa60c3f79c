// The carcass of a real wardrobe: wall boxes, resizing with the rescaled interior, re-spaced doors
// and resolved collisions, the door layout, side sections, materials and the drawing order.
#include <cmath>

#include "model/door.h"
#include "model/drawer.h"
#include "model/side_shelf.h"
#include "model/static_element.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

using Carcass = WardrobeTest;

// The fixture's 3000 x 2000 carcass is centred on the origin with 16 mm walls, so the top and
// bottom walls span the full width while the side walls run only between them (984 down to -984).
TEST_F(Carcass, WallsBackPanelAndSectionBoards) {
    ASSERT_EQ(w_->entities.size(), 4u);
    EXPECT_EQ(w_->entities[0].get(), w_->top_wall);
    EXPECT_EQ(w_->entities[1].get(), w_->left_wall);
    EXPECT_EQ(w_->entities[2].get(), w_->right_wall);
    EXPECT_EQ(w_->entities[3].get(), w_->bottom_wall);
    EXPECT_EQ(w_->top_wall->name, "wardrobe-top");
    EXPECT_EQ(w_->bottom_wall->name, "wardrobe-bottom");
    EXPECT_EQ(w_->top_wall->bounds, (Box{-1500, 1000, 1500, 984}));
    EXPECT_EQ(w_->bottom_wall->bounds, (Box{-1500, -984, 1500, -1000}));
    EXPECT_EQ(w_->left_wall->bounds, (Box{-1500, 984, -1484, -984}));
    EXPECT_EQ(w_->right_wall->bounds, (Box{1484, 984, 1500, -984}));
    // The back panel is 2 short of the carcass in width and height, and its transform puts it at x
    // -1499 and at the back depth of -600.
    EXPECT_EQ(w_->back_panel.width, 2998);
    EXPECT_EQ(w_->back_panel.height, 1998);
    EXPECT_EQ(w_->back_panel.depth, 3);
    EXPECT_EQ(w_->back_panel.transform[12], -1499);
    EXPECT_EQ(w_->back_panel.transform[14], -600);
    for (const auto& e : w_->entities) EXPECT_FALSE(e->flags & FLAG_USER) << e->name;

    // Sections of 400 and 300 are added with no shelves, so only the carcass extents change here.
    w_->create_section(SIDE_LEFT, 0, 400, 16);
    w_->create_section(SIDE_RIGHT, 0, 300, 16);
    // get_bounds reaches over the sections (-1500 - 400 = -1900, 1500 + 300 = 1800), while the top
    // wall's own bounds stay at the carcass width.
    EXPECT_EQ(w_->top_wall->get_bounds(), (Box{-1900, 1000, 1800, 984}));
    EXPECT_EQ(w_->bottom_wall->get_bounds(), (Box{-1900, -984, 1800, -1000}));
    EXPECT_EQ(w_->top_wall->bounds, (Box{-1500, 1000, 1500, 984}));
    EXPECT_TRUE(w_->top_wall->node.left_present);
    // The top wall's size in z grows by both section widths.
    EXPECT_EQ(w_->top_wall->size().z, 600 + 400 + 300);
    EXPECT_EQ(w_->left_section_box.width, 400);
    // The section box height 1968 is the carcass height less both 16 mm walls, and its z offset
    // sits one wall thickness in front of the back.
    EXPECT_EQ(w_->left_section_box.height, 1968);
    EXPECT_EQ(w_->left_section_box.transform[12], -1900);
    EXPECT_EQ(w_->left_section_box.transform[14], 16 - 600);
    EXPECT_EQ(w_->right_section_box.transform[12], 1500);

    // Plane box 2 is a 1-unit strip at the left section's outer edge, 3 the same at the right
    // one's, and 0 spans both, all between the top and bottom walls.
    EXPECT_EQ(w_->section_plane_box(2), (Box{-1900, 984, -1899, -984}));
    EXPECT_EQ(w_->section_plane_box(3), (Box{1799, 984, 1800, -984}));
    EXPECT_EQ(w_->section_plane_box(0), (Box{-1900, 984, 1800, -984}));
}

// The resize of the acceptance example: from 3000 x 2000 to 1500 x 1000 (rx = ry = 0.5).
TEST_F(Carcass, ResizeRescalesUnlockedEdgesBySignAndKeepsTruncatedSizes) {
    // Each case drops one element, overwrites its bounds with `before`, resizes the carcass to
    // half and checks where its edges land.
    struct Case {
        const char* what;
        int kind;
        Box before;    // set on the element after dropping it
        // Worked shelf case: top 316 * 0.5 = 158 and the 16 mm thickness gives bottom 142; below
        // the centre the bottom is scaled instead (-300 -> -150, top -134).
        double left, right, top, bottom;  // after the resize
    };
    // Hangers are free in x (their top follows the shelf they hang from); shelves are free in y,
    // partitions in x.
    const Case cases[] = {
        {"right of the centre", TESS_KIND_HANGER, {100, 500, 500, 379.4}, -150, 250, 250, 0},
        {"left of the centre", TESS_KIND_HANGER, {-500, 500, -100, 379.4}, -250, 150, 250, 0},
        {"left edge on the centre counts as right", TESS_KIND_HANGER, {0, 500, 400, 379.4}, -200, 200, 250, 0},
        {"width truncated", TESS_KIND_HANGER, {100, 500, 400.7, 379.4}, 200.35 - 300, 200.35, 250, 0},
        {"shelf above the centre", TESS_KIND_SHELF, {-1484, 316, 1484, 300}, -734, 734, 158, 142},
        {"shelf below the centre", TESS_KIND_SHELF, {-1484, -284, 1484, -300}, -734, 734, -134, -150},
        {"shelf bottom on the centre counts as above", TESS_KIND_SHELF, {-1484, 16, 1484, 0}, -734, 734, 8, -8},
        {"partition right of the centre", TESS_KIND_PARTITION, {100, 500, 116, -984}, 42, 58, 242, -484},
    };
    // Each case gets a fresh wardrobe so that one case's resize cannot shift the next case's
    // elements.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WARDROBE w(project_);
        w.create_walls();
        w.set_size(3000, 2000, 600);
        // Hangers take their top from this shelf; for the partition case the top 242 matches this
        // shelf's rescaled bottom (258 - 16) and its bottom -484 the new bottom wall's top.
        ENTITY* shelf = drop_into(w, TESS_KIND_SHELF, 0, 500);  // 500..516, for the hangers
        ASSERT_NE(shelf, nullptr);
        // The shelf case reuses the already dropped shelf, so only one shelf stands in the
        // wardrobe.
        ENTITY* e = c.kind == TESS_KIND_SHELF ? shelf : drop_into(w, c.kind, 50, 100);
        ASSERT_NE(e, nullptr);
        e->bounds = c.before;
        w.resize(1500, 1000, 16);
        ASSERT_TRUE(w.contains(e)) << "removed as colliding";
        // Only x is compared for hangers: e.g. right edge 500 * 0.5 = 250 and the kept width 400
        // give left -150; a width of 300.7 is kept as 300.
        if (c.kind == TESS_KIND_HANGER) {
            EXPECT_DOUBLE_EQ(e->bounds.left, c.left);
            EXPECT_DOUBLE_EQ(e->bounds.right, c.right);
            EXPECT_EQ(e->bounds.top, shelf->bounds.bottom);  // still hangs from the shelf
        } else {
            EXPECT_EQ(e->bounds, (Box{c.left, c.top, c.right, c.bottom}));
        }
    }
}

// Three doors are laid out on two rails before the resize.
TEST_F(Carcass, ResizeReSpacesDoorsOnlyWhenTheWidthOrThicknessChanges) {
    w_->layout_doors(2, 1);
    const std::vector<ENTITY*> doors = w_->elements_of_kind(TESS_KIND_DOOR);
    ASSERT_EQ(doors.size(), 3u);
    auto* stretched = static_cast<DOOR*>(doors[1]);
    // Scales other than 1 mark this door as stretched, so the resize must recompute them as 1 /
    // width and 1 / height.
    stretched->box.binding.scale_x = 0.001, stretched->box.binding.scale_y = 0.002;

    // Same width, thicker walls: the step is the full width over the door count (1000), the doors
    // overlap by 20 and the last one is pushed back inside the right wall.
    w_->resize(3000, 2000, 20);
    // The 20 mm walls put the interior at -1480..1480; door 0 is step 1000 plus the 20 overlap
    // wide, and door 2 would end at 1540 so it is clamped to 1480.
    EXPECT_EQ(doors[0]->bounds.left, -1480);
    EXPECT_EQ(doors[0]->bounds.right, -460);
    EXPECT_EQ(doors[1]->bounds.left, -480);
    EXPECT_EQ(doors[2]->bounds.right, 1480);
    EXPECT_EQ(doors[2]->bounds.left, 460);
    EXPECT_EQ(static_cast<DOOR*>(doors[0])->cx, 1020);
    // 2000 / 2 - 20 - 5 = 975; the door height is 975 + 975.
    EXPECT_EQ(doors[0]->bounds.top, 975);  // 5 below the thicker top wall
    EXPECT_DOUBLE_EQ(stretched->box.binding.scale_x, 1.0 / 1020);
    EXPECT_DOUBLE_EQ(stretched->box.binding.scale_y, 1.0 / (975 + 975));
    EXPECT_EQ(static_cast<DOOR*>(doors[0])->box.binding.scale_x, 1);  // not stretched: untouched

    // Same width and thickness: the doors stay where they are.
    doors[0]->bounds.left += 7, doors[0]->bounds.right += 7;
    // Only the height changes here, so the shifted door keeps its x and only its top follows: 900
    // - 20 - 5 = 875.
    w_->resize(3000, 1800, 20);
    EXPECT_EQ(doors[0]->bounds.left, -1473);
    EXPECT_EQ(doors[0]->bounds.top, 875);
}

// After halving the height the shelves at 10 and 30 become 13..-3 and 23..7 and overlap, while
// those at 0 and 32 become 8..-8 and 24..8 and only touch.
TEST_F(Carcass, ResizeRemovesCollidingElements) {
    struct Case {
        const char* what;
        double first_y, second_y;  // two shelves
        bool first_carries, second_carries;
        bool first_stays, second_stays;
    } cases[] = {
        {"neither carries: the later goes", 10, 30, false, false, true, false},
        {"the later carries: the earlier goes", 10, 30, false, true, false, true},
        {"the earlier carries: the later goes", 10, 30, true, false, true, false},
        {"both carry: the later goes with its partition", 10, 30, true, true, true, false},
        {"touching after the resize: both stay", 0, 32, false, false, true, true},
        {"the wall wins", 960, -500, false, false, false, true},
    };
    // Each case builds its own wardrobe so removals in one case leave the others untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WARDROBE w(project_);
        w.create_walls();
        w.set_size(3000, 2000, 600);
        ENTITY* first = drop_into(w, TESS_KIND_SHELF, 0, c.first_y);
        ENTITY* second = drop_into(w, TESS_KIND_SHELF, 0, c.second_y);
        ASSERT_TRUE(first && second);
        // The first carries a hanger below it, the second a partition on top of it.
        ENTITY* hanger = c.first_carries ? drop_into(w, TESS_KIND_HANGER, -1000, c.first_y - 1) : nullptr;
        ENTITY* partition = c.second_carries ? drop_into(w, TESS_KIND_PARTITION, 1000, c.second_y + 100) : nullptr;
        ASSERT_EQ(hanger != nullptr, c.first_carries);
        ASSERT_EQ(partition != nullptr, c.second_carries);
        // Notification code 6 is counted before the resize so that the check after it sees only
        // what the resize sent.
        const int changes = notifications(6);
        // In the wall case the first shelf at 960 becomes 488..472 and collides with the new top
        // wall at 484..500.
        w.resize(3000, 1000, 16);
        EXPECT_EQ(w.contains(first), c.first_stays);
        EXPECT_EQ(w.contains(second), c.second_stays);
        // Every case where the first shelf carries keeps it, so its hanger survives exactly then.
        EXPECT_EQ(w.contains(hanger), c.first_carries);  // the first always stays when it carries
        EXPECT_EQ(w.contains(partition), c.second_carries && c.second_stays);
        EXPECT_FALSE(w.any_intersection());
        EXPECT_GT(notifications(6), changes);
    }
}

TEST_F(Carcass, ResizeStopsAtOverlappingWalls) {
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 0), nullptr);
    const int changes = notifications(6);
    // With height 20 the top wall spans -6..10 and the bottom wall -10..6, so they overlap each
    // other.
    w_->resize(3000, 20, 16);  // top and bottom walls now overlap
    // The overlap is reported once in the log and no change notification is sent.
    EXPECT_EQ(count_occurrences(log_text(), "Невозможно устранить пересечения из-за некорректных размеров шкафа\n"), 1);
    EXPECT_EQ(notifications(6), changes);
    EXPECT_EQ(w_->entities.size(), 5u);  // the walls come first in the list: nothing was removed
}

// The interior is 2968 wide; three doors each take a third of it plus 20 so that neighbours
// overlap.
TEST_F(Carcass, DoorLayout) {
    w_->layout_doors(2, 1);
    std::vector<ENTITY*> doors = w_->elements_of_kind(TESS_KIND_DOOR);
    ASSERT_EQ(doors.size(), 3u);
    const double step = 2968.0 / 3, width = step + 20;
    for (int i = 0; i < 3; ++i) {
        auto* door = static_cast<DOOR*>(doors[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(door->name, "Door" + std::to_string(i));
        // Doors alternate between rails 0 and 1.
        EXPECT_EQ(door->line_no, i % 2);
        EXPECT_EQ(door->thickness, 40);
        EXPECT_EQ(door->cx, width);
        const Colour& colour = kDefaultDoorColour;
        EXPECT_EQ(door->box.color, (Rgba{colour[0], colour[1], colour[2], 1.0f}));
        EXPECT_NE(colour, w_->body_colour);  // the doors stand apart from the body
        EXPECT_EQ(door->anchors, (SideRecord{nullptr, w_->top_wall, nullptr, w_->bottom_wall}));
    }
    EXPECT_DOUBLE_EQ(doors[0]->bounds.left, -1484);
    EXPECT_DOUBLE_EQ(doors[1]->bounds.left, -1484 + step);
    // The last door would reach past the interior, so its right edge is set to the right wall and
    // its left follows from the width.
    EXPECT_DOUBLE_EQ(doors[2]->bounds.right, 1484);  // clamped to the right wall
    EXPECT_DOUBLE_EQ(doors[2]->bounds.left, 1484 - width);

    const int selections = notifications(0);
    // Relaying with one door keeps the first door element rather than creating a new one, and
    // sends a code 0 notification.
    w_->layout_doors(1, 0);
    ASSERT_EQ(w_->elements_of_kind(TESS_KIND_DOOR), std::vector<ENTITY*>{doors[0]});
    EXPECT_EQ(doors[0]->bounds.left, -1484);
    // The single door is 2968 + 20 wide from the left wall.
    EXPECT_EQ(doors[0]->bounds.right, -1484 + 2968 + 20);
    EXPECT_GT(notifications(0), selections);

    w_->remove_doors();
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_DOOR), 0);
}

TEST_F(Carcass, SideSectionShelvesAreSpacedAndFollowTheSection) {
    // Three shelves of 16 mm in a 400 wide left section.
    w_->create_section(SIDE_LEFT, 3, 400, 16);
    std::vector<ENTITY*> shelves = w_->elements_of_kind(TESS_KIND_SIDE_SHELF_LEFT);
    ASSERT_EQ(shelves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shelves[i]->name, "sshelf-left-" + std::to_string(i));
        // The spacing 496 fits (1968 + 16) / 4; shelf 0 thus has bottom -488 and top -472, and
        // spans the section outside the left wall.
        EXPECT_EQ(shelves[i]->bounds, (Box{-1900, -984 + 496.0 * (i + 1) + 16, -1500, -984 + 496.0 * (i + 1)}));
        EXPECT_EQ(shelves[i]->anchors, (SideRecord{nullptr, nullptr, w_->left_wall, nullptr}));
    }
    EXPECT_EQ(w_->left_wall->children[SIDE_LEFT], shelves);
    // The existing section keeps its width and shelves; the second create is ignored.
    w_->create_section(SIDE_LEFT, 5, 300, 16);  // a section exists: nothing happens
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_SIDE_SHELF_LEFT), 3);
    EXPECT_EQ(w_->left_section_width, 400);

    // A wider section with the same shelves: each keeps its height and takes the new width.
    w_->update_section(SIDE_LEFT, 500, 16);
    EXPECT_EQ(shelves[0]->bounds, (Box{-2000, -472, -1500, -488}));
    EXPECT_EQ(w_->top_wall->get_bounds().left, -2000);

    // Thicker shelves are placed again at their height.
    w_->update_section(SIDE_LEFT, 500, 30);
    // The list is fetched again because the shelves are placed again at their height.
    shelves = w_->elements_of_kind(TESS_KIND_SIDE_SHELF_LEFT);
    ASSERT_EQ(shelves.size(), 3u);
    // Shelf 0 keeps its bottom at -488 and grows upwards to -458.
    EXPECT_EQ(shelves[0]->bounds, (Box{-2000, -458, -1500, -488}));
    EXPECT_EQ(static_cast<SIDE_SHELF*>(shelves[0])->thickness, 30);

    // Shelves that no longer fit between their neighbours are destroyed.
    w_->update_section(SIDE_LEFT, 500, 600);
    EXPECT_LT(w_->count_of_kind(TESS_KIND_SIDE_SHELF_LEFT), 3);
    EXPECT_FALSE(w_->any_intersection());

    // Removing the section also resets the top wall's reach and the section width.
    w_->remove_section(SIDE_LEFT);
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_SIDE_SHELF_LEFT), 0);
    EXPECT_EQ(w_->left_section_width, 0);
    EXPECT_EQ(w_->top_wall->get_bounds().left, -1500);
    EXPECT_FALSE(w_->top_wall->node.left_present);
    w_->remove_section(SIDE_LEFT);  // no section: nothing to do
    // An update with no section present does not create one.
    w_->update_section(SIDE_LEFT, 100, 16);
    EXPECT_EQ(w_->left_section_width, 0);

    // The right section mirrors the left one, its shelves accepted only by the right wall.
    w_->create_section(SIDE_RIGHT, 1, 300, 16);
    shelves = w_->elements_of_kind(TESS_KIND_SIDE_SHELF_RIGHT);
    ASSERT_EQ(shelves.size(), 1u);
    // One shelf sits halfway: -984 + (1968 + 16) / 2 = 8, spanning the 300 wide section right of
    // the right wall.
    EXPECT_EQ(shelves[0]->bounds, (Box{1500, 24, 1800, 8}));
    EXPECT_EQ(shelves[0]->anchors[SIDE_LEFT], w_->right_wall);
    // The right wall takes the shelf as a child on either side, but the shelf itself attaches only
    // with the wall on its right side.
    EXPECT_FALSE(w_->left_wall->accepts_child(shelves[0], SIDE_LEFT));
    EXPECT_TRUE(w_->right_wall->accepts_child(shelves[0], SIDE_RIGHT));
    EXPECT_TRUE(w_->right_wall->accepts_child(shelves[0], SIDE_LEFT));
    EXPECT_TRUE(shelves[0]->can_attach_to(w_->right_wall, SIDE_RIGHT));
    EXPECT_FALSE(shelves[0]->can_attach_to(w_->right_wall, SIDE_LEFT));
    EXPECT_FALSE(shelves[0]->can_attach_to(w_->top_wall, SIDE_BOTTOM));
}

TEST_F(Carcass, MaterialsReachTheirParts) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 0);
    ENTITY* rod = drop(TESS_KIND_ROD_HORIZONTAL, 0, -200);
    ENTITY* drawer = drop(TESS_KIND_DRAWER, 0, -984);
    ASSERT_TRUE(shelf && rod && drawer);
    w_->create_section(SIDE_LEFT, 1, 400, 16);
    w_->layout_doors(2, 0);
    ENTITY* door = w_->elements_of_kind(TESS_KIND_DOOR)[0];

    // The body colour reaches walls, shelves, the section box, side shelves and the drawer box,
    // but not rods or doors.
    w_->set_body_colour({0.1f, 0.2f, 0.3f});
    const Rgba body{0.1f, 0.2f, 0.3f, 1.0f};
    EXPECT_EQ(shelf->geometry()->color, body);
    EXPECT_EQ(w_->left_wall->geometry()->color, body);
    EXPECT_EQ(w_->left_section_box.color, body);
    EXPECT_EQ(w_->elements_of_kind(TESS_KIND_SIDE_SHELF_LEFT)[0]->geometry()->color, body);
    EXPECT_EQ(static_cast<DRAWER*>(drawer)->box.color, body);
    EXPECT_NE(rod->geometry()->color, body);
    EXPECT_NE(door->geometry()->color, body);

    RASTER raster;
    TEXTURE_BINDING binding;
    binding.texture = &raster;
    // One scale is used for both texture axes.
    w_->set_body_texture(&binding, 0.002);
    EXPECT_EQ(w_->body_texture.scale_x, 0.002);
    EXPECT_EQ(w_->body_texture.scale_y, 0.002);
    EXPECT_EQ(static_cast<HSHELF*>(shelf)->box.binding.texture, &raster);
    EXPECT_EQ(static_cast<HSHELF*>(shelf)->box.binding.scale_x, 0.002);
    EXPECT_EQ(w_->right_section_box.binding.texture, &raster);
    // Setting a body colour drops any body texture from the wardrobe and its parts.
    w_->set_body_colour({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(w_->body_texture.texture, nullptr);
    EXPECT_EQ(static_cast<HSHELF*>(shelf)->box.binding.texture, nullptr);

    // The back colour and texture reach the back panel and the drawer's bottom, but not the drawer
    // box.
    w_->set_back_colour({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(w_->back_panel.color, (Rgba{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(static_cast<DRAWER*>(drawer)->node.bottom.color, (Rgba{0.5f, 0.5f, 0.5f, 1.0f}));
    w_->set_back_texture(&binding, 0.01);
    EXPECT_EQ(w_->back_panel.binding.texture, &raster);
    EXPECT_EQ(static_cast<DRAWER*>(drawer)->node.bottom.binding.texture, &raster);
    EXPECT_EQ(static_cast<DRAWER*>(drawer)->box.binding.texture, nullptr);

    // Door materials go to the selected door only; scale 0 stretches the texture over it.
    w_->set_door_colour({1, 0, 0});
    EXPECT_NE(door->geometry()->color, (Rgba{1, 0, 0, 1}));
    w_->select(door, false);
    w_->set_door_colour({1, 0, 0});
    EXPECT_EQ(door->geometry()->color, (Rgba{1, 0, 0, 1}));
    // Scale 0 maps the texture once over the selected door's width and height.
    w_->set_door_texture(&binding, 0);
    const Box& b = door->bounds;
    EXPECT_DOUBLE_EQ(static_cast<DOOR*>(door)->box.binding.scale_x, 1 / (b.right - b.left));
    EXPECT_DOUBLE_EQ(static_cast<DOOR*>(door)->box.binding.scale_y, 1 / (b.top - b.bottom));
    w_->set_door_texture(&binding, 0.004);
    EXPECT_EQ(static_cast<DOOR*>(door)->box.binding.scale_y, 0.004);
}

TEST_F(Carcass, DrawOrderFollowsDepthAndTheViewingSide) {
    ENTITY* left = drop(TESS_KIND_PARTITION, -500, 0);
    ENTITY* right = drop(TESS_KIND_PARTITION, 500, 0);
    ENTITY* rod = drop(TESS_KIND_ROD_VERTICAL, 0, 0);
    w_->layout_doors(1, 1);
    ASSERT_TRUE(left && right && rod);
    // Judging by the test's own comments, the sign of the second argument is the side the eye is
    // on; here it is the left.
    w_->update_draw_order(1, -1);
    const auto& order = w_->draw_list;
    ASSERT_EQ(order.size(), w_->entities.size());
    // Elements are ordered by ascending front z, so the deepest fronts come first.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(order[i - 1]->front_z(), order[i]->front_z());
    EXPECT_EQ(order[0], rod);  // the deepest front first
    auto position = [&](const ENTITY* e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    // Equal fronts are broken by the viewing side, and for equal edges the higher element comes
    // first.
    EXPECT_LT(position(right), position(left));  // eye on the left: the right one is farther
    EXPECT_LT(position(w_->top_wall), position(w_->bottom_wall));  // same edges: the higher first
    // Rebuilding the order clears the changed flag.
    EXPECT_FALSE(w_->changed);

    w_->update_draw_order(1, 1);
    EXPECT_LT(position(left), position(right));
    // Unchanged side and layout: the order is kept as it is.
    std::swap(w_->draw_list[0], w_->draw_list[1]);
    w_->update_draw_order(1, 1);
    EXPECT_NE(w_->draw_list[0], rod);
    // After notify_changed the order is rebuilt and the swap undone.
    w_->notify_changed();
    w_->update_draw_order(1, 1);
    EXPECT_EQ(w_->draw_list[0], rod);
}

TEST_F(Carcass, CountsAndNotifications) {
    const int changes = notifications(6);
    // Each successful drop sends one code 6 notification; the partition at y 200 fits between the
    // shelves.
    drop(TESS_KIND_SHELF, 0, 0);
    drop(TESS_KIND_SHELF, 0, 500);
    drop(TESS_KIND_PARTITION, 0, 200);
    EXPECT_EQ(notifications(6), changes + 3);
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_SHELF), 2);
    // The count of vertical walls is the two side walls.
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_WALL_VERTICAL), 2);
    EXPECT_EQ(w_->count_of_kind(TESS_KIND_DOOR), 0);
    const std::vector<ENTITY*> shelves = w_->elements_of_kind(TESS_KIND_SHELF);
    ASSERT_EQ(shelves.size(), 2u);
    // elements_of_kind keeps the list order, and a dropped shelf has its bottom at the drop
    // point's y.
    EXPECT_EQ(shelves[0]->bounds.bottom, 0);
    EXPECT_EQ(shelves[1]->bounds.bottom, 500);
}

}  // namespace
}  // namespace tess::test
