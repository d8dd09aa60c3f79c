// Element kinds in a real 3000 x 2000 x 600 wardrobe (interior x -1484..1484, y -984..984, doors
// 100 deep): codes, flags and depths, placement between neighbours, model transforms, the factory
// and the kinds' own XML attributes.
#include <tinyxml2.h>

#include <cmath>
#include <optional>

#include "base/text.h"
#include "model/door.h"
#include "model/drawer.h"
#include "model/rod.h"
#include "model/shelf.h"
#include "model/side_shelf.h"
#include "model/static_element.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

using Kinds = WardrobeTest;

TEST_F(Kinds, CodesFlagsAndDepthsWithAndWithoutOwner) {
    struct Case {
        int kind;
        uint32_t flags;
        double depth, front;                  // in the wardrobe
        double loose_depth, loose_front;      // without owner
    } cases[] = {
        {TESS_KIND_WALL_HORIZONTAL, 0x00020011, 600, 0, 100, 0},      {TESS_KIND_WALL_VERTICAL, 0x00010021, 600, 0, 100, 0},
        {TESS_KIND_SHELF, 0x10020011, 500, -100, 100, 0},  {TESS_KIND_PARTITION, 0x10010021, 500, -100, 100, 0},
        {TESS_KIND_ROD_HORIZONTAL, 0x10020010, 25, -350, 25, 0},     {TESS_KIND_ROD_VERTICAL, 0x10010020, 25, -350, 25, 0},
        {TESS_KIND_DRAWER, 0x10020010, 500, -100, 100, 0}, {TESS_KIND_HANGER, 0x10001000, 500, -100, 100, 0},
        {TESS_KIND_SHOE_HOLDER, 0x10000300, 500, -100, 100, 0},  {TESS_KIND_SIDE_SHELF_LEFT, 0x10000010, 584, 0, 84, 0},
        {TESS_KIND_SIDE_SHELF_RIGHT, 0x10000010, 584, 0, 84, 0}, {TESS_KIND_DOOR, 0x10010020, 16, 0, 16, 0},
    };
    // Each kind is first measured without an owner and then with the wardrobe as owner. Depth and
    // front position depend on the owner: in a 600-deep wardrobe with a 100-deep door zone,
    // interior elements are 500 deep from -100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // No name is given, so the factory numbers the element.
        std::unique_ptr<ENTITY> e = w_->create_entity(c.kind, "", false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->flags, c.flags);
        EXPECT_EQ(e->depth(), c.loose_depth);
        EXPECT_EQ(e->front_z(), c.loose_front);
        e->owner = w_.get();
        EXPECT_EQ(e->depth(), c.depth);
        EXPECT_EQ(e->front_z(), c.front);
    }
    // Interior depths are rounded to single precision.
    w_->depth = 600.1;
    EXPECT_EQ(w_->entities[0]->depth(), static_cast<double>(600.1f));
    // The shelf's interior depth is 600.1 - 100 = 500.1, also rounded through float, so it differs
    // from the exact double.
    std::unique_ptr<ENTITY> shelf = w_->create_entity(TESS_KIND_SHELF, "", false);
    shelf->owner = w_.get();
    EXPECT_EQ(shelf->depth(), static_cast<double>(static_cast<float>(500.1)));
    EXPECT_NE(shelf->depth(), 500.1);
}

TEST_F(Kinds, DoorRailsAndThickness) {
    // One door on each of two rails. Each door is 40 thick, and the second rail's front lies 40
    // behind the first.
    w_->layout_doors(1, 1);
    const std::vector<ENTITY*> doors = w_->elements_of_kind(TESS_KIND_DOOR);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(static_cast<DOOR*>(doors[0])->thickness, 40);  // door depth 100 x 0.5 - 10
    EXPECT_EQ(doors[0]->front_z(), 0);
    EXPECT_EQ(doors[1]->front_z(), -40);
    EXPECT_EQ(doors[0]->depth(), 40);
    // The interior top is 984, so 984 - 5 = 979; the bottom mirrors it.
    EXPECT_EQ(doors[0]->bounds.top, 979);  // 5 below the top wall, 5 above the bottom wall
    EXPECT_EQ(doors[0]->bounds.bottom, -979);
}

