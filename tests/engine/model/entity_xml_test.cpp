// The `entity` element: exact attributes and order when written, tolerant reading of anchors,
// children and bounds, and copies through an id map.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "model/entity.h"
#include "engine/support/test_entity.h"

namespace tess::test {
namespace {

std::string printed(const tinyxml2::XMLElement& element) {
    // A printer with no file and compact mode set renders the element into a single-line string.
    tinyxml2::XMLPrinter printer(nullptr, true);
    element.Accept(&printer);
    return printer.CStr();
}

TEST(EntityXml, WritesAttributesInOrderWithExactFormats) {
    Panel wall({-1500, 1000, -1484, -1000});
    Panel shelf({-1484, 0.1, 0, -15.9});
    Panel a, b;
    wall.id = 0, shelf.id = 5, a.id = 7, b.id = 9;
    shelf.name = "Полка";
    shelf.anchors[SIDE_LEFT] = &wall;
    shelf.children[SIDE_TOP] = {&a, &b};

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("entity");
    TextureList textures;
    // Only the attributes are filled in; the element is never inserted into the document.
    shelf.save_xml(*element, textures);
    // Null anchors are written as 4294967295, the largest 32-bit unsigned value. Each children
    // list is written as its count, a colon and a space, then each id followed by a space.
    EXPECT_EQ(printed(*element),
              "<entity typeid=\"3\" id=\"5\" name=\"Полка\" aabb_left=\"-1484\" aabb_top=\"0.10000000000000001\" "
              "aabb_right=\"0\" aabb_bottom=\"-15.9\" anchor_left=\"0\" anchor_top=\"4294967295\" "
              "anchor_right=\"4294967295\" anchor_bottom=\"4294967295\" children_left=\"0: \" "
              "children_top=\"2: 7 9 \" children_right=\"0: \" children_bottom=\"0: \"/>");
}

TEST(EntityXml, ReadsAnchorsTolerantly) {
    Panel wall, other;
    wall.id = 0, other.id = 3;
    // References are resolved only through this id map, so id 0 means the wall and id 3 means
    // other.
    const IdMap map{{0, {&wall, nullptr}}, {3, {&other, nullptr}}};
    struct Case {
        const char* attribute;  // nullptr: missing
        ENTITY* expected;
    } cases[] = {
        {"4294967295", nullptr}, {"-1", nullptr}, {nullptr, &wall}, {"3", &other},
        {"42", nullptr},          {"junk", nullptr}, {"99999999999999999999", nullptr},
    };
    // A missing anchor attribute reads as id 0 and so finds the wall. The explicit null value, -1,
    // an unknown id, non-numeric text and an overflowing number all leave the anchor null.
    for (const Case& c : cases) {
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement* element = doc.NewElement("entity");
        if (c.attribute) element->SetAttribute("anchor_left", c.attribute);
        // A fresh panel per case keeps one case's anchors from carrying into the next.
        Panel loaded;
        loaded.load_xml(*element, map, nullptr);
        EXPECT_EQ(loaded.anchors[SIDE_LEFT], c.expected) << (c.attribute ? c.attribute : "(missing)");
    }
}

TEST(EntityXml, ReadsChildrenListsTolerantly) {
    Panel e1, e2, e5;
    const IdMap map{{1, {&e1, nullptr}}, {2, {&e2, nullptr}}, {5, {&e5, nullptr}}};
    struct Case {
        const char* attribute;
        std::vector<ENTITY*> expected;
    } cases[] = {
        {"0: ", {}},
        {"", {}},
        {nullptr, {}},
        {"3: 1 2 ", {&e1, &e2}},            // ends early
        {"2: 5 1 2 ", {&e5, &e1}},          // more ids than the count
        {"3: 1 77 2 ", {&e1, &e2}},         // unknown id skipped
        {"2:-5,1", {&e5, &e1}},             // anything but digits separates
        {"4294967296: 1", {&e1}},           // absurd count
        {"2: 99999999999999999999 1", {&e1}},
    };
    // The count before the colon caps how many ids are read, and the end of the text stops reading
    // early. An id missing from the map, or one too large to read, still uses up a place in the
    // count but adds nothing.
    for (const Case& c : cases) {
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement* element = doc.NewElement("entity");
        if (c.attribute) element->SetAttribute("children_bottom", c.attribute);
        Panel loaded;
        loaded.load_xml(*element, map, nullptr);
        EXPECT_EQ(loaded.children[SIDE_BOTTOM], c.expected) << (c.attribute ? c.attribute : "(missing)");
    }
}

TEST(EntityXml, BoundsAndNameDefaultsAndEncodings) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("entity");
    // A non-numeric bound and a missing one both read as 0, and exponent notation is accepted, so
    // "1e3" gives a right edge of 1000.
    element->SetAttribute("aabb_left", "-12.5");
    element->SetAttribute("aabb_top", "nonsense");
    element->SetAttribute("aabb_right", "1e3");
    element->SetAttribute("name", "\xCF\xEE\xEB\xEA\xE0");  // Windows-1251 from older files
    Panel loaded;
    loaded.load_xml(*element, {}, nullptr);
    EXPECT_EQ(loaded.bounds, (Box{-12.5, 0, 1000, 0}));
    EXPECT_EQ(loaded.name, "Полка");
    EXPECT_EQ(loaded.rebuilds, 1);  // updated without propagation after reading

