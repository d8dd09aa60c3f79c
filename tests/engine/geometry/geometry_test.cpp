// Geometry nodes: matrix helpers against OpenGL's own, the mesh capture, the display-list life
// cycle with the workspace's name allocator, clones, drawing, the XML form (also inside an
// element's), element copies and the dump.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <tinyxml2.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <memory>
#include <thread>

#include "api/workspace.h"
#include "base/list_names.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/text.h"
#include "texture/texture.h"
#include "geometry/geometry.h"
#include "geometry/gmodel.h"
#include "geometry/shapes.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_entity.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

// A workspace (for the list-name allocator) and a current OpenGL context.
using GeometryTest = GlEngineTest;

// A node emitting one triangle, counting its compilations.
class TriangleNode : public GEOMETRY {
public:
    // emit() runs once per compile, so `emits` tells a fresh compilation apart from a draw that
    // reuses the compiled list. The corners (0,0), (20,0), (0,20) make a right triangle of area
    // 200 square units.
    void emit() override {
        ++emits;
        capture->begin(kPrimTriangles);
        capture->normal(0, 0, 1);
        capture->vertex(0, 0, 0);
        capture->vertex(20, 0, 0);
        capture->vertex(0, 20, 0);
        capture->end();
    }
    // build() consults this flag; the PersistentListIsNotRebuilt test shows that a persistent node
    // with a list already compiled skips the second emit.
    bool is_persistent() const override { return persistent; }
    int emits = 0;
    bool persistent = false;
};

// With the orthographic view of -32..32 over 64 pixels, one world unit is one pixel and the world
// origin falls on pixel (32, 32).
constexpr int kPictureSize = 64;  // the test context's window

// Draws into the back buffer with an orthographic view of x, y in -32..32 and returns RGB rows.
std::vector<uint8_t> picture(const std::function<void()>& draw, std::array<float, 3> clear = {0, 0, 0}) {
    glViewport(0, 0, kPictureSize, kPictureSize);
    glClearColor(clear[0], clear[1], clear[2], 1);
    // Depth is cleared as well, so boxes drawn in an earlier picture cannot hide faces in this
    // one.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The depth range is wide so that nodes several hundred units deep are not clipped by the near
    // and far planes.
    glOrtho(-32, 32, -32, 32, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    // Waits until the drawing has finished before the back buffer is read.
    glFinish();
    std::vector<uint8_t> rgb(kPictureSize * kPictureSize * 3);
    glReadBuffer(GL_BACK);
    // Tightly packed rows keep the buffer at exactly 64 × 64 × 3 bytes. Pixel (x, y) starts at (y
    // * 64 + x) * 3, with row 0 at the bottom.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kPictureSize, kPictureSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

int count_pixels(const std::vector<uint8_t>& rgb, const std::function<bool(int, int, int)>& match) {
    int count = 0;
    // Steps one RGB triple at a time; the i + 2 guard stops before a trailing partial triple.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) count += match(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
    return count;
}

int count_not_black(const std::vector<uint8_t>& rgb) {
    // Any nonzero channel counts, so even a dimly lit pixel is "not black".
    return count_pixels(rgb, [](int r, int g, int b) { return r + g + b > 0; });
}

void expect_matrix_near(const Matrix& a, const float* b) {
    // Matrix indexes its 16 floats in the same order glGetFloatv returns them. The tolerance
    // absorbs rounding differences between these helpers and the driver's own arithmetic.
    for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "element " << i;
}

// ------------------------------------------------------------------------------------ matrices

TEST_F(GeometryTest, MatrixHelpersPostMultiplyLikeTheFixedFunctionCalls) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(10, -20, 30);
    glRotatef(35, 1, 2, 0.5f);
    glScalef(2, 3, 4);
    GLfloat expected[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, expected);
    // Each helper post-multiplies the matrix it is given, as the fixed-function calls do to the
    // current matrix. The innermost call, translate, therefore ends up as the leftmost factor.
    expect_matrix_near(scale(rotate(translate(identity_matrix(), 10, -20, 30), 35, 1, 2, 0.5f), 2, 3, 4), expected);

    // mul(A, B) applies A first: a translation then a scaling scales the translated point.
    const Matrix t = translate(identity_matrix(), 1, 0, 0);
    const Matrix s = scale(identity_matrix(), 2, 2, 2);
    // mul(t, s) applied to (1, 0, 0): the translation gives x = 2, then the scaling gives 4.
    EXPECT_FLOAT_EQ(transform_point(mul(t, s), 1, 0, 0)[0], 4);
    // mul(s, t) applied to (1, 0, 0): the scaling gives x = 2, then the translation gives 3.
    EXPECT_FLOAT_EQ(transform_point(mul(s, t), 1, 0, 0)[0], 3);
    // Quarter turns are exact, so their matrices print without "-0.000000" and reproduce themselves.
    EXPECT_EQ(rotate(identity_matrix(), 90, 1, 0, 0), (Matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}));
    // Exact equality holds only if a quarter turn yields sines and cosines of exactly 0 and ±1:
    // here the x axis maps onto the y axis.
    EXPECT_EQ(transform_point(rotate(identity_matrix(), 90, 0, 0, 1), 1, 0, 0), (std::array<float, 3>{0, 1, 0}));
    // A half turn about y sends +x to exactly -x, with no tiny residue in y or z.
    EXPECT_EQ(transform_point(rotate(identity_matrix(), -180, 0, 1, 0), 1, 0, 0), (std::array<float, 3>{-1, 0, 0}));
    GTUBE turned;
    // transform_base is saved as its own attribute beside transform (see the attribute order
    // checked in SaveWritesColourTextureAndTransforms).
    turned.transform_base = rotate(identity_matrix(), 90, 1, 0, 0);
    turned.set_position(734, 100, 16);
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    TextureList used;
    turned.save_xml(*e, used);
    // A negative zero would print as "-0.000000"; the exact quarter-turn matrix must produce none.
    EXPECT_EQ(std::string(e->Attribute("transform")).find("-0.0"), std::string::npos);
    GTUBE reloaded;
    // A null texture registry is enough here, because a tube has no texture binding.
    reloaded.load_xml(e, nullptr);
    reloaded.set_position(734, 100, 16);
    tinyxml2::XMLElement* again = doc.NewElement("geometry");
    reloaded.save_xml(*again, used);
    // Saving the reloaded node must yield the identical string, proving that the printed matrix
    // reads back to itself.
    EXPECT_STREQ(again->Attribute("transform"), e->Attribute("transform"));
}

