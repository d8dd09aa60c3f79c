// The wardrobe's XML form and its copies: a furnished wardrobe written and read back (or copied)
// is the same element by element and writes the same text again; damaged files always leave a
// usable carcass that every operation can work on.
#include <GL/glew.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/door.h"
#include "model/drawer.h"
#include "model/rod.h"
#include "model/side_shelf.h"
#include "model/static_element.h"
#include "engine/model/wardrobe_fixture.h"

namespace tess::test {
namespace {

using WardrobeXml = WardrobeTest;

// Equal texts, or the place where they part.
::testing::AssertionResult same_text(const std::string& a, const std::string& b) {
    // On a mismatch, `at` ends at the first index where the texts differ, or at the end of the
    // shorter text when one is a prefix of the other.
    if (a == b) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The excerpt starts up to 200 characters before the difference, clamped at 0. For example,
    // with at = 1000 both excerpts cover 800..1099 and the difference sits 200 characters in; with
    // at = 50 they start at 0.
    const size_t from = at > 200 ? at - 200 : 0;
    return ::testing::AssertionFailure() << "texts differ at " << at << ":\n" << a.substr(from, 300) << "\n"
                                         << b.substr(from, 300);
}

// The printer writes into memory, since no FILE is given, and in compact form, so two saves
// compare character for character without any indentation.
std::string print(const tinyxml2::XMLNode& node) {
    tinyxml2::XMLPrinter printer(nullptr, true);
    node.Accept(&printer);
    return printer.CStr();
}

// The `wardrobe` element the wardrobe writes.
std::string saved(WARDROBE& w) {
    // Each call builds a fresh document holding only the `wardrobe` element, so the text compared
    // is exactly what save_xml wrote.
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("wardrobe");
    doc.InsertEndChild(element);
    TextureList textures;
    w.save_xml(*element, textures);
    EXPECT_GE(textures.size(), 2u);  // the body and back bindings always
    return print(doc);
}

// A parse failure or a missing `wardrobe` element is reported as a test failure. Thanks to the
// short-circuit, load_xml is then never called and the result is false.
bool load(WARDROBE& w, const std::string& text, TEXTURE_REGISTRY* textures) {
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* element = doc.FirstChildElement("wardrobe");
    EXPECT_NE(element, nullptr);
    return element && w.load_xml(*element, textures);
}

// A wardrobe with one of every kind, side sections, doors and its own materials.
void furnish(WARDROBE& w) {
    // The ASSERTs below return only from furnish, not from the calling test, which goes on with
    // whatever was built so far.
    w.create_section(SIDE_LEFT, 2, 400, 16);
    w.create_section(SIDE_RIGHT, 1, 300, 20);
    ASSERT_NE(drop_into(w, TESS_KIND_PARTITION, 0, 0), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_SHELF, 500, 600), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_SHELF, -500, 300), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_ROD_HORIZONTAL, 500, 450), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_ROD_VERTICAL, -700, 0), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_DRAWER, 700, -984), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_HANGER, 1000, 500), nullptr);
    ASSERT_NE(drop_into(w, TESS_KIND_SHOE_HOLDER, -1300, -200), nullptr);
    w.layout_doors(2, 1);
    w.set_body_colour({0.25f, 0.5f, 0.75f});
    w.set_back_colour({0.9f, 0.1f, 0.2f});
    // The second door is selected just before set_door_colour, so the door colour change is made
    // with that door selected.
    w.select(w.elements_of_kind(TESS_KIND_DOOR)[1], false);
    w.set_door_colour({0.3f, 0.3f, 0.3f});
    // The furnished layout must be free of overlaps, so every later comparison starts from a valid
    // arrangement.
    ASSERT_FALSE(w.any_intersection());
}

// The parameters a kind adds to the entity.
std::vector<double> parameters(const ENTITY& e) {
    // The first matching cast wins. Kinds with nothing beyond the entity give an empty vector,
    // which still compares equal.
    if (auto* door = dynamic_cast<const DOOR*>(&e)) return {door->thickness, door->cx, double(door->line_no)};
    if (auto* panel = dynamic_cast<const SHELF*>(&e)) return {panel->thickness};
    if (auto* rod = dynamic_cast<const ROD*>(&e)) return {rod->radius};
    if (auto* model = dynamic_cast<const ENTITY_STATIC*>(&e)) return {model->cx, model->cy};
    if (auto* shelf = dynamic_cast<const SIDE_SHELF*>(&e)) return {shelf->thickness, shelf->cx};
    return {};
}