    tinyxml2::XMLDocument empty_doc;
    Panel unnamed;
    unnamed.name = "old";
    // An element with no name attribute clears the earlier name to empty instead of keeping it.
    unnamed.load_xml(*empty_doc.NewElement("entity"), {}, nullptr);
    EXPECT_EQ(unnamed.name, "");
}

TEST(EntityXml, RoundTripThroughText) {
    Panel wall({-1500, 1000, -1484, -1000}), shelf({-1484, 123.456789012345678, 0, 107.456789012345678});
    wall.id = 0, shelf.id = 1;
    shelf.name = "Object1";
    shelf.attach({&wall, nullptr, nullptr, nullptr});
    tinyxml2::XMLDocument doc;
    TextureList textures;
    // Both panels go into one document, so the printed text holds two sibling entity elements in
    // save order.
    for (Panel* p : {&wall, &shelf}) {
        tinyxml2::XMLElement* element = doc.NewElement("entity");
        p->save_xml(*element, textures);
        doc.InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    tinyxml2::XMLDocument reread;
    ASSERT_EQ(reread.Parse(printer.CStr()), tinyxml2::XML_SUCCESS);

    Panel wall2, shelf2;
    // The map points ids at new panels, so the reread references resolve to the copies and not to
    // the originals.
    IdMap map{{0, {&wall2, nullptr}}, {1, {&shelf2, nullptr}}};
    const tinyxml2::XMLElement* first = reread.FirstChildElement("entity");
    wall2.load_xml(*first, map, nullptr);
    // The wall's right children list comes only from its saved attribute, and it resolves to
    // shelf2 through the map.
    shelf2.load_xml(*first->NextSiblingElement("entity"), map, nullptr);
    // A top of 123.456789012345678 comes back bit-for-bit equal after going through text.
    EXPECT_EQ(shelf2.bounds, shelf.bounds);  // "%.17g" is exact
    EXPECT_EQ(shelf2.name, "Object1");
    EXPECT_EQ(shelf2.anchors[SIDE_LEFT], &wall2);
    EXPECT_EQ(wall2.children[SIDE_RIGHT], std::vector<ENTITY*>{&shelf2});
}

TEST(EntityXml, CopyFromMapsReferencesById) {
    Panel wall({-100, 100, -84, -100}), shelf({-84, 10, 0, -6}), gone;
    wall.id = 0, shelf.id = 1, gone.id = 2;
    shelf.name = "Object7";
    shelf.flags = FLAG_USER | FLAG_HORIZONTAL;
    shelf.has_drop_point = true;
    shelf.drop_point = {1, 2, 0};
    shelf.attach({&wall, nullptr, nullptr, nullptr});
    // Gone is listed directly; its id 2 is left out of the map below so that its reference is
    // dropped on copy.
    shelf.children[SIDE_TOP] = {&gone};
    // Updating before the copy gives the shelf a built state, which the copy carries over.
    shelf.update(false);

    Panel wall_copy, shelf_copy;
    shelf_copy.kind = 99;
    const IdMap map{{0, {&wall_copy, nullptr}}, {1, {&shelf_copy, nullptr}}};
    // Anchors and children are remapped by id through the map: the wall becomes wall_copy, and a
    // child whose id is not in the map is dropped.
    shelf_copy.copy_from(shelf, map);
    EXPECT_EQ(shelf_copy.name, "Object7");
    EXPECT_EQ(shelf_copy.bounds, shelf.bounds);
    EXPECT_EQ(shelf_copy.flags, shelf.flags);
    EXPECT_TRUE(shelf_copy.has_drop_point);
    EXPECT_EQ(shelf_copy.anchors[SIDE_LEFT], &wall_copy);
    EXPECT_TRUE(shelf_copy.children[SIDE_TOP].empty());  // id 2 is not in the map
    EXPECT_EQ(shelf_copy.kind, 99);                      // kind and owner are not copied
    shelf_copy.update(false);
    // The copied built state matches the copied bounds, so the next update finds nothing to
    // rebuild.
    EXPECT_EQ(shelf_copy.rebuilds, 0);  // built state was copied too
}

}  // namespace
}  // namespace tess::test
