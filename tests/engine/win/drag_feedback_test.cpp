// What a user sees and can undo while dragging: the outline of the selection on screen, the red
// box and the reason where a dragged element cannot go, drawers landing in the compartment under
// the pointer, and Escape (or the host's cancel) giving up a drag without a trace. Input is
// synthesised with XTest; pictures are read from the scene's window.
#include "engine/win/scene_input_fixture.h"

#include "engine/model/wardrobe_fixture.h"
#include "geometry/model.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace tess::test {
namespace {

class DragFeedbackTest : public SceneInputTest {
protected:
    void SetUp() override {
        SceneInputTest::SetUp();
        // Drawers carry a knob from the shipped model library.
        if (!workspace()->models->find(std::string_view("ручка1"))) workspace()->models->load_folder(run_dir() + "assets/");
        ASSERT_NE(workspace()->models->find(std::string_view("ручка1")), nullptr) << "model library not found";
    }

    // The scene's window as shown, counting the pixels for which `test` holds (optionally only
    // within `radius` pixels of a point).
    int count_on_screen(const std::function<bool(unsigned r, unsigned g, unsigned b)>& test,
                        std::optional<std::array<int, 2>> around = std::nullopt, int radius = 60) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, view_->x_window(), &a)) return -1;
        XImage* image = XGetImage(display_, view_->x_window(), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) return -1;
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (around && (std::abs(x - (*around)[0]) > radius || std::abs(y - (*around)[1]) > radius)) continue;
                const unsigned long p = XGetPixel(image, x, y);
                n += test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) ? 1 : 0;
            }
        XDestroyImage(image);
        return n;
    }
    static bool cyan(unsigned r, unsigned g, unsigned b) { return r < 60 && g > 190 && b > 210; }
    static bool red(unsigned r, unsigned g, unsigned b) { return r > 200 && g < 50 && b < 50; }

    int refusal(int* outcome = nullptr) { return scene_get_drag_refusal(scene_, outcome); }
    int outcome() {
        int o = -1;
        refusal(&o);
        return o;
    }
    // A point of the front plane at fractions of the carcass's inside.
    std::array<double, 2> at(double fx, double fy) {
        const Box in = inside();
        return {in.left + fx * (in.right - in.left), in.bottom + fy * (in.top - in.bottom)};
    }
    std::array<int, 2> screen(std::array<double, 2> p) { return window_point(p[0], p[1]); }
    void release() {
        const int finished = count_occurrences(log_text(), "finish capture mode\n");
        button(1, false);
        ASSERT_TRUE(logged("finish capture mode\n", finished + 1));
    }
};

TEST_F(DragFeedbackTest, EscapeOrTheHostsCancelGivesUpADragWithoutATrace) {
    enum class Cancel { EscapeKey, HostCall };
    for (const Cancel cancel : {Cancel::EscapeKey, Cancel::HostCall}) {
        SCOPED_TRACE(cancel == Cancel::EscapeKey ? "Escape" : "scene_cancel_drag");
        auto cancel_now = [&] {
            const int cancelled = count_occurrences(log_text(), "drag cancelled\n");
            if (cancel == Cancel::EscapeKey) key(XK_Escape);
            else EXPECT_EQ(scene_cancel_drag(scene_), 1);
            ASSERT_TRUE(logged("drag cancelled\n", cancelled + 1));
        };

        // A new shelf, already shown in the wardrobe, is not added.
        const int shelves = count_of(TESS_KIND_SHELF);
        host_.clear();
        ASSERT_NO_FATAL_FAILURE(start_new_element_drag(TESS_KIND_SHELF));
        drag_to(screen(free_point()));
        ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_SHELF) == shelves + 1; }));
        ASSERT_TRUE(can_undo()) << "the drag recorded an undo state";
        ASSERT_NO_FATAL_FAILURE(cancel_now());
        EXPECT_EQ(count_of(TESS_KIND_SHELF), shelves);
        EXPECT_FALSE(can_undo()) << "no undo step is left";
        EXPECT_TRUE(host_.received(TESS_EVENT_NEW_ELEMENT_DROPPED)) << "the host hides its picture";
        EXPECT_EQ(outcome(), TESS_DRAG_CANCELLED);
        // The button is still down: moving on drags nothing, the release adds nothing.
        drag_to(screen(at(0.5, 0.8)));
        button(1, false);
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(count_of(TESS_KIND_SHELF), shelves);
        EXPECT_FALSE(can_undo());

        // A shelf being moved goes back where it was.
        ASSERT_NO_FATAL_FAILURE(select_shelf());
        const double start = bounds_of(shelf()).bottom;
        const std::optional<std::array<int, 2>> grip = shelf_point();
        ASSERT_TRUE(grip.has_value());
        move_to((*grip)[0], (*grip)[1]);
        button(1, true);
        move_to((*grip)[0], (*grip)[1] - 30);
        std::this_thread::sleep_for(150ms);
        move_to((*grip)[0], (*grip)[1] - 31);
        ASSERT_TRUE(wait_for([&] { return shelf() && bounds_of(shelf()).bottom > start + 5; }));
        ASSERT_NO_FATAL_FAILURE(cancel_now());
        EXPECT_DOUBLE_EQ(bounds_of(shelf()).bottom, start);
        EXPECT_FALSE(can_undo());
        button(1, false);
        std::this_thread::sleep_for(200ms);
        EXPECT_DOUBLE_EQ(bounds_of(shelf()).bottom, start);
        EXPECT_FALSE(can_undo());
    }
    EXPECT_EQ(scene_cancel_drag(scene_), 0) << "nothing to cancel";
}

