// Library models: loading ".m" libraries (names, replacement, damaged files, folder discovery),
// compiling a model into its list with the capture, and drawing the shipped library.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <chrono>
#include <memory>
#include <thread>

#include "api/workspace.h"
#include "geometry/gmodel.h"
#include "geometry/model.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

using ModelTest = GlEngineTest;

// The defaults give a +z normal, zero texcoords and red, so callers pass only what a test needs to
// vary.
ModelVertex vertex(float x, float y, float z, std::array<float, 3> n = {0, 0, 1}, std::array<float, 2> st = {0, 0}) {
    ModelVertex v;
    v.position = {x, y, z};
    v.normal = n;
    v.texcoord = st;
    v.color = {1, 0, 0, 1};
    return v;
}

// A single triangle in the z = 0 plane with positions and normals, and bounds that match its
// vertices.
ModelRecord triangle_model(const std::u16string& reference, std::vector<std::u16string> names) {
    ModelRecord m;
    m.reference = reference;
    m.names = std::move(names);
    ModelGroup g;
    g.mode = kModeTriangles;
    g.flags = kGroupPositions | kGroupNormals;
    g.vertices = {vertex(0, 0, 0), vertex(10, 0, 0), vertex(0, 10, 0)};
    m.groups.push_back(g);
    m.bounds = {0, 0, 0, 10, 10, 0};
    return m;
}

// The smallest BMP that stb_image reads: 2 x 2 pixels, 24 bits, rows padded to 4 bytes.
std::string tiny_bmp() {
    std::string bmp = {'B', 'M'};
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF); };
    auto u16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xFF), bmp += static_cast<char>(v >> 8); };
    // The file size of 70 is 54 header bytes plus 16 pixel bytes, and the pixel data starts at
    // offset 54.
    u32(70), u32(0), u32(54);
    u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0), u32(0);
    // Each row is two 3-byte pixels plus 2 padding bytes, 8 in all, which gives the 16-byte image
    // size declared in the header.
    for (int row = 0; row < 2; ++row) bmp += std::string("\x20\x80\xC0\x40\x90\xE0\0\0", 8);
    return bmp;
}

// ----------------------------------------------------------------------------------- library

TEST_F(ModelTest, NamesFindTheirModelsAndLaterLibrariesWin) {
    const std::string a = dir_.file("a.m"), b = dir_.file("b.m");
    const std::vector<ModelRecord> first = {triangle_model(u"knob", {u"ручка1", u"knob"}),
                                            triangle_model(u"rail", {u"вешалка"})};
    ASSERT_TRUE(write_model_library_file(a, first));
    ASSERT_TRUE(write_model_library_file(b, std::vector<ModelRecord>{triangle_model(u"other", {u"вешалка"})}));

    MODEL_LIBRARY library;
    library.load_library(a);
    MODEL* knob = library.find(u"ручка1");
    ASSERT_NE(knob, nullptr);
    // Ids follow load order, so knob gets 0 and rail gets 1.
    EXPECT_EQ(knob->id, 0);
    EXPECT_EQ(library.find(u"knob"), knob);
    EXPECT_EQ(library.find("ручка1"), knob) << "UTF-8 names find the same model";
    ASSERT_NE(library.find(u"вешалка"), nullptr);
    EXPECT_EQ(library.find(u"вешалка")->id, 1);
    EXPECT_EQ(library.find(u"нет такой"), nullptr);

    // The second file's model has a new reference, so it is added with id 2 and takes over the
    // shared name, while rail stays in models under its own reference.
    library.load_library(b);
    ASSERT_NE(library.find(u"вешалка"), nullptr);
    EXPECT_EQ(library.find(u"вешалка")->id, 2);
    EXPECT_EQ(library.find(u"вешалка"), library.models.at(u"other").get());
    EXPECT_EQ(library.models.size(), 3u);

    const std::string log = log_text();
    EXPECT_NE(log.find("загружаем библиотеку " + a + "\n"), std::string::npos);
    EXPECT_NE(log.find("-> restore model ref knob\n"), std::string::npos);
    EXPECT_NE(log.find("-> restore model name ручка1\n"), std::string::npos);
    // Four names are restored: three from the first file and one from the second.
    EXPECT_EQ(count_occurrences(log, "-> restore model name "), 4);
}

