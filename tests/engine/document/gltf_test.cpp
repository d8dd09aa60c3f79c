// The glTF export: the container and the triangles, texture coordinates and units of small captures
// read back from the file's own description, the images embedded for each kind of source file, and
// real wardrobes checked by the Khronos validator and read by assimp beside their Collada export.
#include "tessarine.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "base/number_text.h"
#include "document/gltf_export.h"
#include "texture/image_decode.h"
#include "engine/support/decimal_comma_locale.h"
#include "engine/document/export_fixture.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

// ---- Reading a file back ------------------------------------------------------------------------

// A little-endian unsigned number of `size` bytes.
uint32_t unsigned_at(const std::string& bytes, size_t at, size_t size = 4) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// The JSON and binary chunks of a .glb; fails the test when the container is malformed.
struct Glb {
    std::string json, bin;
};

Glb split_glb(const std::string& bytes) {
    Glb glb;
    EXPECT_GE(bytes.size(), 20u);
    if (bytes.size() < 20) return glb;
    EXPECT_EQ(bytes.substr(0, 4), "glTF");
    EXPECT_EQ(unsigned_at(bytes, 4), 2u);
    EXPECT_EQ(unsigned_at(bytes, 8), bytes.size());
    const uint32_t json_length = unsigned_at(bytes, 12);
    EXPECT_EQ(bytes.substr(16, 4), "JSON");
    EXPECT_EQ(json_length % 4, 0u);
    glb.json = bytes.substr(20, json_length);
    const size_t bin_at = 20 + json_length;
    if (bin_at + 8 <= bytes.size()) {
        EXPECT_EQ(bytes.substr(bin_at + 4, 4), std::string("BIN\0", 4));
        glb.bin = bytes.substr(bin_at + 8, unsigned_at(bytes, bin_at));
    }
    return glb;
}

// The objects of the top-level array `key` of the compact description, as text.
std::vector<std::string> json_objects(const std::string& json, const std::string& key) {
    std::vector<std::string> objects;
    size_t at = json.find("\"" + key + "\":[{");
    if (at == std::string::npos) return objects;
    at = json.find('[', at) + 1;
    int depth = 0;
    size_t start = at;
    for (; at < json.size(); ++at) {
        const char c = json[at];
        if (c == '{' || c == '[') {
            if (depth++ == 0) start = at;
        } else if (c == '}' || c == ']') {
            if (depth == 0) break;
            if (--depth == 0) objects.push_back(json.substr(start, at - start + 1));
        }
    }
    return objects;
}

// The number after "key": in an object's text, or `fallback`.
double json_value(const std::string& object, const std::string& key, double fallback = -1) {
    const size_t at = object.find("\"" + key + "\":");
    return at == std::string::npos ? fallback : parse_double(object.substr(at + key.size() + 3)).value_or(fallback);
}

// The numbers of the array after "key": in an object's text.
std::vector<double> json_array(const std::string& object, const std::string& key) {
    std::vector<double> values;
    size_t at = object.find("\"" + key + "\":[");
    if (at == std::string::npos) return values;
    for (at += key.size() + 4; at < object.size() && object[at - 1] != ']'; at = object.find_first_of(",]", at) + 1)
        values.push_back(parse_double(object.substr(at)).value_or(NAN));
    return values;
}

// The values of an accessor, component by component, vertex after vertex.
std::vector<double> accessor_values(const Glb& glb, int accessor) {
    const std::string a = json_objects(glb.json, "accessors").at(static_cast<size_t>(accessor));
    const std::string view = json_objects(glb.json, "bufferViews").at(static_cast<size_t>(json_value(a, "bufferView")));
    const std::map<std::string, size_t> widths = {{"\"SCALAR\"", 1}, {"\"VEC2\"", 2}, {"\"VEC3\"", 3}, {"\"VEC4\"", 4}};
    std::smatch type;
    std::regex_search(a, type, std::regex("\"type\":(\"[A-Z0-9]+\")"));
    const size_t components = widths.at(type[1]);
    const int component_type = static_cast<int>(json_value(a, "componentType"));
    const size_t size = component_type == 5126 || component_type == 5125 ? 4 : 2;
    const size_t stride = static_cast<size_t>(json_value(view, "byteStride", static_cast<double>(components * size)));
    const size_t base = static_cast<size_t>(json_value(view, "byteOffset", 0) + json_value(a, "byteOffset", 0));
    std::vector<double> values;
    for (size_t i = 0; i < static_cast<size_t>(json_value(a, "count")); ++i)
        for (size_t c = 0; c < components; ++c) {
            const size_t at = base + i * stride + c * size;
            if (component_type == 5126) {
                float f;
                std::memcpy(&f, glb.bin.data() + at, 4);
                values.push_back(f);
            } else {
                values.push_back(unsigned_at(glb.bin, at, size));
            }
        }
    return values;
}