struct Drop {
    const char* what;
    int kind;
    double x, y;
    // An empty value means the drop must be refused and the wardrobe left unchanged.
    std::optional<Box> expected;  // none: the drop is refused
};

// Drops each case into a fresh copy of a prepared wardrobe, so that cases do not disturb each other.
void run_drops(WARDROBE& prepared, const std::vector<Drop>& drops) {
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        // Each case starts from a fresh copy of the prepared wardrobe, so accepted drops do not
        // move the neighbours of later cases.
        WARDROBE w(prepared.project);
        w.copy_from(prepared);
        ENTITY* e = drop_into(w, d.kind, d.x, d.y);
        ASSERT_EQ(e != nullptr, d.expected.has_value());
        if (!e) {
            // A refused drop must not leave an entity behind.
            EXPECT_EQ(w.entities.size(), prepared.entities.size());
            continue;
        }
        const Box& b = e->bounds;
        EXPECT_DOUBLE_EQ(b.left, d.expected->left);
        EXPECT_DOUBLE_EQ(b.top, d.expected->top);
        EXPECT_DOUBLE_EQ(b.right, d.expected->right);
        EXPECT_DOUBLE_EQ(b.bottom, d.expected->bottom);
        // An accepted drop must never end inside another element.
        EXPECT_FALSE(w.any_intersection());
    }
}

TEST_F(Kinds, ShelvesRodsAndPartitionsPlaceBetweenNeighbours) {
    // A shelf's bottom sits at the drop y and it spans the interior width, so this one occupies
    // 100..116.
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 100), nullptr);  // a shelf 100..116
    // Worked through: a shelf dropped at 90 would reach 106, so its top is pulled down to the
    // shelf above at 100, giving 84..100. A rod is centred on the drop y and 25 high, so at 153
    // its bottom would be 140.5. That is 24.5 above the shelf, less than its height, so it drops
    // to rest at 116. At 153.5 the gap is exactly 25, so it stays at 141..166. A partition at x
    // 1481 would cross the right wall, so it ends at 1484.
    run_drops(*w_, {
        {"free shelf", TESS_KIND_SHELF, 0, 0, Box{-1484, 16, 1484, 0}},
        {"shelf on the one below", TESS_KIND_SHELF, 0, 116, Box{-1484, 132, 1484, 116}},
        {"shelf reaching into the one above ends under it", TESS_KIND_SHELF, 0, 90, Box{-1484, 100, 1484, 84}},
        {"just within a thickness below", TESS_KIND_SHELF, 0, 84.5, Box{-1484, 100, 1484, 84}},
        {"16.5 below stays", TESS_KIND_SHELF, 0, 83.5, Box{-1484, 99.5, 1484, 83.5}},
        {"under the top wall", TESS_KIND_SHELF, 0, 975, Box{-1484, 984, 1484, 968}},
        {"inside the shelf", TESS_KIND_SHELF, 0, 105, std::nullopt},
        {"partition against the right wall", TESS_KIND_PARTITION, 1481, 0, Box{1468, 100, 1484, -984}},
        {"partition inside the left wall", TESS_KIND_PARTITION, -1490, 500, std::nullopt},
        {"partition on the left wall's edge", TESS_KIND_PARTITION, -1484, 500, Box{-1484, 984, -1468, 116}},
        {"rod 10 above the shelf rests on it", TESS_KIND_ROD_HORIZONTAL, 0, 126, Box{-1484, 141, 1484, 116}},
        {"rod 24.5 above the shelf rests on it", TESS_KIND_ROD_HORIZONTAL, 0, 153, Box{-1484, 141, 1484, 116}},
        {"rod 25 above the shelf stays", TESS_KIND_ROD_HORIZONTAL, 0, 153.5, Box{-1484, 166, 1484, 141}},
        {"rod under the top wall", TESS_KIND_ROD_HORIZONTAL, 0, 975, Box{-1484, 984, 1484, 959}},
        {"vertical rod", TESS_KIND_ROD_VERTICAL, 0, 500, Box{-12.5, 984, 12.5, 116}},
        {"vertical rod clamped to the right wall", TESS_KIND_ROD_VERTICAL, 1480, -500, Box{1459, 100, 1484, -984}},
    });
}

