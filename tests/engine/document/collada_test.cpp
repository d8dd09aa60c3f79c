// The Collada export: the exact text of meshes built from small captures (strip and polygon index
// order, number formats, element order), the document of real wardrobes checked by the COLLADA
// 1.4.1 schema and imported with assimp, and the texture files written beside it.
#include "tessarine.h"

#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>

#include "base/text.h"
#include "document/collada_export.h"
#include "document/project.h"
#include "engine/document/export_fixture.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kColladaSchema = "/usr/lib/opencollada/collada_schema_1_4_1.xsd";  // opencollada-tools
constexpr const char* kXmlSchema = "/usr/share/xml/xmltooling/xml.xsd";                  // xmltooling-schemas

// Validates a file against the COLLADA 1.4.1 schema offline; the schema's import of the W3C
// xml.xsd is mapped to the local copy by a catalog. Empty on success, else xmllint's report.
std::string schema_errors(const std::string& file, const TempDir& dir) {
    if (!fs::exists(kColladaSchema) || !fs::exists(kXmlSchema)) return "schema files missing (tools/install-deps.sh)";
    const std::string catalog = dir.file("catalog.xml");
    write_file(catalog,
               std::string("<?xml version=\"1.0\"?>\n"
                           "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                           "  <uri name=\"http://www.w3.org/2001/03/xml.xsd\" uri=\"file://") +
                   kXmlSchema + "\"/>\n  <system systemId=\"http://www.w3.org/2001/03/xml.xsd\" uri=\"file://" +
                   kXmlSchema + "\"/>\n</catalog>\n");
    const std::string out = run("XML_CATALOG_FILES='" + catalog + "' xmllint --noout --nonet --schema " +
                                kColladaSchema + " '" + file + "'");
    return out.find(" validates") != std::string::npos && out.find("error") == std::string::npos ? "" : out;
}

// A capture recorded without OpenGL.
MESH_CAPTURE& recorded(MESH_CAPTURE& capture) {
    capture.gl_output = false;
    return capture;
}

std::string document_text(const ExportList& entries) {
    tinyxml2::XMLDocument doc;
    build_collada_document(entries, doc, "2024-01-02T03:04:05Z");
    return print_collada_document(doc);
}

// The text of the n-th element `name` in the text, or "" when there are fewer.
std::string nth_text(const std::string& text, const std::string& name, int n) {
    size_t at = 0;
    for (int found = 0;; ++found) {
        do {
            at = text.find("<" + name, at);
            if (at == std::string::npos) return "";
            at += name.size() + 1;
        } while (text[at] != '>' && text[at] != ' ');
        const size_t open_end = text.find('>', at);
        if (found < n) continue;
        if (text[open_end - 1] == '/') return "";
        return text.substr(open_end + 1, text.find('<', open_end) - open_end - 1);
    }
}

class ColladaTest : public ExportTest {
protected:
    std::string export_project(const std::string& name = "wardrobe.dae") {
        return ExportTest::export_project(name, project_collada_export);
    }
};

TEST(ColladaText, AStripGivesOneTrianglePerPolygonElementInTheSpecifiedVertexOrder) {
    MESH_CAPTURE capture;
    recorded(capture).begin(kPrimTriangleStrip);
    for (int k = 0; k < 4; ++k) {
        capture.normal(0, 0, 1);
        capture.vertex(static_cast<float>(k % 2), static_cast<float>(k / 2), 0.5f);
    }
    capture.end();
    capture.batches[0].colors.clear();  // normals only
    const std::string text = document_text({{"Gstrip", identity_matrix(), &capture}});

    EXPECT_NE(text.find("<polygons material=\"material-00000000\" count=\"2\">"), std::string::npos) << text;
    EXPECT_EQ(nth_text(text, "p", 0), "0 0 1 1 2 2 ");
    EXPECT_EQ(nth_text(text, "p", 1), "2 2 1 1 3 3 ");
    EXPECT_EQ(nth_text(text, "p", 2), "");
    EXPECT_NE(text.find("<input semantic=\"NORMAL\" offset=\"1\" source=\"#G00000001-lib-Normal\"/>"), std::string::npos);
    // Each batch's run of values starts with a blank, every value ends with one.
    EXPECT_EQ(nth_text(text, "float_array", 1),
              " 0.000000 0.000000 0.500000 1.000000 0.000000 0.500000 0.000000 1.000000 0.500000 "
              "1.000000 1.000000 0.500000 ");
    EXPECT_NE(text.find("<float_array id=\"G00000001-lib-Position-array\" count=\"12\">"), std::string::npos);
    EXPECT_NE(text.find("<accessor source=\"#G00000001-lib-Normal-array\" count=\"4\" stride=\"3\">"), std::string::npos);
    EXPECT_EQ(text.find("-Color"), std::string::npos);
    EXPECT_EQ(text.find("-Texcoord"), std::string::npos);
    EXPECT_EQ(nth_text(text, "matrix", 0),
              "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
              "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 ");
    EXPECT_NE(text.find("<node id=\"Gstrip-00000001\" name=\"Gstrip-00000001\">"), std::string::npos);
}