// The accessor of a primitive's attribute ("POSITION", ...) or of its indices ("indices").
int primitive_accessor(const std::string& primitive, const std::string& name) {
    return static_cast<int>(json_value(primitive, name));
}

std::string validator_dir() { return MORVANE_GLTF_VALIDATOR_DIR; }

// The Khronos validator's report on a file: the counts line, then a line per message. The
// validator is installed into the build tree on first use.
std::string validator_report(const std::string& file) {
    const std::string source = MORVANE_SOURCE_DIR;
    const std::string installed = run("bash '" + source + "/tools/install-gltf-validator.sh' '" + validator_dir() + "'");
    if (!fs::exists(validator_dir() + "/node_modules/gltf-validator/package.json"))
        return "the validator could not be installed:\n" + installed;
    return run("node '" + source + "/tests/engine/document/validate_gltf.js' '" + validator_dir() + "' '" + file + "'");
}

// The validator finds neither errors nor warnings in the file (infos and hints may remain).
void expect_valid(const std::string& file) {
    const std::string report = validator_report(file);
    EXPECT_EQ(report.rfind("errors 0 warnings 0 ", 0), 0u) << report;
}

// A capture recorded without OpenGL.
MESH_CAPTURE& recorded(MESH_CAPTURE& capture) {
    capture.gl_output = false;
    return capture;
}

// ---- Small captures -----------------------------------------------------------------------------

TEST(GltfFile, AStripAndAPolygonBecomeTrianglesInTheirWindingInMetres) {
    RASTER raster;  // without image data: the coordinates are written, no image is embedded
    MESH_CAPTURE capture;
    recorded(capture).set_texture(&raster);
    capture.begin(kPrimTriangleStrip);
    for (int k = 0; k < 5; ++k) {
        capture.normal(0, 0, 2);  // not of unit length
        capture.texcoord(static_cast<float>(k), 0.25f);
        capture.vertex(static_cast<float>(k % 2) * 1000, static_cast<float>(k / 2) * 500, 250);
    }
    capture.end();
    capture.begin(kPrimPolygon);  // another mode: a primitive of its own
    for (int k = 0; k < 4; ++k) {
        capture.normal(0, 1, 0);
        capture.texcoord(0, 1);
        capture.vertex(static_cast<float>(k), 0, static_cast<float>(k * k));
    }
    capture.end();
    const Glb glb = split_glb(build_glb({{"Gstrip", translate(identity_matrix(), 100, 2000, -300), &capture}}));

    const std::vector<std::string> primitives = json_objects(glb.json, "primitives");
    ASSERT_EQ(primitives.size(), 2u) << glb.json;
    // A strip alternates the order of its first two corners; a polygon fans from its first corner.
    EXPECT_EQ(accessor_values(glb, primitive_accessor(primitives[0], "indices")),
              (std::vector<double>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    EXPECT_EQ(accessor_values(glb, primitive_accessor(primitives[1], "indices")),
              (std::vector<double>{0, 1, 2, 0, 2, 3}));
    const std::vector<double> positions = accessor_values(glb, primitive_accessor(primitives[0], "POSITION"));
    ASSERT_EQ(positions.size(), 15u);
    EXPECT_FLOAT_EQ(positions[3 * 3 + 0], 1.0f);
    EXPECT_FLOAT_EQ(positions[3 * 3 + 1], 0.5f);
    EXPECT_FLOAT_EQ(positions[3 * 3 + 2], 0.25f);
    EXPECT_EQ(accessor_values(glb, primitive_accessor(primitives[0], "NORMAL")),
              (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}));
    // The texture's rows run the other way: t becomes 1 - t.
    EXPECT_EQ(accessor_values(glb, primitive_accessor(primitives[0], "TEXCOORD_0")),
              (std::vector<double>{0, 0.75, 1, 0.75, 2, 0.75, 3, 0.75, 4, 0.75}));
    EXPECT_EQ(accessor_values(glb, primitive_accessor(primitives[1], "TEXCOORD_0")),
              (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0}));
    // The node's translation in metres; the bounds the format requires, exact.
    EXPECT_NE(glb.json.find("\"matrix\":[1,0,0,0,0,1,0,0,0,0,1,0,0.10000000149011612,2,-0.30000001192092896,1]"),
              std::string::npos)
        << glb.json;
    EXPECT_NE(glb.json.find("\"min\":[0,0,0.25],\"max\":[1,1,0.25]"), std::string::npos) << glb.json;
    EXPECT_EQ(glb.json.find("\"images\""), std::string::npos);  // nothing to embed
    EXPECT_EQ(glb.json.find("baseColorTexture"), std::string::npos);
}