TEST_F(ModelTest, SameReferenceReplacesTheModel) {
    ModelRecord second = triangle_model(u"knob", {u"new name"});
    second.bounds = {0, 0, 0, 5, 6, 7};
    const std::string path = dir_.file("a.m");
    ASSERT_TRUE(write_model_library_file(path, std::vector<ModelRecord>{triangle_model(u"knob", {u"old name"}), second}));
    MODEL_LIBRARY library;
    library.load_library(path);
    // Both records share the reference knob, so the second replaces the first, takes id 1 and its
    // bounds, yet the first record's name still finds it.
    ASSERT_EQ(library.models.size(), 1u);
    MODEL* model = library.find(u"new name");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(library.find(u"old name"), model);
    EXPECT_EQ(model->id, 1);
    // The extent is the maximum bounds minus the minimum: {5, 6, 7} - {0, 0, 0}.
    EXPECT_EQ(model->extent(), (std::array<float, 3>{5, 6, 7}));
}

TEST_F(ModelTest, DamagedFilesKeepWhatWasReadAndNeverCrash) {
    const std::vector<ModelRecord> models = {triangle_model(u"one", {u"one"}), triangle_model(u"two", {u"two"})};
    const std::vector<uint8_t> bytes = write_model_library(models);
    const std::string whole(bytes.begin(), bytes.end());

    // Cut inside the second record: the first loads.
    write_file(dir_.file("cut.m"), whole.substr(0, whole.size() - 10));
    MODEL_LIBRARY library;
    library.load_library(dir_.file("cut.m"));
    EXPECT_NE(library.find(u"one"), nullptr);
    EXPECT_EQ(library.find(u"two"), nullptr);

    // Counts far beyond the data, and random bytes.
    std::string huge = whole;
    huge[0] = huge[1] = huge[2] = huge[3] = '\xFF';
    write_file(dir_.file("huge.m"), huge.substr(0, 40) + std::string(8, '\xFF'));
    library.load_library(dir_.file("huge.m"));
    std::string noise(4096, '\0');
    // Deterministic pseudo-random bytes, so the test sees the same damaged data on every run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    write_file(dir_.file("noise.m"), noise);
    library.load_library(dir_.file("noise.m"));
    // Whatever the damaged files let through must still compile into a nonzero list.
    for (auto& [reference, model] : library.models) EXPECT_NE(model->list(), 0u);

    // A missing file is logged, not thrown.
    library.load_library(dir_.file("missing.m"));
    EXPECT_NE(log_text().find("Ошибка. Невозможно открыть файл библиотеки " + dir_.file("missing.m") + "\n"),
              std::string::npos);
}

TEST_F(ModelTest, FolderDiscoveryLoadsExactlyTheDotMFiles) {
    const std::vector<ModelRecord> one = {triangle_model(u"a", {u"a"})};
    ASSERT_TRUE(write_model_library_file(dir_.file("lib.m"), one));
    ASSERT_TRUE(write_model_library_file(dir_.file("upper.M"), std::vector<ModelRecord>{triangle_model(u"b", {u"b"})}));
    ASSERT_TRUE(write_model_library_file(dir_.file("lib.m.bak"), std::vector<ModelRecord>{triangle_model(u"c", {u"c"})}));
    std::filesystem::create_directory(dir_.file("folder.m"));

    MODEL_LIBRARY library;
    library.load_folder(dir_.path());
    EXPECT_NE(library.find(u"a"), nullptr);
    // Discovery is case-sensitive and wants the name to end in ".m": upper.M, lib.m.bak and the
    // directory folder.m are all skipped, so exactly one library load is logged.
    EXPECT_EQ(library.find(u"b"), nullptr);
    EXPECT_EQ(library.find(u"c"), nullptr);
    EXPECT_EQ(count_occurrences(log_text(), "загружаем библиотеку "), 1);

    MODEL_LIBRARY empty;
    // A folder holding no libraries and a folder that does not exist both leave the library empty,
    // without errors.
    empty.load_folder(dir_.file("folder.m/"));
    empty.load_folder(dir_.file("no-such-folder/"));
    EXPECT_TRUE(empty.models.empty());
    // The workspace owns one library for the engine's assets folder.
    ASSERT_NE(workspace()->models, nullptr);
}

// ------------------------------------------------------------------------------- compilation