void expect_same(const WARDROBE& a, const WARDROBE& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_EQ(a.door_depth, b.door_depth);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.left_section_width, b.left_section_width);
    EXPECT_EQ(a.right_section_width, b.right_section_width);
    EXPECT_EQ(a.body_colour, b.body_colour);
    EXPECT_EQ(a.back_colour, b.back_colour);
    // Each pair of elements the fixture matches up must agree in bounds, kind parameters and RGB
    // colour.
    expect_same_elements(a, b, [](const ENTITY& x, const ENTITY& y) {
        EXPECT_EQ(x.get_bounds(), y.get_bounds());
        EXPECT_EQ(parameters(x), parameters(y));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(x.geometry()->color[c], y.geometry()->color[c]);  // alpha is not stored
    });
}

TEST_F(WardrobeXml, WrittenAndReadBackIsTheSameWardrobe) {
    furnish(*w_);
    const std::string text = saved(*w_);

    WARDROBE loaded(project_);
    // Notifications on channel 6 are counted before the load, and the load must raise them exactly
    // once.
    const int changes = notifications(6);
    ASSERT_TRUE(load(loaded, text, &project_->textures));
    EXPECT_EQ(notifications(6), changes + 1);
    expect_same(*w_, loaded);
    EXPECT_TRUE(same_text(saved(loaded), text));
    // After a load the top wall is entity 0 and the bottom wall is entity 3.
    EXPECT_EQ(loaded.top_wall, loaded.entities[0].get());
    EXPECT_EQ(loaded.bottom_wall, loaded.entities[3].get());
    EXPECT_EQ(count_occurrences(log_text(), "Исправлено"), 0);  // nothing to repair in our own files
}

TEST_F(WardrobeXml, LoadingReplacesTheDefaults) {
    w_->set_size(2400, 2200, 650);
    w_->door_depth = 120;
    std::string text = saved(*w_);
    // Loading into the fixture's wardrobe also makes its size and door depth the new defaults, as
    // the checks below require.
    ASSERT_TRUE(load(*w_, text, &project_->textures));
    EXPECT_EQ(defaults().width, 2400);
    EXPECT_EQ(defaults().height, 2200);
    EXPECT_EQ(defaults().depth, 650);
    EXPECT_EQ(defaults().door_depth, 120);

    // Without a thickness attribute the walls are 16 thick.
    const std::string attribute = "thickness=\"16\" sideleft_ext";
    // The edit relies on `thickness` being written directly before `sideleft_ext` in the compact
    // text. Setting thickness to 30 first means the 16 read back can only come from the fallback.
    ASSERT_NE(text.find(attribute), std::string::npos);
    text.replace(text.find(attribute), attribute.size(), "sideleft_ext");
    w_->thickness = 30;
    // No texture registry is passed, so the load must succeed without one.
    ASSERT_TRUE(load(*w_, text, nullptr));
    EXPECT_EQ(w_->thickness, 16);
}

TEST_F(WardrobeXml, CopiesShareGeometryAndOutliveTheirSource) {
    furnish(*w_);
    WARDROBE copy(project_);
    // The copy is compared both element by element and as saved text.
    copy.copy_from(*w_);
    expect_same(*w_, copy);
    EXPECT_TRUE(same_text(saved(copy), saved(*w_)));
    for (size_t i = 0; i < copy.entities.size(); ++i) {
        EXPECT_EQ(w_->entities[i]->id, static_cast<int>(i));  // the source was renumbered
        // find_same maps each source entity to the copy's entity at the same position.
        EXPECT_EQ(copy.find_same(w_->entities[i].get()), copy.entities[i].get());
        EXPECT_TRUE(copy.entities[i]->geometry()->is_clone()) << copy.entities[i]->name;
    }
    EXPECT_TRUE(copy.back_panel.is_clone());
    EXPECT_EQ(copy.back_panel.list_id, w_->back_panel.list_id);
    EXPECT_EQ(copy.selected, nullptr);  // the selection is not copied

    // The source can go; the copy keeps drawing with the lists it shares.
    const uint32_t list = copy.back_panel.list_id;
    // Destroying the source must leave the shared display lists alive and valid in the current GL
    // context.
    w_.reset();
    EXPECT_EQ(copy.back_panel.list_id, list);
    EXPECT_TRUE(glIsList(list));
    copy.update_draw_order(1, 1);
    // Drawing after the source is gone checks that the copy's shared geometry is still usable.
    copy.draw(identity_matrix(), true, true);
}