TEST(GltfFile, NodesAreNamedAsInColladaAndSharedCapturesWrittenOnce) {
    MESH_CAPTURE shared, empty, lines;
    recorded(shared).set_diffuse({0.5f, 0.25f, 0.125f, 0.5f});
    shared.begin(kPrimTriangles);
    for (int k = 0; k < 3; ++k) shared.vertex(static_cast<float>(k), 1, 0);
    shared.end();
    recorded(empty);
    recorded(lines).begin(kPrimLines);
    lines.vertex(0, 0, 0);
    lines.vertex(1, 0, 0);
    lines.end();
    const std::string bytes = build_glb({{"Gполка 1", identity_matrix(), &shared},
                                         {"Gempty", identity_matrix(), &empty},
                                         {"\xEF\xEE\xEB\xEA\xE0", identity_matrix(), &shared},
                                         {"Glines", identity_matrix(), &lines}});
    const Glb glb = split_glb(bytes);
    EXPECT_EQ(json_objects(glb.json, "meshes").size(), 1u) << glb.json;
    EXPECT_EQ(json_objects(glb.json, "materials").size(), 1u);
    const std::vector<std::string> nodes = json_objects(glb.json, "nodes");
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], "{\"name\":\"wardrobe\",\"children\":[1,2,3]}");
    EXPECT_EQ(nodes[1], "{\"name\":\"Gполка_1-00000001\",\"mesh\":0}");  // no matrix for the identity
    EXPECT_EQ(nodes[2], "{\"name\":\"полка-00000003\",\"mesh\":0}");      // Windows-1251 bytes read as such
    EXPECT_EQ(nodes[3], "{\"name\":\"Glines-00000004\"}");                  // nothing with faces to show
    EXPECT_NE(glb.json.find("\"baseColorFactor\":[0.5,0.25,0.125,1]"), std::string::npos) << glb.json;
    EXPECT_TRUE(is_valid_utf8(glb.json));
    const TempDir dir;
    write_file(dir.file("small.glb"), bytes);
    expect_valid(dir.file("small.glb"));
}

TEST(GltfFile, AnEmptyListIsAValidFile) {
    const std::string bytes = build_glb({});
    const Glb glb = split_glb(bytes);
    EXPECT_TRUE(glb.bin.empty());
    EXPECT_NE(glb.json.find("\"nodes\":[{\"name\":\"wardrobe\"}]"), std::string::npos) << glb.json;
    const TempDir dir;
    write_file(dir.file("empty.glb"), bytes);
    expect_valid(dir.file("empty.glb"));
}

// ---- Embedded images ----------------------------------------------------------------------------