TEST_F(DragFeedbackTest, ARefusedDropShowsARedBoxAndItsReasonAndAddsNothing) {
    // Two shelves 150 mm apart on the right: no room for a 200 mm drawer between them.
    const auto [gx, gy] = at(0.8, 0.2);
    ENTITY* low = add_element(TESS_KIND_SHELF, gx, gy);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(add_element(TESS_KIND_SHELF, gx, bounds_of(low).top + 150), nullptr);
    const double gap_middle = bounds_of(low).top + 75;
    const double wall_x = locked([](SCENEVIEW& v) {
        const Box b = v.project()->wardrobe().left_wall->bounds;
        return (b.left + b.right) / 2;
    });
    scene_output_enable(scene_, 1);

    struct Case {
        const char* what;
        int kind;
        std::array<double, 2> point;  // front plane; none (NAN) for a point off the wardrobe
        int refusal;
        bool red_box;
    };
    const Case cases[] = {
        {"a drawer into too small a gap", TESS_KIND_DRAWER, {gx, gap_middle}, TESS_REFUSAL_NO_ROOM, true},
        {"a shelf onto the left wall", TESS_KIND_SHELF, {wall_x, at(0.5, 0.8)[1]}, TESS_REFUSAL_OUTSIDE_CARCASS, true},
        {"a shelf off the wardrobe", TESS_KIND_SHELF, {NAN, NAN}, TESS_REFUSAL_OUTSIDE_WARDROBE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = static_cast<int>(locked([](SCENEVIEW& v) { return v.project()->wardrobe().entities.size(); }));
        const bool undo_before = can_undo();
        host_.clear();
        ASSERT_NO_FATAL_FAILURE(start_new_element_drag(c.kind));
        // First where it fits, then where it does not: it must not stay behind where it fitted.
        drag_to(screen(free_point()));
        ASSERT_TRUE(wait_for([&] { return count_of(c.kind) > 0 && refusal() == TESS_REFUSAL_NONE; }));
        const std::array<int, 2> p = std::isnan(c.point[0]) ? std::array<int, 2>{2, 2} : screen(c.point);
        drag_to(p);
        ASSERT_TRUE(wait_for([&] { return refusal() == c.refusal; })) << "refusal " << refusal();
        EXPECT_EQ(outcome(), TESS_DRAG_GOING_ON);
        EXPECT_TRUE(host_.received(TESS_EVENT_DRAG_FEEDBACK));
        EXPECT_EQ(locked([](SCENEVIEW& v) { return v.project()->wardrobe().entities.size(); }),
                  static_cast<size_t>(before)) << "nothing stays placed while refused";
        EXPECT_EQ(locked([](SCENEVIEW& v) { return v.drag_ghost().has_value(); }), c.red_box);
        if (c.red_box) {
            EXPECT_TRUE(wait_for([&] { return count_on_screen(red, p) > 30; })) << "red box at the pointer";
        }
        ASSERT_NO_FATAL_FAILURE(release());
        EXPECT_EQ(outcome(), TESS_DRAG_NOT_ADDED);
        EXPECT_EQ(refusal(), c.refusal) << "the reason stays for the host to show";
        EXPECT_EQ(locked([](SCENEVIEW& v) { return v.project()->wardrobe().entities.size(); }),
                  static_cast<size_t>(before));
        EXPECT_EQ(can_undo(), undo_before) << "no undo step for nothing";
        EXPECT_TRUE(wait_for([&] { return count_on_screen(red, p) == 0; })) << "the red box goes with the drag";
    }

    // The old rule, kept available: the element stays where it last fitted.
    scene_set_keep_last_fit(scene_, 1);
    const int drawers = count_of(TESS_KIND_DRAWER);
    ASSERT_NO_FATAL_FAILURE(start_new_element_drag(TESS_KIND_DRAWER));
    drag_to(screen(free_point()));
    ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_DRAWER) == drawers + 1; }));
    drag_to(screen({gx, gap_middle}));
    ASSERT_TRUE(wait_for([&] { return refusal() == TESS_REFUSAL_NO_ROOM; }));
    EXPECT_EQ(count_of(TESS_KIND_DRAWER), drawers + 1);
    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(outcome(), TESS_DRAG_LAST_FIT);
    EXPECT_EQ(count_of(TESS_KIND_DRAWER), drawers + 1);
}