// ----------------------------------------------------------------------------------- capture

TEST(MeshCapture, RecordsMaterialsAndPerVertexData) {
    MESH_CAPTURE c;
    // This plain TEST has no OpenGL context, so the capture only records and passes nothing on to
    // GL.
    c.gl_output = false;
    // The raster is never loaded; only its address is compared.
    RASTER texture;

    // No material yet: the batch has none and records colours.
    c.begin(kPrimLines);
    c.normal(0, 1, 0);
    c.vertex(1, 2, 3);
    c.end();
    ASSERT_EQ(c.batches.size(), 1u);
    EXPECT_EQ(c.batches[0].material, -1);
    EXPECT_EQ(c.batches[0].normals, (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(c.batches[0].colors, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_TRUE(c.materials.empty());

    // A colour material is stored once, at the first begin after it changed.
    c.set_ambient({0.1f, 0.2f, 0.3f, 1});
    c.color(0.5f, 0.5f, 0.5f, 1);
    c.begin(kPrimTriangles);
    c.vertex(0, 0, 0);
    c.end();
    c.begin(kPrimTriangles);
    c.end();
    ASSERT_EQ(c.materials.size(), 1u);
    EXPECT_EQ(c.materials[0].flags, kCaptureAmbient);
    EXPECT_EQ(c.batches[1].material, 0);
    EXPECT_EQ(c.batches[2].material, 0);
    EXPECT_EQ(c.batches[1].colors, (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));

    // A texture is a new material (diffuse flag) and switches the vertices to texture coordinates.
    c.set_texture(&texture);
    c.texcoord(0.25f, 0.75f);
    c.begin(kPrimQuads);
    c.normal(0, 0, 1);
    c.vertex(4, 5, 6);
    c.end();
    ASSERT_EQ(c.materials.size(), 2u);
    EXPECT_EQ(c.materials[1].flags, kCaptureAmbient | kCaptureDiffuse);
    EXPECT_EQ(c.materials[1].texture, &texture);
    EXPECT_EQ(c.batches[3].material, 1);
    EXPECT_EQ(c.batches[3].texcoords, (std::vector<float>{0.25f, 0.75f}));
    EXPECT_TRUE(c.batches[3].colors.empty());

    // Setting the same texture again is no change.
    c.set_texture(&texture);
    // Passing the pointer already set leaves material_changed false, so the next begin() would not
    // add a duplicate material.
    EXPECT_FALSE(c.material_changed);

    // reset() returns the batches, the materials, the current material and the current colour to
    // their empty or zero state.
    c.reset();
    EXPECT_TRUE(c.batches.empty());
    EXPECT_TRUE(c.materials.empty());
    EXPECT_EQ(c.material.flags, 0u);
    EXPECT_EQ(c.material.texture, nullptr);
    EXPECT_EQ(c.current_color, (Rgba{0, 0, 0, 0}));
}

// -------------------------------------------------------------------------------- life cycle

TEST_F(GeometryTest, DrawingCompilesOnceAndRecompilingKeepsTheListName) {
    TriangleNode node;
    // A fresh node is white at half alpha.
    EXPECT_EQ(node.color, (Rgba{1, 1, 1, 0.5f}));
    // A list_id of 0 means no list has been compiled yet; render() compiles on first use.
    EXPECT_EQ(node.list_id, 0u);
    const auto first = picture([&] { node.render(identity_matrix(), false); });
    EXPECT_EQ(node.emits, 1);
    ASSERT_NE(node.list_id, 0u);
    EXPECT_TRUE(glIsList(node.list_id));
    // At one unit per pixel the triangle covers about 200 pixels. The bound of 100 leaves room for
    // rasterisation at its edges.
    EXPECT_GT(count_not_black(first), 100);

    const uint32_t name = node.list_id;
    // The second draw calls the compiled list and does not emit again.
    picture([&] { node.render(identity_matrix(), false); });
    EXPECT_EQ(node.emits, 1);

    // An explicit build() recompiles into the list name the node already owns instead of
    // allocating a new one.
    node.build();
    EXPECT_EQ(node.emits, 2);
    EXPECT_EQ(node.list_id, name);
    ASSERT_NE(node.capture, nullptr);
    ASSERT_EQ(node.capture->batches.size(), 1u) << "the capture is reset on every compile";
    // The flat colour is the material of an untextured node.
    ASSERT_EQ(node.capture->materials.size(), 1u);
    // emit() never sets a material, so the node's flat colour becomes the single ambient and
    // diffuse material, with node.color as its diffuse value.
    EXPECT_EQ(node.capture->materials[0].flags, kCaptureAmbient | kCaptureDiffuse);
    EXPECT_EQ(node.capture->materials[0].diffuse, node.color);
}

TEST_F(GeometryTest, PersistentListIsNotRebuilt) {
    TriangleNode node;
    node.persistent = true;
    node.build();
    node.build();
    EXPECT_EQ(node.emits, 1);
    // Only the second build() is skipped, so the skip message is logged exactly once.
    EXPECT_EQ(count_occurrences(log_text(), "персистентную модель не пересоздаем\n"), 1);
}

TEST(GeometryWithoutWorkspace, NoListNameMeansNothingIsDrawn) {
    TempDir dir;
    // There is no fixture here, so the log is opened explicitly on a temporary file; the node then
    // runs without a workspace or its list-name allocator.
    ASSERT_TRUE(open_log_file(dir.file("log.txt")));
    {
        // The scope destroys the node before the log is closed. Each of the two renders fails to
        // get a name, never emits, and logs one failure line, giving the count of 2.
        TriangleNode node;
        node.render(identity_matrix(), false);
        node.render(identity_matrix(), false);
        EXPECT_EQ(node.list_id, 0u);
        EXPECT_EQ(node.emits, 0);
    }
    close_log_file();
    EXPECT_EQ(count_occurrences(read_file(dir.file("log.txt")), "*** не удалось создать список ***\n"), 2);
}

TEST_F(GeometryTest, SetColorMakesItOpaqueAndRemovesTheTexture) {
    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    GBOX box;
    box.set_size(10, 10, 10);
    box.set_texture(&binding);
    ASSERT_EQ(box.binding.texture, &texture);
    // set_color forces alpha to 1 and drops the texture binding. The box is rebuilt, so its first
    // batch records colours rather than texture coordinates.
    box.set_color(0.2f, 0.3f, 0.4f);
    EXPECT_EQ(box.color, (Rgba{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(box.binding.texture, nullptr);
    ASSERT_NE(box.capture, nullptr);
    EXPECT_FALSE(box.capture->batches[0].colors.empty()) << "rebuilt without the texture";
}

// ------------------------------------------------------------------------------------ clones

// The largest x of a capture's vertices.
float max_x(const MESH_CAPTURE& capture) {
    // Any vertex beats the starting value; an empty capture returns -1e30. Positions are stored as
    // xyz triples, so stepping by 3 reads only x.
    float x = -1e30f;
    for (const CAPTURE_BATCH& batch : capture.batches)
        for (size_t i = 0; i < batch.positions.size(); i += 3) x = std::max(x, batch.positions[i]);
    return x;
}

TEST_F(GeometryTest, ClonesShareTheListUntilOneOfThemIsRebuilt) {
    auto source = std::make_unique<GBOX>();
    source->set_size(10, 20, 30);
    source->set_color(0.1f, 0.2f, 0.3f);
    source->set_position(5, 6, 7);
    source->set_name("Gshelf");
    // The setters have already compiled the box, so a list name exists without an explicit
    // build().
    const uint32_t list = source->list_id;
    ASSERT_NE(list, 0u);

    auto clone = std::make_unique<GBOX>();
    // share_from compiles nothing. It copies the list name, the capture pointer, the transform,
    // the colour, the name and the sizes; depth 30 is the third size.
    clone->share_from(*source);
    EXPECT_TRUE(clone->is_clone());
    EXPECT_EQ(clone->list_id, list);
    EXPECT_EQ(clone->capture, source->capture);
    EXPECT_EQ(clone->transform, source->transform);
    EXPECT_EQ(clone->color, source->color);
    EXPECT_EQ(clone->name, "Gshelf");
    EXPECT_EQ(clone->depth, 30);
    clone->render(identity_matrix(), false);
    EXPECT_EQ(clone->list_id, list) << "a clone draws through the shared list";

    // The source rebuilt at another size compiles a list of its own: the clone still draws and
    // exports the mesh it shared.
    source->set_size(40, 20, 30);
    source->build();
    EXPECT_NE(source->list_id, 0u);
    EXPECT_NE(source->list_id, list);
    EXPECT_FALSE(source->is_clone());
    EXPECT_EQ(clone->list_id, list);
    ASSERT_NE(clone->capture, nullptr);
    EXPECT_NE(clone->capture, source->capture);
    EXPECT_EQ(clone->capture->batches.size(), 6u);
    EXPECT_EQ(max_x(*clone->capture), 10);
    EXPECT_EQ(max_x(*source->capture), 40);
    EXPECT_TRUE(clone->is_clone());
    source.reset();
    // After its rebuild the source no longer draws through `list`, so destroying it leaves that
    // list to the clone.
    EXPECT_TRUE(glIsList(list)) << "destroying the former source leaves the clone's list";

    clone.reset();
    // The last holder of the shared list deletes it.
    EXPECT_FALSE(glIsList(list));
    // Its name went back to the allocator exactly once.
    EXPECT_EQ(allocate_list_names(1), list);
    // Had the name been returned to the allocator twice, both allocations would yield it.
    EXPECT_NE(allocate_list_names(1), list);
}

TEST_F(GeometryTest, DestroyingAClonePutsNothingOfTheSourceAway) {
    GBOX source;
    source.set_size(10, 10, 10);
    source.build();
    const uint32_t list = source.list_id;
    {
        GBOX clone;
        clone.share_from(source);
        clone.build();  // a clone that compiles gets a list of its own
        EXPECT_NE(clone.list_id, list);
        EXPECT_NE(clone.capture, source.capture);
        EXPECT_FALSE(clone.is_clone());
    }
    {
        GBOX clone;
        // A clone that never compiled is destroyed without deleting the source's list or touching
        // its capture; the two checks below confirm both.
        clone.share_from(source);
    }
    EXPECT_TRUE(glIsList(list));
    EXPECT_EQ(source.capture->batches.size(), 6u);
}

// A chain of copies as the undo history makes them: each state clones the previous one, and the
// states go oldest first.
TEST_F(GeometryTest, ChainOfClonesSurvivesOldestFirstDestruction) {
    std::vector<std::unique_ptr<GBOX>> states;
    states.push_back(std::make_unique<GBOX>());
    states[0]->set_size(10, 10, 10);
    states[0]->build();
    const uint32_t list = states[0]->list_id;
    for (int i = 1; i < 4; ++i) {
        states.push_back(std::make_unique<GBOX>());
        // Each state shares from the state before it, so all four end up holding the list compiled
        // by state 0.
        states[i]->share_from(*states[i - 1]);
    }
    for (int i = 1; i < 4; ++i) {
        // Dropping the oldest state first must never delete the list while newer states still draw
        // through it.
        states[i - 1].reset();
        EXPECT_TRUE(glIsList(list)) << "after dropping state " << i - 1;
    }
    EXPECT_EQ(states[3]->list_id, list);
    ExportList exported;
    // collect_export adds one entry for the built node, carrying the capture it still shares.
    states[3]->collect_export(exported);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].capture->batches.size(), 6u);
}

// ----------------------------------------------------------------------------------- drawing

TEST_F(GeometryTest, EdgesAreBlackAndLeaveTheStateAsItWas) {
    GBOX box;
    box.set_size(40, 40, 10);
    // The 40 × 40 box is centred on the view. The blue clear colour means black pixels can only
    // come from the edge pass.
    box.set_position(-20, -20, 0);
    glEnable(GL_LIGHTING);
    const std::array<float, 3> blue{0, 0, 1};
    auto black = [](int r, int g, int b) { return r == 0 && g == 0 && b == 0; };

    const auto plain = picture([&] { box.render(identity_matrix(), false); }, blue);
    // Lighting is on so the test can check below that the edge pass restores it.
    EXPECT_EQ(count_pixels(plain, black), 0);
    const auto edged = picture([&] { box.render(identity_matrix(), true); }, blue);
    // The outline of a 40-pixel square easily exceeds 40 black pixels.
    EXPECT_GT(count_pixels(edged, black), 40);

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint modes[2] = {0, 0};
    // The edge pass must return both front and back faces to filled mode.
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_EQ(modes[1], GL_FILL);
    // Switches lighting off again, undoing the change this test made to the context's state.
    glDisable(GL_LIGHTING);
}

TEST_F(GeometryTest, RenderPlacesTheNodeThroughItsParentsAndTheView) {
    // A triangle at the origin, moved by its parent into the upper right quarter.
    GBOX parent;
    parent.set_position(10, 10, 0);
    TriangleNode node;
    node.parent = &parent;
    // The parent moves the triangle to x, y in 10..30, which is pixels 42..62 in both directions.
    const auto rgb = picture([&] { node.render(identity_matrix(), false); });
    // Reads the red channel of pixel (x, y); y counts up from the bottom row.
    auto lit = [&](int x, int y) { return rgb[static_cast<size_t>((y * kPictureSize + x) * 3)] > 0; };
    // Pixel (44, 44) is world (12, 12), i.e. local (2, 2), which lies inside the triangle because
    // 2 + 2 < 20.
    EXPECT_TRUE(lit(32 + 12, 32 + 12));
    // Pixel (34, 34) is world (2, 2), left of the moved triangle. Pixel (27, 27) is world (-5,
    // -5).
    EXPECT_FALSE(lit(32 + 2, 32 + 2));
    EXPECT_FALSE(lit(32 - 5, 32 - 5));

    // The view applies after the world transform.
    const auto moved = picture([&] { node.render(translate(identity_matrix(), -20, -20, 0), false); });
    auto lit_moved = [&](int x, int y) { return moved[static_cast<size_t>((y * kPictureSize + x) * 3)] > 0; };
    // Pixel (24, 24) is world (-8, -8), local (2, 2) again; pixel (44, 44) would be local (22,
    // 22), outside the triangle.
    EXPECT_TRUE(lit_moved(32 - 8, 32 - 8));
    EXPECT_FALSE(lit_moved(32 + 12, 32 + 12));
}

TEST_F(GeometryTest, TexturedDrawLeavesTexturingOff) {
    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    GBOX box;
    box.set_size(10, 10, 10);
    box.set_texture(&binding);
    // Drawing with edges and a texture set must leave 2D texturing disabled and texture 0 bound
    // afterwards.
    picture([&] { box.render(identity_matrix(), true); });
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

// ------------------------------------------------------------------------------------ export

TEST_F(GeometryTest, CollectExportUsesTheWorldAndExportMatrices) {
    TriangleNode unbuilt;
    ExportList list;
    // A node that was never built has no capture, so it contributes nothing to the export.
    unbuilt.collect_export(list);
    EXPECT_TRUE(list.empty());

    GBOX parent;
    parent.set_position(100, 0, 0);
    TriangleNode node;
    node.parent = &parent;
    node.set_name("Gpart");
    node.set_position(1, 2, 3);
    node.build();
    // The export matrix is applied on top of the world matrix and is reset right after use.
    // Origin: parent (100, 0, 0) plus own (1, 2, 3) plus export (0, 1000, 0) gives (101, 1002, 3).
    set_export_matrix(translate(identity_matrix(), 0, 1000, 0));
    node.collect_export(list);
    set_export_matrix(identity_matrix());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Gpart");
    EXPECT_EQ(list[0].capture, node.capture);
    const auto origin = transform_point(list[0].world, 0, 0, 0);
    EXPECT_EQ(origin, (std::array<float, 3>{101, 1002, 3}));

    GMODEL empty_model;
    // A model with no children adds nothing.
    empty_model.collect_export(list);
    EXPECT_EQ(list.size(), 1u);
}

// --------------------------------------------------------------------------------------- XML

std::vector<std::string> attribute_names(const tinyxml2::XMLElement& e) {
    std::vector<std::string> names;
    // tinyxml2 keeps attributes in insertion order, so this also checks the order in which
    // save_xml writes them.
    for (const tinyxml2::XMLAttribute* a = e.FirstAttribute(); a; a = a->Next()) names.emplace_back(a->Name());
    return names;
}

TEST_F(GeometryTest, SaveWritesColourTextureAndTransforms) {
    tinyxml2::XMLDocument doc;
    TextureList used;

    GTUBE tube;
    tube.color = {0.2f, 0.4f, 0.6f, 0.5f};
    tube.set_position(1.5f, -2, 3);
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    tube.save_xml(*e, used);
    EXPECT_EQ(attribute_names(*e),
              (std::vector<std::string>{"color_r", "color_g", "color_b", "transform_base", "transform"}));
    EXPECT_STREQ(e->Attribute("color_r"), "0.2");
    // The colours are written with eight significant digits: 0.2f comes out as "0.2", but 0.6f as
    // "0.60000002".
    EXPECT_STREQ(e->Attribute("color_b"), "0.60000002");
    // Sixteen "%f" values, each preceded by a space, in column order; the position sits in
    // elements 12 to 14.
    EXPECT_STREQ(e->Attribute("transform"),
                 " 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 "
                 "1.000000 0.000000 1.500000 -2.000000 3.000000 1.000000");
    EXPECT_EQ(e->FirstChildElement("texture"), nullptr) << "an untextured kind has no binding";

    // A textured kind always writes its binding; only a set texture is reported in use, once.
    GBOX plain;
    tinyxml2::XMLElement* plain_element = doc.NewElement("geometry");
    plain.save_xml(*plain_element, used);
    ASSERT_NE(plain_element->FirstChildElement("texture"), nullptr);
    // A textured kind with no texture writes an empty id and reports nothing in use.
    EXPECT_STREQ(plain_element->FirstChildElement("texture")->Attribute("id"), "");
    EXPECT_TRUE(used.empty());

    RASTER texture;
    texture.path = data_dir() + "Textures/oak.jpg";
    GBOX a, b;
    a.binding.texture = &texture;
    b.binding.texture = &texture;
    a.save_xml(*doc.NewElement("geometry"), used);
    tinyxml2::XMLElement* eb = doc.NewElement("geometry");
    b.save_xml(*eb, used);
    EXPECT_EQ(used, (TextureList{&texture}));
    // The id is the texture path relative to data_dir(). The two boxes share one texture, so the
    // used list holds it once.
    EXPECT_STREQ(eb->FirstChildElement("texture")->Attribute("id"), "Textures/oak.jpg");
}

TEST_F(GeometryTest, TransformsRoundTripWithPointOrComma) {
    tinyxml2::XMLDocument doc;
    TextureList used;
    GTUBE source;
    source.transform_base = rotate(identity_matrix(), 90, 0, 1, 0);
    source.set_position(-12.25f, 300.5f, -0.125f);
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    source.save_xml(*e, used);

    // The loader must accept a comma as the decimal separator, as written under a locale that uses
    // one.
    for (bool commas : {false, true}) {
        SCOPED_TRACE(commas ? "commas" : "points");
        std::string base = e->Attribute("transform_base"), full = e->Attribute("transform");
        if (commas) {
            std::replace(base.begin(), base.end(), '.', ',');
            std::replace(full.begin(), full.end(), '.', ',');
        }
        tinyxml2::XMLElement* copy = doc.NewElement("geometry");
        copy->SetAttribute("transform_base", base.c_str());
        copy->SetAttribute("transform", full.c_str());
        GTUBE loaded;
        loaded.load_xml(copy, nullptr);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(loaded.transform_base[i], source.transform_base[i], 1e-6f);
            EXPECT_NEAR(loaded.transform[i], source.transform[i], 1e-6f);
        }
        // The copy has no colour attributes, so red, green and blue read as 0 while alpha is 1.
        EXPECT_EQ(loaded.color, (Rgba{0, 0, 0, 1})) << "missing colours read as 0";
    }
}

TEST(TransformScanner, ReadsTolerantly) {
    // Letters, semicolons and spaces separate numbers, and a comma acts as the decimal point. The
    // lone "-" before the space reads as -0.
    EXPECT_EQ(scan_numbers("a1.5;;-2,25 x7- 3", 16), (std::vector<float>{1.5f, -2.25f, 7, -0.0f, 3}));
    // Exponents in either case are read; "4e" with no exponent digits still yields 4.
    EXPECT_EQ(scan_numbers("1.5e2 2E-1 4e", 16), (std::vector<float>{150, 0.2f, 4}));
    // Reading stops after the requested count.
    EXPECT_EQ(scan_numbers("1 2 3", 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(scan_numbers(nullptr, 16), std::vector<float>{});
    const std::vector<float> huge = scan_numbers(("1" + std::string(400, '0') + " -1e999").c_str(), 16);
    ASSERT_EQ(huge.size(), 2u);
    // Values beyond float range are clamped to ±FLT_MAX rather than becoming infinity.
    EXPECT_EQ(huge[0], FLT_MAX);
    EXPECT_EQ(huge[1], -FLT_MAX);
}

TEST_F(GeometryTest, ShortTransformKeepsTheMatrix) {
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    e->SetAttribute("transform", "1 2 3");
    GTUBE node;
    node.set_position(4, 5, 6);
    const Matrix before = node.transform;
    node.load_xml(e, nullptr);
    // Fewer than 16 numbers leave the existing matrix untouched.
    EXPECT_EQ(node.transform, before);
}

// The smallest BMP that stb_image reads: 2 x 2 pixels, 24 bits, rows padded to 4 bytes.
std::string tiny_bmp() {
    std::string bmp = {'B', 'M'};
    // Writes the value little-endian, low byte first.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF); };
    // Writes the 16-bit value little-endian.
    auto u16 = [&](uint16_t v) { bmp += static_cast<char>(v & 0xFF), bmp += static_cast<char>(v >> 8); };
    u32(70), u32(0), u32(54);
    u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0), u32(0);
    // Each row is 8 bytes: two 3-byte pixels plus 2 bytes of padding up to the 4-byte boundary.
    for (int row = 0; row < 2; ++row) bmp += std::string("\x20\x80\xC0\x40\x90\xE0\0\0", 8);
    return bmp;
}

TEST_F(GeometryTest, LoadResolvesTheTextureOrFallsBackToTheColour) {
    write_file(dir_.file("wood.bmp"), tiny_bmp());
    // Pointing the data directory at the fixture's temporary folder lets the relative id
    // "wood.bmp" resolve.
    set_data_dir(dir_.path());
    TEXTURE_REGISTRY registry;
    tinyxml2::XMLDocument doc;
    auto element = [&](const char* id) {
        tinyxml2::XMLElement* e = doc.NewElement("geometry");
        e->SetAttribute("color_r", "0.5");
        e->SetAttribute("color_g", "0.25");
        e->SetAttribute("color_b", "1");
        tinyxml2::XMLElement* t = e->InsertNewChildElement("texture");
        t->SetAttribute("id", id);
        t->SetAttribute("scale_x", "0.5");
        t->SetAttribute("scale_y", "0.25");
        return e;
    };

    GBOX textured;
    // The existing file loads as a valid texture, and the binding takes its scales from the
    // element's attributes.
    textured.load_xml(element("wood.bmp"), &registry);
    ASSERT_NE(textured.binding.texture, nullptr);
    EXPECT_TRUE(textured.binding.texture->is_valid());
    EXPECT_EQ(textured.binding.scale_x, 0.5);
    EXPECT_EQ(textured.binding.scale_y, 0.25);

    GBOX coloured;
    // The missing file leaves no texture, so the node falls back to the attribute colour with
    // alpha 1.
    coloured.load_xml(element("missing.bmp"), &registry);
    EXPECT_EQ(coloured.binding.texture, nullptr);
    EXPECT_EQ(coloured.color, (Rgba{0.5f, 0.25f, 1, 1}));

    GBOX untouched;
    // A null element leaves the defaults in place and logs the missing-branch message once.
    untouched.load_xml(nullptr, &registry);
    EXPECT_EQ(untouched.color, (Rgba{1, 1, 1, 0.5f}));
    EXPECT_EQ(count_occurrences(log_text(), "Отсутствует ветка геометрии\n"), 1);
}

// ----------------------------------------------------------------------------------- elements

// The test panel with a box node of its own.
class BoxPanel : public Panel {
public:
    using Panel::Panel;
    // geometry() is const but hands out a mutable node, hence the cast on the member box.
    GEOMETRY* geometry() const override { return const_cast<GBOX*>(&box); }
    GBOX box;
};

TEST_F(GeometryTest, ElementWritesAndReadsItsGeometryChild) {
    BoxPanel source(Box{0, 16, 600, 0}, -100, 500);
    source.box.set_size(600, 16, 500);
    source.box.set_color(0.25f, 0.5f, 0.75f);
    source.box.set_position(0, 0, -100);
    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* element = doc.NewElement("entity");
    TextureList used;
    // The panel writes its node as a "geometry" child element.
    source.save_xml(*element, used);
    const tinyxml2::XMLElement* geometry = element->FirstChildElement("geometry");
    ASSERT_NE(geometry, nullptr);
    EXPECT_STREQ(geometry->Attribute("color_g"), "0.5");

    BoxPanel loaded;
    // Loading reads the geometry child first and then rebuilds the element exactly once.
    loaded.load_xml(*element, IdMap{}, nullptr);
    EXPECT_EQ(loaded.box.color, source.box.color);
    EXPECT_EQ(loaded.box.transform, source.box.transform);
    EXPECT_EQ(loaded.rebuilds, 1) << "the element updates after its geometry was read";

    // An element saved without geometry loads with its node unchanged, and says so.
    tinyxml2::XMLElement* bare = doc.NewElement("entity");
    // A plain Panel has no node to save, so no geometry child is written.
    Panel(Box{0, 16, 600, 0}).save_xml(*bare, used);
    EXPECT_EQ(bare->FirstChildElement("geometry"), nullptr);
    BoxPanel from_bare;
    from_bare.load_xml(*bare, IdMap{}, nullptr);
    EXPECT_EQ(from_bare.box.color, (Rgba{1, 1, 1, 0.5f}));
    EXPECT_EQ(count_occurrences(log_text(), "Отсутствует ветка геометрии\n"), 1);
}

TEST_F(GeometryTest, CopiedElementDrawsThroughTheSourcesList) {
    BoxPanel source(Box{0, 16, 600, 0});
    source.box.set_size(600, 16, 500);
    source.box.build();
    BoxPanel copy;
    // Copying the element makes its box a clone of the source's: same storage, same list, same
    // sizes.
    copy.copy_from(source, IdMap{});
    EXPECT_TRUE(copy.box.is_clone());
    EXPECT_EQ(copy.box.storage(), source.box.storage());
    EXPECT_EQ(copy.box.list_id, source.box.list_id);
    EXPECT_EQ(copy.box.width, 600);
}

// -------------------------------------------------------------------------------------- dump

TEST_F(GeometryTest, DumpDescribesListTransformsAndMaterial) {
    GBOX node;
    node.set_name("Gshelf");
    node.set_color(0.2f, 0.4f, 0.6f);
    // dump() writes to the log; the lines it produces are matched below.
    node.dump();
    GBOX clone;
    clone.share_from(node);
    clone.dump();
    RASTER texture;
    texture.path = "/data/oak.jpg";
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    binding.scale_x = 0.5;
    GBOX textured;
    textured.set_texture(&binding);
    textured.dump();

    const std::string log = log_text();
    // The header prints the node's address as eight hex digits, cast to unsigned.
    EXPECT_NE(log.find(format("G %08X, Gshelf\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(&node)))),
              std::string::npos);
    EXPECT_NE(log.find(format("  list_id %d (original), parent 00000000\n", static_cast<int>(node.list_id))),
              std::string::npos);
    // A clone prints the same list name as its source, marked "clone"; a node with no parent
    // prints 00000000 for it.
    EXPECT_NE(log.find(format("  list_id %d (clone), parent 00000000\n", static_cast<int>(node.list_id))),
              std::string::npos);
    EXPECT_NE(log.find("  transform_base\n"), std::string::npos);
    EXPECT_NE(log.find("]  1.0  0.0  0.0  0.0\n"), std::string::npos);
    EXPECT_NE(log.find("]     1.0  0.0  0.0  0.0\n"), std::string::npos);
    // Colour components are scaled to 0..255: 0.2, 0.4 and 0.6 give 51, 102 and 153. The node and
    // its clone each print this line once.
    EXPECT_EQ(count_occurrences(log, "color: 51,102,153\n"), 2);
    // scale_y was never set and prints its value of 1.
    EXPECT_NE(log.find(format("texture (%08X): %s, scale_x 0.500000, scale_y 1.000000\n",
                              static_cast<unsigned>(reinterpret_cast<uintptr_t>(textured.texture())),
                              texture.texture_name().c_str())),
              std::string::npos);
    EXPECT_NE(log.find("texture path: /data/oak.jpg\n"), std::string::npos);
}

}  // namespace
}  // namespace tess::test