TEST(GltfImages, JpegUnlessTheImageNeedsAlpha) {
    const auto opaque = make_pixels(4, 2, [](int x, int y) { return Rgba{uint8_t(40 * x), uint8_t(90 * y), 7, 255}; });
    const auto clear = make_pixels(4, 2, [](int x, int) { return Rgba{200, 100, 50, uint8_t(x == 0 ? 0 : 255)}; });
    struct Case {
        const char* what;
        std::string source;
        const char* mime_type;
        bool kept;  // the source bytes themselves
    };
    const Case cases[] = {
        {"JPEG", encode_jpg(4, 2, opaque), "image/jpeg", true},
        {"opaque PNG", encode_png(4, 2, opaque), "image/jpeg", false},
        {"PNG with alpha", encode_png(4, 2, clear), "image/png", true},
        {"BMP", encode_bmp(4, 2, opaque), "image/jpeg", false},
        {"BMP with alpha", encode_bmp(4, 2, clear), "image/png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string mime_type;
        const std::vector<unsigned char> source(c.source.begin(), c.source.end());
        const std::vector<unsigned char> out = embedded_image(source, mime_type);
        EXPECT_EQ(mime_type, c.mime_type);
        EXPECT_EQ(out == source, c.kept);
        std::string reason;
        const std::optional<DecodedImage> decoded = decode_image_rgba(out, reason);
        ASSERT_TRUE(decoded) << reason;
        EXPECT_EQ(decoded->width, 4);
        EXPECT_EQ(decoded->height, 2);
        if (std::string(c.mime_type) == "image/png") {
            EXPECT_EQ(decoded->pixels, clear);
        }
    }
    std::string mime_type;
    EXPECT_TRUE(embedded_image({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, mime_type).empty());
}

// ---- Real wardrobes -----------------------------------------------------------------------------

class GltfTest : public ExportTest {
protected:
    std::string export_gltf(const std::string& name = "wardrobe.glb") { return export_project(name, project_gltf_export); }
};

// Three numbers after `label` in an assimp report: "Minimum point      (x y z)".
std::array<double, 3> assimp_point(const std::string& report, const std::string& label) {
    std::array<double, 3> point{-1e9, -1e9, -1e9};
    const size_t at = report.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << label << " in:\n" << report;
        return point;
    }
    std::sscanf(report.c_str() + report.find('(', at), "(%lf %lf %lf)", &point[0], &point[1], &point[2]);
    return point;
}

TEST_F(GltfTest, AFreshCarcassIsThreeByTwoMetresStandingOnTheFloorWithItsFrontTowardsZ) {
    const std::string path = export_gltf();
    ASSERT_TRUE(fs::exists(path)) << log_text();
    const std::string report = assimp_info(path);
    const auto low = assimp_point(report, "Minimum point");
    const auto high = assimp_point(report, "Maximum point");
    EXPECT_NEAR(low[0], -1.5, 1e-5);
    EXPECT_NEAR(high[0], 1.5, 1e-5);
    EXPECT_NEAR(low[1], 0, 1e-5);
    EXPECT_NEAR(high[1], 2, 1e-5);
    // Centred in depth: the carcass's front at z = 0.3, its back at -0.3, and the back panel 3 mm
    // behind it.
    EXPECT_NEAR(high[2], 0.3, 1e-5);
    EXPECT_NEAR(low[2], -0.303, 1e-5);
    expect_valid(path);
}

TEST_F(GltfTest, AFurnishedWardrobeValidatesAndReadsLikeItsColladaExport) {
    // The door's image has transparent pixels: it is embedded as PNG, the others as JPEG.
    const auto pixels = make_pixels(4, 4, [](int x, int y) { return Rgba{uint8_t(60 * x), uint8_t(60 * y), 90, uint8_t(x ? 255 : 0)}; });
    furnish("other/oak.png", encode_png(4, 4, pixels));
    const int edits = notifications(1);
    const std::string path = export_gltf();
    const std::string bytes = read_file(path);
    ASSERT_FALSE(bytes.empty()) << log_text();
    EXPECT_EQ(notifications(1), edits);  // the export sends nothing
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.file("out")), fs::directory_iterator()), 1);

    expect_valid(path);

    const Glb glb = split_glb(bytes);
    EXPECT_EQ(count_occurrences(glb.json, "\"mimeType\":\"image/jpeg\""), 2) << glb.json.substr(glb.json.find("\"images\""));
    EXPECT_EQ(count_occurrences(glb.json, "\"mimeType\":\"image/png\""), 1);
    // Every element's nodes, named as the Collada export names them.
    for (int kind : {TESS_KIND_HANGER, TESS_KIND_SHOE_HOLDER, TESS_KIND_DOOR, TESS_KIND_DRAWER})
        EXPECT_NE(glb.json.find("\"name\":\"" + current().elements_of_kind(kind).at(0)->geometry()->name + "-"),
                  std::string::npos)
            << kind;
    // The doors stand at the front, towards +Z.
    int doors = 0;
    for (const std::string& node : json_objects(glb.json, "nodes")) {
        if (node.find("\"name\":\"GDoor") == std::string::npos) continue;
        ++doors;
        const std::vector<double> matrix = json_array(node, "matrix");
        ASSERT_EQ(matrix.size(), 16u) << node;
        EXPECT_GT(matrix[14], 0.25) << node;
    }
    EXPECT_EQ(doors, 3);

    const std::string collada = export_project("wardrobe.dae", project_collada_export);
    const auto counts = assimp_counts(path);
    const auto collada_counts = assimp_counts(collada);
    EXPECT_EQ(counts.at("Meshes"), collada_counts.at("Meshes"));
    // assimp adds a default material of its own to every glTF file it reads.
    EXPECT_EQ(counts.at("Materials"), collada_counts.at("Materials") + 1);
    EXPECT_EQ(static_cast<int>(json_objects(glb.json, "materials").size()), collada_counts.at("Materials"));
    const std::string info = assimp_info(path);
    EXPECT_NE(info.find("Textures (embed.):  3"), std::string::npos) << info;
    EXPECT_NEAR(assimp_point(info, "Minimum point")[1], 0, 1e-5);
    EXPECT_NEAR(assimp_point(info, "Maximum point")[1], 2, 1e-5);
}