TEST_F(Kinds, GapsBetweenNeighboursMustHoldTheElement) {
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 100), nullptr);      // 100..116
    // This shelf also spans the full width, leaving 116..142 free between the two.
    ASSERT_NE(drop(TESS_KIND_SHELF, -1000, 142), nullptr);  // 142..158: 26 free (a shelf fits, a rod does not)
    ASSERT_NE(drop(TESS_KIND_PARTITION, 0, -500), nullptr);     // -984..100 at x 0..16
    ASSERT_NE(drop(TESS_KIND_PARTITION, 42, -500), nullptr);    // 42..58: 26 free
    ASSERT_NE(drop(TESS_KIND_PARTITION, 74, -500), nullptr);    // 74..90: 16 free
    // A rod centred at 129 would start 0.5 above the lower shelf, so it snaps down to 116..141,
    // which still clears the shelf at 142. A 25-wide vertical rod does not fit the 16-wide gap
    // between 58 and 74, so that drop is refused.
    run_drops(*w_, {
        {"shelf into a 26 gap", TESS_KIND_SHELF, 500, 120, Box{-1484, 136, 1484, 120}},
        {"rod into a 26 gap", TESS_KIND_ROD_HORIZONTAL, 500, 129, Box{-1484, 141, 1484, 116}},
        {"partition into a 26 gap", TESS_KIND_PARTITION, 20, -500, Box{20, 100, 36, -984}},
        {"partition into an exact 16 gap", TESS_KIND_PARTITION, 58, -500, Box{58, 100, 74, -984}},
        {"vertical rod into a 16 gap", TESS_KIND_ROD_VERTICAL, 66, -500, std::nullopt},
    });
}

TEST_F(Kinds, DrawersCarryNothing) {
    ENTITY* drawer = drop(TESS_KIND_DRAWER, 0, -984);
    ASSERT_NE(drawer, nullptr);
    // A drawer is 200 high (its thickness) and spans the interior width from the bottom wall up.
    EXPECT_EQ(drawer->bounds, (Box{-1484, -784, 1484, -984}));
    // Neither a partition nor a vertical rod stands on a drawer.
    run_drops(*w_, {
        {"partition on a drawer", TESS_KIND_PARTITION, 0, 0, std::nullopt},
        {"vertical rod on a drawer", TESS_KIND_ROD_VERTICAL, 0, 0, std::nullopt},
        {"shelf above a drawer", TESS_KIND_SHELF, 0, -700, Box{-1484, -684, 1484, -700}},
    });
    // Nor does a shelf hang between a drawer and a wall.
    auto shelf = w_->create_entity(TESS_KIND_SHELF, "", false);
    SideRecord anchors{};
    // The neighbours are given in left, top, right, bottom order. With the drawer as the left
    // neighbour the placement fails, and the anchors stay empty.
    EXPECT_FALSE(shelf->place(0, -900, {drawer, w_->top_wall, w_->right_wall, w_->bottom_wall}, anchors));
    EXPECT_EQ(anchors, SideRecord{});
    // Placed directly below the top of the element underneath, a shelf rests on it.
    ASSERT_TRUE(shelf->place(0, -790, {w_->left_wall, w_->top_wall, w_->right_wall, drawer}, anchors));
    EXPECT_EQ(shelf->bounds, (Box{-1484, -768, 1484, -784}));
    EXPECT_EQ(anchors, (SideRecord{w_->left_wall, nullptr, w_->right_wall, nullptr}));
}