TEST(ColladaText, ATexturedPolygonIndexesPositionsNormalsAndTexcoordsTogether) {
    RASTER raster;
    raster.path = "/elsewhere/oak.jpg";
    MESH_CAPTURE capture;
    recorded(capture).set_texture(&raster);
    capture.begin(kPrimPolygon);
    for (int k = 0; k < 4; ++k) {
        capture.normal(0, 1, 0);
        capture.texcoord(static_cast<float>(k), 0.25f);
        capture.vertex(static_cast<float>(k), 0, 0);
    }
    capture.end();
    capture.begin(kPrimPolygon);  // a second polygon continues the same element and indices
    for (int k = 0; k < 3; ++k) capture.vertex(0, static_cast<float>(k), 0);
    capture.end();
    const std::string text = document_text({{"Gpanel", identity_matrix(), &capture}});

    EXPECT_EQ(nth_text(text, "p", 0), "0 0 0 1 1 1 2 2 2 3 3 3 ");
    EXPECT_EQ(nth_text(text, "p", 1), "4 4 4 5 5 5 6 6 6 ");
    EXPECT_NE(text.find("<polygons material=\"material-00000001\" count=\"2\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<input semantic=\"TEXCOORD\" offset=\"2\" source=\"#G00000001-lib-Texcoord\"/>"),
              std::string::npos);
    // The second polygon's vertices take the last normal and texture coordinate given.
    EXPECT_EQ(nth_text(text, "float_array", 0), " 0.000000 0.250000 1.000000 0.250000 2.000000 0.250000 3.000000 0.250000 "
                                                " 3.000000 0.250000 3.000000 0.250000 3.000000 0.250000 ");
    const std::string name = raster.texture_name();
    EXPECT_NE(text.find("<image id=\"" + name + "\">\n            <init_from>./oak.jpg</init_from>"), std::string::npos);
    EXPECT_NE(text.find("<newparam sid=\"" + name + "-sampler\">\n                    <sampler2D>\n"
                        "                        <source>" + name + "-surface</source>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<texture texture=\"" + name + "-sampler\" texcoord=\"CHANNEL0\"/>"), std::string::npos);
    EXPECT_NE(text.find("<instance_material symbol=\"material-00000001\" target=\"#material-00000001\"/>"),
              std::string::npos);

    // Sources (Texcoord, Normal, Position), then vertices, then the primitives.
    const size_t texcoord = text.find("<source id=\"G00000001-lib-Texcoord\">");
    const size_t normal = text.find("<source id=\"G00000001-lib-Normal\">");
    const size_t position = text.find("<source id=\"G00000001-lib-Position\">");
    const size_t vertices = text.find("<vertices id=\"G00000001-lib-Vertex\">");
    const size_t polygons = text.find("<polygons");
    EXPECT_TRUE(texcoord < normal && normal < position && position < vertices && vertices < polygons);
}