TEST_F(WardrobeXml, DamagedFilesLeaveAUsableCarcass) {
    struct Case {
        const char* file;
        bool loads;          // false: the default carcass replaces it
        size_t elements;     // after loading, walls included
        const char* logged;  // a line the load must log
    } cases[] = {
        {"three_walls.xml", false, 4, "не начинается с четырех стенок корпуса"},
        {"no_entities.xml", false, 4, "не начинается с четырех стенок корпуса"},
        {"walls_out_of_order.xml", false, 4, "не начинается с четырех стенок корпуса"},
        {"duplicate_wall_id.xml", true, 4, "Повторный идентификатор 1"},
        {"unknown_kinds_and_dangling_ids.xml", true, 6, "Неизвестный тип элемента 13"},
        {"absurd_sizes.xml", true, 4, "Недопустимое значение cx"},
        {"cycles.xml", true, 7, "Исправлено"},
    };
    // Each damaged file is loaded into a fresh wardrobe; a failed load must still leave the
    // default four-wall carcass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = read_file(test_data_dir() + "wardrobes/" + c.file);
        ASSERT_FALSE(text.empty());
        WARDROBE w(project_);
        EXPECT_EQ(load(w, text, &project_->textures), c.loads);
        EXPECT_GE(count_occurrences(log_text(), c.logged), 1);
        EXPECT_EQ(w.entities.size(), c.elements);
        // This ASSERT ends the whole test, not just this case, before walls are read from a list
        // that is too short.
        ASSERT_GE(w.entities.size(), 4u);
        EXPECT_EQ(w.top_wall, w.entities[0].get());
        EXPECT_EQ(w.left_wall->kind, TESS_KIND_WALL_VERTICAL);
        EXPECT_EQ(w.bottom_wall, w.entities[3].get());
        EXPECT_TRUE(std::isfinite(w.width) && w.width > 0);

        // Every operation works on what was loaded.
        w.update_draw_order(1, -1);
        w.draw(identity_matrix(), false, true);
        w.any_intersection();
        // A shelf must still drop onto the repaired carcass, whatever the file contained.
        EXPECT_NE(drop_into(w, TESS_KIND_SHELF, 500, -700), nullptr);
        w.layout_doors(2, 1);
        w.create_section(SIDE_LEFT, 2, 300, 16);
        w.resize(2400, 1800, 18);
        // After doors, a section and a resize are added, the layout must still have no overlaps.
        EXPECT_FALSE(w.any_intersection());
        WARDROBE copy(project_);
        copy.copy_from(w);
        // Both a copy and a save-and-reload of the repaired wardrobe must write the same text
        // again.
        EXPECT_TRUE(same_text(saved(copy), saved(w)));
        WARDROBE reloaded(project_);
        EXPECT_TRUE(load(reloaded, saved(w), &project_->textures));
        EXPECT_TRUE(same_text(saved(reloaded), saved(w)));
        while (w.entities.size() > 4) w.delete_with_subtree(w.entities.back().get());
        // Everything but the four walls is deleted before the side section is removed, checking
        // that teardown also works on repaired data.
        w.remove_section(SIDE_LEFT);
    }
}

TEST_F(WardrobeXml, RepairsKeepOnlyConsistentLinks) {
    WARDROBE w(project_);
    ASSERT_TRUE(load(w, read_file(test_data_dir() + "wardrobes/cycles.xml"), nullptr));
    // Each element is listed by its anchor on the matching side, once, and no chain of anchors
    // leads back to where it started.
    for (const auto& e : w.entities) {
        SCOPED_TRACE(e->name);
        for (int side : kSides) {
            // An anchor on one side must list this element exactly once among its children on the
            // opposite side.
            if (ENTITY* anchor = e->anchors[side]) {
                const auto& list = anchor->children[opposite_side(side)];
                EXPECT_EQ(std::count(list.begin(), list.end(), e.get()), 1);
            }
            // In the other direction, every child must name this element as its anchor on the
            // opposite side.
            for (ENTITY* child : e->children[side]) EXPECT_EQ(child->anchors[opposite_side(side)], e.get());
        }
        // Walls must end up with no anchors at all.
        if (w.is_wall(e.get())) {
            EXPECT_EQ(e->anchors, SideRecord{});
        }
        // `path` holds the chain from `e` down to the current node. The depth-first walk fails if
        // a child is already on the chain, which would mean a cycle.
        std::vector<const ENTITY*> path{e.get()};
        std::function<void(const ENTITY*)> walk = [&](const ENTITY* node) {
            for (const auto& list : node->children)
                for (const ENTITY* child : list) {
                    ASSERT_EQ(std::find(path.begin(), path.end(), child), path.end()) << "cycle through " << child->name;
                    path.push_back(child);
                    walk(child);
                    path.pop_back();
                }
        };
        walk(e.get());
    }
    w.resize(3000, 2000, 16);  // lays out every subtree
}

}  // namespace
}  // namespace tess::test