TEST_F(Kinds, HangersHangBetweenTheirNeighboursUnderAShelf) {
    ENTITY* shelf = drop(TESS_KIND_SHELF, 0, 500);  // 500..516
    ASSERT_NE(shelf, nullptr);
    // The hanger's top is set to the shelf's bottom at 500, its left edge to the drop x, and the
    // shelf becomes its only anchor, on its top side.
    ENTITY* first = drop(TESS_KIND_HANGER, 0, 400);
    ASSERT_NE(first, nullptr);
    auto* hanger = static_cast<ENTITY_HANGER*>(first);
    EXPECT_EQ(hanger->cx, 60);  // from the model: 60 wide, 120.6 high
    EXPECT_NEAR(hanger->cy, 120.6, 1e-3);
    EXPECT_EQ(first->bounds.left, 0);
    EXPECT_EQ(first->bounds.top, 500);
    EXPECT_EQ(first->anchors, (SideRecord{nullptr, shelf, nullptr, nullptr}));
    // The reference point is at the middle: left 0 plus half the width of 60 gives 30.
    EXPECT_EQ(first->position().x, 30);  // the hanger's reference point is its middle

    const double cy = hanger->cy;
    ASSERT_NE(drop(TESS_KIND_HANGER, 120, 400), nullptr);  // 120..180: 60 free from the first
    ASSERT_NE(drop(TESS_KIND_HANGER, 239, 400), nullptr);  // 239..299: 59 free from the second
    // Worked through: at x 80 the hanger would span 80..140 and overlap the second one at 120, so
    // it is pushed left into the exact gap 60..120. The gap between 180 and 239 is only 59, so
    // that drop is refused. At 1450 it would pass the wall at 1484, so it ends there.
    run_drops(*w_, {
        {"exact gap, pushed off the right one", TESS_KIND_HANGER, 80, 400, Box{60, 500, 120, 500 - cy}},
        {"gap of 59", TESS_KIND_HANGER, 220, 400, std::nullopt},
        {"limited by the right wall", TESS_KIND_HANGER, 1450, 400, Box{1424, 500, 1484, 500 - cy}},
        {"under a hanger", TESS_KIND_HANGER, 0, -900, std::nullopt},
    });
}

TEST_F(Kinds, ShoeHoldersMountOnTheNearerSideWall) {
    const auto extent = workspace()->models->find(std::string_view("держатель_для_обуви"))->extent();
    // The holder's width comes from the model's depth extent and its height from the model's
    // vertical extent; its top is set to the drop y.
    const double cx = extent[2], cy = extent[1];  // the model's depth (about 298) and height (446)
    // A drop left of x = 0 mounts on the left wall, while x = 0 itself goes to the right wall. At
    // -700 the holder would reach about -1146, below the bottom wall at -984, so it is raised to
    // stand on that wall.
    run_drops(*w_, {
        {"near the left wall", TESS_KIND_SHOE_HOLDER, -1400, 400, Box{-1484, 400, -1484 + cx, 400 - cy}},
        {"half way goes right", TESS_KIND_SHOE_HOLDER, 0, 400, Box{1484 - cx, 400, 1484, 400 - cy}},
        {"just left of half way", TESS_KIND_SHOE_HOLDER, -0.5, 400, Box{-1484, 400, -1484 + cx, 400 - cy}},
        {"raised onto the bottom wall", TESS_KIND_SHOE_HOLDER, 1000, -700, Box{1484 - cx, -984 + cy, 1484, -984}},
    });
    ENTITY* rack = drop(TESS_KIND_SHOE_HOLDER, -1400, 400);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->anchors[SIDE_LEFT], w_->left_wall);
    EXPECT_NEAR(static_cast<ENTITY_SHOE_HOLDER*>(rack)->cx, cx, 1e-3);
    EXPECT_EQ(rack->position().x, rack->bounds.left);
    EXPECT_EQ(rack->position().y, rack->bounds.top);
    // A second one directly below must leave room for the first.
    run_drops(*w_, {{"under the first", TESS_KIND_SHOE_HOLDER, -1400, -100, Box{-1484, -100, -1484 + cx, -100 - cy}}});
}

struct Box3 {
    float x0, x1, y0, y1, z0, z1;
};

// The corners of a model's bounds through the element's model transform: the model must fill the
// element's box (x 0..cx, y 0..cy, z 0..-interior depth in the element's frame).
Box3 model_box(const ENTITY_STATIC& e) {
    const auto& b = e.node.model->bounds;
    // The box starts inverted at ±1e9, so the first corner replaces every limit.
    Box3 box{1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the low or high x, y and z of the model bounds. Those are
        // held as the three low values followed by the three high ones, so all 8 corners are
        // visited.
        const auto p = transform_point(e.node.transform_base, b[i & 1 ? 3 : 0], b[i & 2 ? 4 : 1], b[i & 4 ? 5 : 2]);
        box.x0 = std::min(box.x0, p[0]), box.x1 = std::max(box.x1, p[0]);
        box.y0 = std::min(box.y0, p[1]), box.y1 = std::max(box.y1, p[1]);
        box.z0 = std::min(box.z0, p[2]), box.z1 = std::max(box.z1, p[2]);
    }
    return box;
}

