// The planes a drag point is found in: the front plane across the carcass and its side sections,
// and the outer faces of the side sections, each tried only for rays that can meet it.
#include "engine/model/wardrobe_fixture.h"
#include "win/scene_interaction.h"

namespace tess::test {
namespace {

// Reuses the wardrobe fixture as it is; `w_` is the wardrobe the rays are cast at.
class DragPlanesTest : public WardrobeTest {};

TEST_F(DragPlanesTest, RaysFindThePlaneTheyCanMeet) {
    // The two side sections make plane boxes 2 (left) and 3 (right) exist beside box 1, the front
    // plane across the carcass.
    w_->create_section(SIDE_LEFT, 2, 300, 16);
    w_->create_section(SIDE_RIGHT, 2, 300, 16);
    const Box front = w_->section_plane_box(1);
    const Box left = w_->section_plane_box(2), right = w_->section_plane_box(3);
    // Depth runs along negative z, so `mid_z` puts the sideways rays halfway into the carcass; the
    // "behind the back" case starts beyond `-depth` and must miss.
    const double mid_y = (front.top + front.bottom) / 2, mid_z = -w_->depth / 2;
    auto ray = [](std::array<double, 3> origin, std::array<double, 3> direction) {
        PICK_RAY r;
        r.origin = origin;
        r.direction = direction;
        return r;
    };
    // A case with a selector that excludes the plane the ray would meet expects no hit, like a ray
    // that meets no plane at all.
    struct Case {
        const char* what;
        PICK_RAY ray;
        HitPlane selector;
        std::optional<PlaneHit> expected;
    } cases[] = {
        {"straight in", ray({100, mid_y, 3000}, {0, 0, -1}), PLANE_ANY, PlaneHit{PLANE_FRONT, 100, mid_y}},
        {"straight in over the left section", ray({left.left + 5, mid_y, 3000}, {0, 0, -1}), PLANE_ANY,
         PlaneHit{PLANE_FRONT, left.left + 5, mid_y}},
        {"beside the right section", ray({front.right + 50, mid_y, 3000}, {0, 0, -1}), PLANE_ANY, std::nullopt},
        {"above the carcass", ray({0, front.top + 50, 3000}, {0, 0, -1}), PLANE_ANY, std::nullopt},
        {"out of the screen", ray({100, mid_y, -3000}, {0, 0, 1}), PLANE_ANY, std::nullopt},
        {"front plane not asked for", ray({100, mid_y, 3000}, {0, 0, -1}), PLANE_LEFT_FACE, std::nullopt},
        {"from the left onto the left face", ray({left.left - 1000, mid_y, mid_z}, {1, 0, 0}), PLANE_ANY,
         PlaneHit{PLANE_LEFT_FACE, left.left, mid_y}},
        {"from the right onto the right face", ray({right.right + 1000, mid_y, mid_z}, {-1, 0, 0}), PLANE_ANY,
         PlaneHit{PLANE_RIGHT_FACE, right.right, mid_y}},
        {"right face not asked for", ray({right.right + 1000, mid_y, mid_z}, {-1, 0, 0}), PLANE_FRONT, std::nullopt},
        {"behind the back", ray({right.right + 1000, mid_y, -w_->depth - 50}, {-1, 0, 0}), PLANE_ANY, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PlaneHit> hit = hit_drag_planes(*w_, c.ray, c.selector);
        // Checking presence first means `expected` is only dereferenced when a hit is expected.
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->plane, c.expected->plane);
        EXPECT_NEAR(hit->x, c.expected->x, 1e-6);
        EXPECT_NEAR(hit->y, c.expected->y, 1e-6);
    }
    // These counts equal the cases that return each plane: two front hits and one hit on each
    // face. Misses and planes not asked for leave no such line.
    EXPECT_EQ(count_occurrences(log_text(), "hittest front plane ("), 2);
    EXPECT_EQ(count_occurrences(log_text(), "hittest left plane ("), 1);
    EXPECT_EQ(count_occurrences(log_text(), "hittest right plane ("), 1);
}

}  // namespace
}  // namespace tess::test