TEST_F(DragFeedbackTest, ADrawerLandsInTheCompartmentUnderThePointerOnWhatIsBelow) {
    // The shelf across the middle; a partition below it splits the lower half in two.
    const Box in = inside();
    ENTITY* partition = add_element(TESS_KIND_PARTITION, (in.left + in.right) / 2, at(0.5, 0.25)[1]);
    ASSERT_NE(partition, nullptr);
    const Box split = bounds_of(partition), middle = bounds_of(shelf_);
    ASSERT_LE(split.top, middle.bottom);

    struct Case {
        const char* what;
        std::array<double, 2> point;
        double left, right, floor;
    };
    const Case cases[] = {
        {"lower right, high up", {at(0.75, 0)[0], in.bottom + 0.8 * (middle.bottom - in.bottom)}, split.right, in.right, in.bottom},
        {"lower left", {at(0.2, 0)[0], in.bottom + 0.5 * (middle.bottom - in.bottom)}, in.left, split.left, in.bottom},
        {"above the middle shelf", at(0.3, 0.8), in.left, in.right, middle.top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int drawers = count_of(TESS_KIND_DRAWER);
        ASSERT_NO_FATAL_FAILURE(start_new_element_drag(TESS_KIND_DRAWER));
        drag_to(screen(c.point));
        ASSERT_TRUE(wait_for([&] { return count_of(TESS_KIND_DRAWER) == drawers + 1; }));
        ASSERT_NO_FATAL_FAILURE(release());
        EXPECT_EQ(outcome(), TESS_DRAG_PLACED);
        const Box b = bounds_of(selected());
        EXPECT_DOUBLE_EQ(b.left, c.left);
        EXPECT_DOUBLE_EQ(b.right, c.right);
        EXPECT_DOUBLE_EQ(b.bottom, c.floor) << "stands on what is below, not in mid-air";
    }
}

TEST_F(DragFeedbackTest, TheSelectionIsOutlinedOnAnyMaterialAndViewButNotInSnapshots) {
    scene_output_enable(scene_, 1);
    ASSERT_TRUE(wait_for([&] { return count_on_screen([](unsigned, unsigned, unsigned) { return true; }) > 0; }));
    EXPECT_EQ(count_on_screen(cyan), 0) << "nothing outlined without a selection";
    locked([&](SCENEVIEW& v) { v.project()->wardrobe().select(shelf_, false); });

    struct Case {
        int mode;
        uint32_t body;  // 0x00RRGGBB; 0 keeps the default orange
    };
    for (const Case c : {Case{TESS_VIEW_SKETCH, 0}, Case{TESS_VIEW_MATERIALS, 0}, Case{TESS_VIEW_MATERIALS, 0x202020},
                         Case{TESS_VIEW_WIREFRAME, 0}, Case{TESS_VIEW_SKETCH_WIREFRAME, 0x202020}}) {
        SCOPED_TRACE(testing::Message() << "view mode " << c.mode << ", body " << std::hex << c.body);
        if (c.body) wardrobe_set_color(project_, c.body);
        scene_set_viewmode(scene_, c.mode);
        // The copy the colour change made is the current wardrobe: select its shelf.
        locked([&](SCENEVIEW& v) {
            WARDROBE& w = v.project()->wardrobe();
            w.select(w.find_same(shelf_), false);
        });
        EXPECT_TRUE(wait_for([&] { return count_on_screen(cyan) > 200; })) << count_on_screen(cyan);
        EXPECT_GT(count_on_screen([](unsigned r, unsigned g, unsigned b) { return r + g + b < 20; }), 200)
            << "with a dark edge";
    }

    const Picture shot = shoot();
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(shot.count(0, 0, shot.width, shot.height, [](const Rgb& p) { return cyan(p[0], p[1], p[2]); }), 0)
        << "pictures for customers carry no selection";

    // The pulsing tint alone, as before, stays available.
    scene_set_selection_style(scene_, TESS_SELECTION_TINT);
    EXPECT_EQ(scene_get_selection_style(scene_), TESS_SELECTION_TINT);
    EXPECT_TRUE(wait_for([&] { return count_on_screen(cyan) == 0; }));
    scene_set_selection_style(scene_, 7);
    EXPECT_EQ(scene_get_selection_style(scene_), TESS_SELECTION_TINT) << "unknown styles are ignored";
}

}  // namespace
}  // namespace tess::test