TEST_F(Kinds, ModelsFillTheElementBoxOnEitherSide) {
    // With an overall depth of 700 and the 100-deep door zone, the interior is 600 deep, which is
    // why z must run from -600 to 0.
    defaults().depth = 700;  // the models are stretched to the default interior depth
    w_->set_size(3000, 2000, 700);
    ASSERT_NE(drop(TESS_KIND_SHELF, 0, 500), nullptr);
    // Shoe holders on both walls and a hanger under the shelf are checked, so the transform is
    // tested with the model on either side.
    for (auto [kind, x] : {std::pair{TESS_KIND_SHOE_HOLDER, -1400.0}, {TESS_KIND_SHOE_HOLDER, 1400.0}, {TESS_KIND_HANGER, 0.0}}) {
        SCOPED_TRACE(x);
        auto* e = static_cast<ENTITY_STATIC*>(drop(kind, x, 300));
        ASSERT_NE(e, nullptr);
        const Box3 box = model_box(*e);
        EXPECT_NEAR(box.x0, 0, 0.01);
        EXPECT_NEAR(box.x1, e->cx, 0.01);
        EXPECT_NEAR(box.y0, 0, 0.01);
        EXPECT_NEAR(box.y1, e->cy, 0.01);
        EXPECT_NEAR(box.z0, -600, 0.01);
        EXPECT_NEAR(box.z1, 0, 0.01);
        EXPECT_NEAR(e->bounds.right - e->bounds.left, e->cx, 1e-9);
    }
}