// Mirrors become smooth metal, glass blends with its alpha; the file stays valid.
TEST_F(GltfTest, MirrorAndGlassPanelsBecomeSmoothMetalAndBlendedMaterials) {
    furnish();
    panel_the_doors();
    const std::string path = export_gltf();
    const std::string bytes = read_file(path);
    ASSERT_FALSE(bytes.empty()) << log_text();
    expect_valid(path);
    const Glb glb = split_glb(bytes);
    int metals = 0, blended = 0, opaque_metals = 0;
    for (const std::string& material : json_objects(glb.json, "materials")) {
        const bool metal = material.find("\"metallicFactor\":1,") != std::string::npos;
        const bool blend = material.find("\"alphaMode\":\"BLEND\"") != std::string::npos;
        metals += metal;
        blended += blend;
        if (metal) {
            EXPECT_NEAR(json_value(material, "roughnessFactor"), 0.05, 1e-6) << material;
            opaque_metals += !blend;
        }
        if (blend) {
            const std::vector<double> base = json_array(material, "baseColorFactor");
            ASSERT_EQ(base.size(), 4u) << material;
            EXPECT_LT(base[3], 1) << material;
        }
    }
    EXPECT_EQ(metals, 2) << "silver and bronze mirror";
    EXPECT_EQ(opaque_metals, 2);
    EXPECT_EQ(blended, 2) << "clear and frosted glass";
    const std::string info = assimp_info(path);
    EXPECT_NE(info.find("Materials:"), std::string::npos) << info;
}

TEST_F(GltfTest, TheFileIsTheSameUnderADecimalCommaLocale) {
    furnish();
    const std::string plain = read_file(export_gltf("c.glb"));
    ASSERT_FALSE(plain.empty());
    DecimalCommaLocale comma;
    ASSERT_TRUE(comma.active()) << comma.problem();
    EXPECT_EQ(read_file(export_gltf("comma.glb")), plain);
}

TEST_F(GltfTest, AFailedWriteIsLoggedOnceAndLeavesNoFile) {
    struct Case {
        const char* what;
        std::string path;
        std::string line;
    };
    fs::create_directories(dir_.file("taken.glb"));  // a folder cannot be replaced by the file
    const Case cases[] = {
        {"missing folder", dir_.file("missing/wardrobe.glb"), "Невозможно открыть файл " + dir_.file("missing/wardrobe.glb") + " для записи\n"},
        {"folder in the way", dir_.file("taken.glb"), "Ошибка записи файла " + dir_.file("taken.glb") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = log_text();
        const std::u16string wide = utf8_to_utf16(c.path);
        project_gltf_export(h_, wide.c_str());
        const std::string added = log_text().substr(before.size());
        EXPECT_EQ(count_occurrences(added, "\n"), 1) << added;
        EXPECT_NE(added.find(c.line), std::string::npos) << added;
    }
    EXPECT_FALSE(fs::exists(dir_.file("missing")));
    EXPECT_TRUE(fs::is_directory(dir_.file("taken.glb")));
    EXPECT_TRUE(fs::is_empty(dir_.file("taken.glb")));
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(GltfTest, AnExistingFileIsReplacedWhole) {
    const std::string path = dir_.file("scene.glb");
    write_file(path, std::string(1 << 20, 'x'));
    chmod(path.c_str(), 0640);
    const std::u16string wide = utf8_to_utf16(path);
    project_gltf_export(h_, wide.c_str());
    const std::string bytes = read_file(path);
    EXPECT_EQ(unsigned_at(bytes, 8), bytes.size());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace tess::test