TEST(ColladaText, TheDocumentStartsWithTheByteOrderMarkAndIsIndentedByFourBlanks) {
    MESH_CAPTURE capture;
    recorded(capture).set_ambient({0.5f, 0.25f, 0.125f, 1});
    capture.set_diffuse({0.5f, 0.25f, 0.125f, 1});
    capture.set_shininess(32);
    capture.begin(kPrimTriangles);
    for (int k = 0; k < 6; ++k) capture.vertex(static_cast<float>(k), 0, 0);
    capture.end();
    capture.begin(kPrimTriangles);  // the same triangles element: its one `p` grows
    for (int k = 0; k < 3; ++k) capture.vertex(0, static_cast<float>(k), 0);
    capture.end();
    const std::string text = document_text({{"Gmodel", identity_matrix(), &capture}});

    EXPECT_EQ(text.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                         "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                         "    <asset>\n"
                         "        <created>2024-01-02T03:04:05Z</created>\n"
                         "        <modified>2024-01-02T03:04:05Z</modified>\n"
                         "        <revision>1.0.1</revision>\n"
                         "        <unit name=\"millimeter\" meter=\"0.001\"/>\n"
                         "        <up_axis>Y_UP</up_axis>\n"
                         "    </asset>\n",
                         0),
              0u)
        << text.substr(0, 500);
    EXPECT_NE(text.find("<triangles material=\"material-00000001\" count=\"3\">"), std::string::npos) << text;
    EXPECT_EQ(nth_text(text, "p", 0), "0 0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 ");
    EXPECT_EQ(nth_text(text, "p", 1), "");
    EXPECT_NE(text.find("<ambient>\n                            <color sid=\"ambient\">0.500000 0.250000 0.125000 1.000000 "
                        "</color>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<shininess>\n                            <float sid=\"shininess\">32.000000 </float>"),
              std::string::npos);
    EXPECT_EQ(text.find("library_images"), std::string::npos);  // no texture, no empty library
    const std::vector<std::string> order = {"<asset>", "<library_materials>", "<library_effects>",
                                            "<library_geometries>", "<library_visual_scenes>", "<scene>"};
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(text.find(order[i - 1]), text.find(order[i])) << order[i];
    EXPECT_NE(text.find("<scene>\n        <instance_visual_scene url=\"#RootScene\"/>\n    </scene>\n</COLLADA>\n"),
              std::string::npos);
}

TEST(ColladaText, SharedCapturesAreWrittenOnceAndEmptyOnesNotAtAll) {
    MESH_CAPTURE shared, empty;
    recorded(shared).begin(kPrimPolygon);
    for (int k = 0; k < 3; ++k) shared.vertex(static_cast<float>(k), 1, 0);
    shared.end();
    recorded(empty);
    const Matrix moved = translate(identity_matrix(), 10, 20, 30);
    const std::string text =
        document_text({{"Ga", identity_matrix(), &shared}, {"Gempty", identity_matrix(), &empty}, {"Gb", moved, &shared}});
    EXPECT_EQ(count_occurrences(text, "<geometry "), 1);
    EXPECT_EQ(count_occurrences(text, "<instance_geometry url=\"#G00000001-lib\""), 2);
    EXPECT_NE(text.find("<node id=\"Ga-00000001\""), std::string::npos);
    EXPECT_NE(text.find("<node id=\"Gb-00000003\""), std::string::npos);
    EXPECT_EQ(text.find("Gempty"), std::string::npos);
    // Column-major translation written row by row: it ends the first three rows.
    EXPECT_EQ(nth_text(text, "matrix", 1),
              "1.000000 0.000000 0.000000 10.000000 0.000000 1.000000 0.000000 20.000000 "
              "0.000000 0.000000 1.000000 30.000000 0.000000 0.000000 0.000000 1.000000 ");
    // Untextured batches without a material give their colours through the vertices.
    EXPECT_NE(text.find("<input semantic=\"COLOR\" source=\"#G00000001-lib-Color\"/>"), std::string::npos);
}

TEST(ColladaText, NamesAreValidUtf8Names) {
    EXPECT_EQ(collada_name("Gwardrobe-top-front"), "Gwardrobe-top-front");
    EXPECT_EQ(collada_name("Gполка 1"), "Gполка_1");
    EXPECT_EQ(collada_name("\xEF\xEE\xEB\xEA\xE0"), "полка");  // Windows-1251 bytes
    EXPECT_EQ(collada_name("1st"), "_1st");
    EXPECT_EQ(collada_name(""), "_");
    EXPECT_EQ(collada_name("a<b>&\"c"), "a_b___c");
    EXPECT_TRUE(is_valid_utf8(collada_name("\xFF\xFE G")));
}