TEST_F(Kinds, FactoryNamesMaterialsAndMissingModels) {
    // Unknown kinds give no element, but they still use up name numbers 1 and 2.
    EXPECT_EQ(w_->create_entity(13, "", false), nullptr);
    EXPECT_EQ(w_->create_entity(0, "", false), nullptr);
    auto first = w_->create_entity(TESS_KIND_SHELF, "", false);
    auto second = w_->create_entity(TESS_KIND_ROD_HORIZONTAL, "", false);
    auto named = w_->create_entity(TESS_KIND_PARTITION, "Перегородка", false);
    EXPECT_EQ(first->name, "Object3");  // the unknown kinds took numbers 1 and 2
    EXPECT_EQ(second->name, "Object4");
    EXPECT_EQ(named->name, "Перегородка");
    // The geometry's name is the entity's name with a G in front.
    EXPECT_EQ(first->geometry()->name, "GObject3");

    // Body colour for the body kinds, grey rods, the back colour on a drawer's bottom.
    const Rgba body{kDefaultBodyColour[0], kDefaultBodyColour[1], kDefaultBodyColour[2], 1.0f};
    EXPECT_EQ(first->geometry()->color, body);
    EXPECT_EQ(second->geometry()->color, (Rgba{0.8f, 0.8f, 0.8f, 1.0f}));
    auto drawer = w_->create_entity(TESS_KIND_DRAWER, "", false);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(static_cast<DRAWER*>(drawer.get())->node.bottom.color, (Rgba{0.8f, 0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(static_cast<DRAWER*>(drawer.get())->box.color, body);
    EXPECT_EQ(static_cast<DRAWER*>(drawer.get())->thickness, 200);
    // The third argument set to true gives white at half alpha instead of the body colour.
    auto plain = w_->create_entity(TESS_KIND_SHELF, "", true);
    EXPECT_EQ(plain->geometry()->color, (Rgba{1.0f, 1.0f, 1.0f, 0.5f}));

    // A body texture goes over the body colour at half alpha.
    RASTER raster;
    // The raster is a local, so the pointer is cleared again before the test ends.
    w_->body_texture.texture = &raster;
    auto textured = w_->create_entity(TESS_KIND_PARTITION, "", false);
    EXPECT_EQ(static_cast<PARTITION*>(textured.get())->box.binding.texture, &raster);
    EXPECT_EQ(textured->geometry()->color, (Rgba{body[0], body[1], body[2], 0.5f}));
    w_->body_texture.texture = nullptr;

    // Without the handle model no drawer is made; hangers and shoe holders come without a model.
    std::unique_ptr<MODEL_LIBRARY> library = std::move(workspace()->models);
    workspace()->models = std::make_unique<MODEL_LIBRARY>();
    EXPECT_EQ(w_->create_entity(TESS_KIND_DRAWER, "", false), nullptr);
    // The missing handle model is logged exactly once for the refused drawer.
    EXPECT_EQ(count_occurrences(log_text(), "Ошибка! Не загружена модель \"ручка1\"\n"), 1);
    auto hanger = w_->create_entity(TESS_KIND_HANGER, "", false);
    ASSERT_NE(hanger, nullptr);
    EXPECT_EQ(static_cast<ENTITY_HANGER*>(hanger.get())->cx, 0);
    EXPECT_EQ(static_cast<ENTITY_HANGER*>(hanger.get())->cy, 0);
    hanger->owner = w_.get();
    // With no model the size stays 0 × 0, and an update with an owner still runs without a model
    // transform to apply.
    hanger->update(true);  // no model: nothing to transform, nothing to break
    workspace()->models = std::move(library);
}

std::string saved(const ENTITY& e) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("entity");
    doc.InsertEndChild(element);
    TextureList textures;
    e.save_xml(*element, textures);
    // The geometry is written as child elements, so those are removed to leave only the entity's
    // attributes.
    element->DeleteChildren();  // the geometry is not the kind's
    tinyxml2::XMLPrinter printer(nullptr, true);
    element->Accept(&printer);
    return printer.CStr();
}

TEST_F(Kinds, OwnAttributesComeBeforeTheName) {
    struct Case {
        int kind;
        const char* own;  // the attributes between typeid/id and name
    } cases[] = {
        {TESS_KIND_HANGER, ""},
        {TESS_KIND_SHELF, "thickness=\"16\""},        {TESS_KIND_WALL_VERTICAL, "thickness=\"16\""},
        {TESS_KIND_DRAWER, "thickness=\"200\""},   {TESS_KIND_ROD_VERTICAL, "radius=\"12.5\""},
        {TESS_KIND_SIDE_SHELF_RIGHT, "thickness=\"16\" cx=\"0\""},
        {TESS_KIND_DOOR, "line_no=\"0\" cx=\"0\" thickness=\"16\""},
    };
    auto hanger = w_->create_entity(TESS_KIND_HANGER, "x", false);
    // The hanger's own attributes are its model-derived width and height, written with 17
    // significant digits. They are computed here, and the first case is replaced with them.
    const std::string hanger_own = format("cx=\"%.17g\" cy=\"%.17g\"", static_cast<ENTITY_HANGER*>(hanger.get())->cx,
                                          static_cast<ENTITY_HANGER*>(hanger.get())->cy);
    cases[0] = {TESS_KIND_HANGER, hanger_own.c_str()};
    for (const Case& c : cases) {
        auto e = w_->create_entity(c.kind, "x", false);
        // Only the text before " name=" is compared, which covers typeid, id and the kind's own
        // attributes.
        EXPECT_EQ(saved(*e).substr(0, saved(*e).find(" name=")),
                  "<entity typeid=\"" + std::to_string(c.kind) + "\" id=\"0\" " + c.own);
    }
}

TEST_F(Kinds, DoorAttributesReadTolerantly) {
    struct Case {
        const char* line_no;
        int rail;
    } cases[] = {{"1.9", 1}, {"1", 1}, {"0", 0}, {"junk", 0}, {nullptr, 0}, {"-3", 0}, {"1e300", 0}};
    // line_no is read tolerantly: "1.9" truncates to rail 1, while non-numeric, missing, negative
    // and out-of-range values give 0. The other attributes are read independently, and a missing
    // thickness is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line_no ? c.line_no : "(missing)");
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement* element = doc.NewElement("entity");
        if (c.line_no) element->SetAttribute("line_no", c.line_no);
        element->SetAttribute("cx", "520.5");
        DOOR door;
        door.load_xml(*element, {}, nullptr);
        EXPECT_EQ(door.line_no, c.rail);
        EXPECT_EQ(door.cx, 520.5);
        EXPECT_EQ(door.thickness, 0);  // missing
    }
}

}  // namespace
}  // namespace tess::test
