// The frame of a door with panels in the default door system (handles 40 wide, top 40, bottom 60,
// dividers 30), the panel under a height, and panels that follow the door's height.
#include <cmath>

#include "engine/model/wardrobe_fixture.h"
#include "model/door.h"

namespace tess::test {
namespace {

class DoorFrameTest : public WardrobeTest {
protected:
    // The first of two doors.
    DOOR& first_door() {
        w_->layout_doors(1, 1);
        return *static_cast<DOOR*>(w_->elements_of_kind(TESS_KIND_DOOR).at(0));
    }
    static DOOR_PANEL panel(double height, int infill, bool halves = false) {
        DOOR_PANEL p;
        p.height = height;
        p.infill = infill;
        p.halves = halves;
        return p;
    }
};

// Two panels, the lower one in two halves: every piece's place and size in the door's frame, and
// the visible heights adding up to the door.
TEST_F(DoorFrameTest, TheFrameHoldsEachInfillBetweenItsProfiles) {
    DOOR& door = first_door();
    const double W = door.cx, H = door.bounds.top - door.bounds.bottom, h0 = 700;
    w_->set_door_panels(door, {panel(h0, INFILL_MIRROR), panel(H - h0, INFILL_BOARD, true)});
    const double boundary = H - h0, inner = W - 80, half = (inner - 30) / 2;
    const double B = default_door_system().bottom_height;  // the bottom profile
    struct Expected {
        double x, y, w, h, z, d;
        int finish;
    };
    const Expected expected[] = {
        {0, 0, 40, H, 0, 40, FINISH_PROFILE},                                  // left handle
        {W - 40, 0, 40, H, 0, 40, FINISH_PROFILE},                             // right handle
        {40, H - 40, inner, 40, 0, 40, FINISH_PROFILE},                        // top
        {40, 0, inner, B, 0, 40, FINISH_PROFILE},                             // bottom
        {40, boundary - 15, inner, 30, 0, 40, FINISH_PROFILE},                 // divider
        {40, boundary + 15, inner, H - 40 - boundary - 15, -18, 4, FINISH_MIRROR},
        {40 + half, B, 30, boundary - 15 - B, 0, 40, FINISH_PROFILE},        // vertical divider
        {40, B, half, boundary - 15 - B, -15, 10, FINISH_BOARD},
        {40 + half + 30, B, half, boundary - 15 - B, -15, 10, FINISH_BOARD},
    };
    const auto& pieces = door.pieces();
    ASSERT_EQ(pieces.size(), std::size(expected));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const GDOOR_PIECE& p = *pieces[i];
        const Expected& e = expected[i];
        EXPECT_NEAR(p.transform[12], e.x, 1e-3) << i;
        EXPECT_NEAR(p.transform[13], e.y, 1e-3) << i;
        EXPECT_NEAR(p.transform[14], e.z, 1e-3) << i;
        EXPECT_NEAR(p.width, e.w, 1e-3) << i;
        EXPECT_NEAR(p.height, e.h, 1e-3) << i;
        EXPECT_NEAR(p.depth, e.d, 1e-3) << i;
        EXPECT_EQ(p.finish, e.finish) << i;
        EXPECT_EQ(p.parent, &door.box) << i;
    }
    // Top profile, upper infill, divider, lower infill and bottom profile cover the height.
    EXPECT_NEAR(40 + expected[5].h + 30 + expected[7].h + B, H, 1e-9);

    // The profiles take the wardrobe's profile colour.
    const Rgba silver = pieces[0]->color;
    w_->set_profile_colour(PROFILE_BLACK);
    EXPECT_LT(door.pieces()[0]->color[0], silver[0] - 0.5f);
}

TEST_F(DoorFrameTest, PanelsAreFoundByHeightAndFollowTheDoorsHeight) {
    DOOR& door = first_door();
    const double H = door.bounds.top - door.bounds.bottom;
    EXPECT_EQ(door.panel_at(H / 2), 0) << "a door of one material is one panel";
    w_->set_door_panels(door, {panel(H / 4, INFILL_GLASS), panel(H / 4, INFILL_MIRROR), panel(H / 2, INFILL_BOARD)});
    struct Case {
        double y;
        int panel;
    };
    for (const Case c : {Case{H, 0}, Case{H * 0.8, 0}, Case{H * 0.6, 1}, Case{H * 0.4, 2}, Case{0, 2}, Case{-1, -1},
                         Case{H + 1, -1}})
        EXPECT_EQ(door.panel_at(c.y), c.panel) << c.y;
    double bottom = 0, top = 0;
    ASSERT_TRUE(door.panel_span(1, bottom, top));
    EXPECT_DOUBLE_EQ(top, H * 0.75);
    EXPECT_DOUBLE_EQ(bottom, H * 0.5);
    EXPECT_FALSE(door.panel_span(3, bottom, top));

    // A taller carcass: the panels keep their proportions and add up to the new height.
    w_->resize(3000, 2400, 16);
    DOOR& taller = *static_cast<DOOR*>(w_->elements_of_kind(TESS_KIND_DOOR).at(0));
    const double H2 = taller.bounds.top - taller.bounds.bottom;
    ASSERT_NE(H2, H);
    ASSERT_EQ(taller.panels.size(), 3u);
    EXPECT_NEAR(taller.panels[0].height, H2 / 4, 1e-9);
    EXPECT_NEAR(taller.panels[0].height + taller.panels[1].height + taller.panels[2].height, H2, 1e-9);
    EXPECT_TRUE(check_panels(taller.panels, H2).empty());
}

}  // namespace
}  // namespace tess::test