TEST_F(ColladaTest, AFreshCarcassStandsOnTheFloorAndValidates) {
    const std::string path = export_project();
    const std::string text = read_file(path);
    ASSERT_FALSE(text.empty()) << log_text();
    EXPECT_EQ(schema_errors(path, dir_), "");

    // Every position in world coordinates: the carcass spans x -1500..1500 and y 0..2000.
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.c_str() + 3), tinyxml2::XML_SUCCESS);
    std::map<std::string, std::vector<float>> positions;
    const auto* root = doc.FirstChildElement("COLLADA");
    for (const auto* g = root->FirstChildElement("library_geometries")->FirstChildElement("geometry"); g;
         g = g->NextSiblingElement("geometry")) {
        const std::string id = g->Attribute("id");
        positions["#" + id] = scan_numbers(
            g->FirstChildElement("mesh")->LastChildElement("source")->FirstChildElement("float_array")->GetText(), 1 << 20);
    }
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    int nodes = 0;
    const auto* wardrobe = root->FirstChildElement("library_visual_scenes")->FirstChildElement("visual_scene")->FirstChildElement("node");
    for (const auto* node = wardrobe->FirstChildElement("node"); node; node = node->NextSiblingElement("node"), ++nodes) {
        const std::vector<float> rows = scan_numbers(node->FirstChildElement("matrix")->GetText(), 16);
        ASSERT_EQ(rows.size(), 16u);
        const std::vector<float>& p = positions[node->FirstChildElement("instance_geometry")->Attribute("url")];
        for (size_t i = 0; i + 2 < p.size(); i += 3) {
            const float x = rows[0] * p[i] + rows[1] * p[i + 1] + rows[2] * p[i + 2] + rows[3];
            const float y = rows[4] * p[i] + rows[5] * p[i + 1] + rows[6] * p[i + 2] + rows[7];
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
        }
    }
    EXPECT_EQ(nodes, 5);  // four walls and the back panel
    EXPECT_NEAR(min_y, 0, 1e-3);
    EXPECT_NEAR(max_y, 2000, 1e-3);
    EXPECT_NEAR(min_x, -1500, 1e-3);
    EXPECT_NEAR(max_x, 1500, 1e-3);
    EXPECT_EQ(export_matrix(), identity_matrix());

    const auto counts = assimp_counts(path);
    EXPECT_EQ(counts.at("Nodes"), 7);   // the root, "wardrobe" and the five
    EXPECT_EQ(counts.at("Meshes"), 5);  // a box each
    EXPECT_EQ(counts.at("Materials"), 5);
    EXPECT_EQ(current().entities.size(), 4u);  // nothing in the project changed
    EXPECT_FALSE(project_can_undo(h_));
}

TEST_F(ColladaTest, AFurnishedWardrobeValidatesAndImportsWithItsTextureFiles) {
    furnish();
    const int edits = notifications(1);
    const std::string path = export_project();
    const std::string text = read_file(path);
    ASSERT_FALSE(text.empty()) << log_text();
    EXPECT_EQ(schema_errors(path, dir_), "");
    EXPECT_EQ(notifications(1), edits);  // the export sends nothing

    // Three textures: the body's (also on the section boards), the back wall's and the door's,
    // whose file names clash with the body's: each keeps a file of its own.
    EXPECT_EQ(count_occurrences(text, "<image id="), 3);
    EXPECT_NE(text.find("<init_from>./oak.bmp</init_from>"), std::string::npos);
    EXPECT_NE(text.find("<init_from>./oak_2.bmp</init_from>"), std::string::npos);
    EXPECT_NE(text.find("<init_from>./433413.bmp</init_from>"), std::string::npos);  // дуб.bmp
    EXPECT_EQ(read_file(dir_.file("out/oak.bmp")), bmp_2x2(40));
    EXPECT_EQ(read_file(dir_.file("out/oak_2.bmp")), bmp_2x2(140));
    EXPECT_EQ(read_file(dir_.file("out/433413.bmp")), bmp_2x2(90));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.file("out")), fs::directory_iterator()), 4);

    // Once per export entry and material using a texture; the body texture is on many.
    const std::string body_path = dir_.file("textures/oak.bmp");
    const int attempts = count_occurrences(log_text(), "Попытка экспортировать текстуру " + body_path + "\n");
    int uses = 0;
    for (const EXPORT_ENTRY& e : collect_wardrobe_export(current()))
        for (const CAPTURE_MATERIAL& m : e.capture->materials) uses += m.texture && m.texture->path == body_path;
    EXPECT_GT(uses, 4);
    EXPECT_EQ(attempts, uses);

    // The library models are in, as drawn.
    for (int kind : {TESS_KIND_HANGER, TESS_KIND_SHOE_HOLDER})
        EXPECT_NE(text.find("<node id=\"" + current().elements_of_kind(kind).at(0)->geometry()->name + "-"),
                  std::string::npos);

    // What assimp reads back without post-processing: a node per element node (and the root),
    // a mesh per primitive element of each instanced geometry, every material.
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.c_str() + 3), tinyxml2::XML_SUCCESS);
    const auto* root = doc.FirstChildElement("COLLADA");
    std::map<std::string, int> primitives;
    for (const auto* g = root->FirstChildElement("library_geometries")->FirstChildElement(); g; g = g->NextSiblingElement())
        for (const auto* e = g->FirstChildElement("mesh")->FirstChildElement(); e; e = e->NextSiblingElement())
            primitives[std::string("#") + g->Attribute("id")] += e->Name() == std::string("polygons") || e->Name() == std::string("triangles");
    int meshes = 0;
    const auto* wardrobe = root->FirstChildElement("library_visual_scenes")->FirstChildElement()->FirstChildElement();
    for (const auto* node = wardrobe->FirstChildElement("node"); node; node = node->NextSiblingElement("node"))
        meshes += primitives[node->FirstChildElement("instance_geometry")->Attribute("url")];
    const auto counts = assimp_counts(path);
    EXPECT_EQ(counts.at("Nodes"), count_occurrences(text, "<node ") + 1);
    EXPECT_EQ(counts.at("Meshes"), meshes);
    EXPECT_EQ(counts.at("Materials"), count_occurrences(text, "<material "));
    EXPECT_TRUE(is_valid_utf8(text));
}