TEST_F(ModelTest, ListIsCompiledOnceWithMaterialsInTheCapture) {
    ModelRecord record = triangle_model(u"m", {u"m"});
    ModelMaterial shiny;
    shiny.flags = kMaterialAmbient | kMaterialDiffuse | kMaterialSpecular | kMaterialShininess | kMaterialEmission;
    shiny.ambient = {0.1f, 0.1f, 0.1f, 1};
    shiny.diffuse = {0.5f, 0.6f, 0.7f, 1};
    shiny.specular = {0.9f, 0.9f, 0.9f, 1};
    shiny.emission = {0.05f, 0, 0, 1};
    shiny.shininess = 64;
    record.materials.push_back(shiny);
    record.groups[0].material = 0;
    // A group without normals keeps the normal given last; texture coordinates are not drawn
    // without their flag; a bad material index counts as none.
    ModelGroup strip;
    strip.mode = kModeTriangleStrip;
    strip.flags = kGroupPositions | kGroupTexcoords;
    strip.material = 7;
    strip.vertices = {vertex(0, 0, 5, {1, 0, 0}, {0.5f, 0.5f}), vertex(1, 0, 5, {1, 0, 0}), vertex(0, 1, 5, {1, 0, 0})};
    record.groups.push_back(strip);
    // The strip carries no normals, so it inherits this last normal, (0, 1, 0), for all three of
    // its vertices.
    record.groups[0].vertices[2].normal = {0, 1, 0};

    MODEL model;
    model.assign(record, dir_.path());
    // assign does not compile anything; the list is built on the first call to list().
    EXPECT_EQ(model.list_id, 0u);
    const uint32_t list = model.list();
    ASSERT_NE(list, 0u);
    EXPECT_TRUE(glIsList(list));
    // A second call returns the same list rather than compiling a new one.
    EXPECT_EQ(model.list(), list);

    const MESH_CAPTURE& c = model.capture;
    ASSERT_EQ(c.batches.size(), 2u);
    ASSERT_EQ(c.materials.size(), 1u);
    // The capture gets one entry for the one material, with each kMaterial flag mapped to its
    // kCapture counterpart.
    EXPECT_EQ(c.materials[0].flags, kCaptureAmbient | kCaptureDiffuse | kCaptureSpecular | kCaptureShininess |
                                        kCaptureEmission);
    EXPECT_EQ(c.materials[0].diffuse, shiny.diffuse);
    EXPECT_EQ(c.materials[0].specular, shiny.specular);
    EXPECT_EQ(c.materials[0].shininess, 64);
    // Triangles are captured as mode 4, and the strip below as 5.
    EXPECT_EQ(c.batches[0].mode, 4u);
    EXPECT_EQ(c.batches[0].material, 0);
    EXPECT_EQ(c.batches[0].positions, (std::vector<float>{0, 0, 0, 10, 0, 0, 0, 10, 0}));
    EXPECT_EQ(c.batches[1].mode, 5u);
    // The material stays in effect: the group has no valid one of its own.
    EXPECT_EQ(c.batches[1].material, 0);
    EXPECT_EQ(c.batches[1].normals, (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(c.batches[1].texcoords, std::vector<float>{}) << "untextured: colours, not texture coordinates";
    // Three vertices with four colour components each give 12.
    EXPECT_EQ(c.batches[1].colors.size(), 12u);

    // Assigning new contents deletes the old list and resets list_id to 0, so the next list()
    // compiles again.
    model.assign(record, dir_.path());
    EXPECT_FALSE(glIsList(list)) << "new contents drop the compiled list";
    EXPECT_EQ(model.list_id, 0u);
}

TEST_F(ModelTest, ModelTexturesComeFromTheLibraryFolder) {
    write_file(dir_.file("chrome.bmp"), tiny_bmp());
    ModelRecord record = triangle_model(u"t", {u"t"});
    // The second texture name has no file in the folder.
    record.textures = {u"chrome.bmp", u"missing.bmp"};
    ModelMaterial textured;
    textured.flags = kMaterialDiffuse;
    textured.texture = 0;
    ModelMaterial missing = textured;
    missing.texture = 1;
    ModelMaterial out_of_range = textured;
    out_of_range.texture = 9;
    record.materials = {textured, missing, out_of_range};
    record.groups[0].flags |= kGroupTexcoords;
    record.groups[0].material = 0;
    // Three copies of the textured group, using materials 0, 1 and 2: a loaded texture, an
    // unloadable one and an out-of-range index.
    record.groups.push_back(record.groups[0]);
    record.groups.back().material = 1;
    record.groups.push_back(record.groups[0]);
    record.groups.back().material = 2;
    ASSERT_TRUE(write_model_library_file(dir_.file("tex.m"), std::vector<ModelRecord>{record}));

    MODEL_LIBRARY library;
    library.load_library(dir_.file("tex.m"));
    MODEL* model = library.find(u"t");
    ASSERT_NE(model, nullptr);
    // There is one slot per texture name, and the slot stays null when the file cannot be loaded.
    ASSERT_EQ(model->texture_refs.size(), 2u);
    ASSERT_NE(model->texture_refs[0], nullptr);
    EXPECT_NE(model->texture_refs[0]->gl_name, 0u);
    EXPECT_EQ(model->texture_refs[1], nullptr);
    ASSERT_NE(model->list(), 0u);

    const MESH_CAPTURE& c = model->capture;
    ASSERT_EQ(c.batches.size(), 3u);
    EXPECT_EQ(c.materials[c.batches[0].material].texture, model->texture_refs[0]);
    // A textured batch keeps 3 × 2 texture coordinates and drops its colours.
    EXPECT_EQ(c.batches[0].texcoords.size(), 6u);
    EXPECT_TRUE(c.batches[0].colors.empty());
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(c.batches[i].texcoords.empty()) << "an unloadable or out-of-range texture counts as none";
        EXPECT_EQ(c.materials[c.batches[i].material].texture, nullptr);
    }
    // Compiling the list does not leave 2D texturing enabled.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// ---------------------------------------------------------------------- the shipped library

std::string shipped_library_path() {
    const char* run_dir = std::getenv("MORVANE_RUN_DIR");
    // An empty MORVANE_RUN_DIR counts as unset.
    if (run_dir && *run_dir) return std::string(run_dir) + "/assets/wardrobe.m";
    // The test executable lies in <build>/tests, the run directory is <build>/run.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string() + "/run/assets/wardrobe.m";
}

TEST_F(ModelTest, ShippedLibraryHasEveryModelAndEachDraws) {
    const std::string path = shipped_library_path();
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " (built by the model_library target)";
    MODEL_LIBRARY library;
    library.load_library(path);

    glViewport(0, 0, 64, 64);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    // w = 0 makes this a directional light shining along +z in eye space.
    const GLfloat light[4] = {0, 0, 1, 0};
    std::vector<int> ids;
    for (const char16_t* name : {u"ручка1", u"вешалка", u"держатель_для_обуви"}) {
        SCOPED_TRACE(::testing::Message() << "model " << (ids.size() + 1));
        MODEL* model = library.find(name);
        ASSERT_NE(model, nullptr);
        ids.push_back(model->id);
        GMODEL node;
        node.set_model(model);
        const auto e = node.size;
        // Each of the node's three size components must be positive for the product to pass.
        EXPECT_GT(e[0] * e[1] * e[2], 0);

        // Looking obliquely at the model's bounds, centred and fitted into the window.
        const auto& b = model->bounds;
        // Using 0.9 of the largest extent as the half-width keeps the rotated model inside the
        // window, and the depth range of ±4 × half keeps it from being clipped.
        const float half = std::max({e[0], e[1], e[2]}) * 0.9f;
        const float cx = (b[0] + b[3]) / 2, cy = (b[1] + b[4]) / 2, cz = (b[2] + b[5]) / 2;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-half, half, -half, half, -4 * half, 4 * half);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        const Matrix view = rotate(rotate(identity_matrix(), 30, 1, 0, 0), 40, 0, 1, 0);
        // The model is first moved so its bounds centre lies at the origin, then rotated by the
        // oblique view.
        node.render(mul(translate(identity_matrix(), -cx, -cy, -cz), view), false);
        glFinish();
        std::vector<uint8_t> rgb(64 * 64 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 64, 64, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int drawn = 0;
        // A pixel counts as drawn when any channel is nonzero; more than 100 of the 4096 must be
        // drawn.
        for (size_t i = 0; i < rgb.size(); i += 3) drawn += rgb[i] + rgb[i + 1] + rgb[i + 2] > 0 ? 1 : 0;
        EXPECT_GT(drawn, 100) << drawn;

        // Rendering compiles the list and fills the capture.
        EXPECT_NE(model->list_id, 0u);
        EXPECT_FALSE(model->capture.batches.empty());
        ExportList exported;
        node.collect_export(exported);
        ASSERT_EQ(exported.size(), 1u);
        // The export refers to the model's own capture rather than to a copy.
        EXPECT_EQ(exported[0].capture, &model->capture);
    }
    std::sort(ids.begin(), ids.end());
    // Three distinct ids from one file show three separate models, whatever order the names map
    // to.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace tess::test