// Framed doors: every profile and infill is a node; glass is written see-through (A_ONE with its
// opacity); the document still validates and imports.
TEST_F(ColladaTest, PanelledDoorsValidateWithSeeThroughGlass) {
    furnish();
    const int plain_nodes = assimp_counts(export_project("plain.dae")).at("Nodes");
    panel_the_doors();
    const std::string path = export_project();
    const std::string text = read_file(path);
    ASSERT_FALSE(text.empty()) << log_text();
    EXPECT_EQ(schema_errors(path, dir_), "");
    EXPECT_NE(text.find("<transparent opaque=\"A_ONE\">"), std::string::npos);
    EXPECT_NE(text.find("<float sid=\"transparency\">0.300000 </float>"), std::string::npos) << "clear glass";
    EXPECT_NE(text.find("<float sid=\"reflectivity\">1.000000 </float>"), std::string::npos) << "mirror";
    // Door 0: 4 frame profiles, 2 dividers, 3 infills; door 1: 4 and 1; door 2: 4, a divider, a
    // vertical divider and 3 infills -- 23 nodes instead of three door boxes.
    EXPECT_EQ(assimp_counts(path).at("Nodes"), plain_nodes - 3 + 23);
}

TEST_F(ColladaTest, AnUnwritableTargetIsLoggedAndTouchesNothing) {
    const std::string path = dir_.file("missing/wardrobe.dae");
    const std::u16string wide = utf8_to_utf16(path);
    project_collada_export(h_, wide.c_str());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(log_text().find("Невозможно открыть файл " + path + " для записи\n"), std::string::npos);
}

// A write that fails half-way (here: the file size limit) leaves the earlier export as it was and
// no temporary file beside it.
TEST_F(ColladaTest, AFailedWriteLeavesTheEarlierExportAsItWas) {
    const std::string path = export_project();
    const std::string earlier = read_file(path);
    ASSERT_FALSE(earlier.empty());
    furnish();  // a larger document than the limit below lets through

    const size_t limit = log_text().size() + 64 * 1024;
    ASSERT_LT(limit, 1u << 20);
    ASSERT_TRUE(with_file_size_limit(limit, [&] { export_project(); }));

    EXPECT_TRUE(read_file(path) == earlier) << "the earlier export was changed";
    EXPECT_NE(log_text().find("Ошибка записи файла " + path + "\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_TRUE(entry.path() == path || entry.path().extension() == ".bmp") << entry.path();
    EXPECT_GT(read_file(export_project()).size(), limit);  // without the limit it is written
}

}  // namespace
}  // namespace tess::test
