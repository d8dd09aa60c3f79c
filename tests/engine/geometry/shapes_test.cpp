// Geometry kinds: the exact meshes the captures record (vertex order, normals, texture
// coordinates, batch modes), winding against culling, and the composites' forwarding.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <tinyxml2.h>

#include <cmath>
#include <functional>
#include <chrono>
#include <memory>
#include <thread>

#include "texture/texture.h"
#include "geometry/composites.h"
#include "geometry/model.h"
#include "geometry/shapes.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

using ShapesTest = GlEngineTest;

using V3 = std::array<float, 3>;

// Positions are stored flat, three floats per vertex, so vertex i reads floats 3i to 3i+2; vertex
// 2 reads indices 6, 7 and 8. normal() below uses the same layout.
V3 position(const CAPTURE_BATCH& b, size_t i) { return {b.positions[3 * i], b.positions[3 * i + 1], b.positions[3 * i + 2]}; }
V3 normal(const CAPTURE_BATCH& b, size_t i) { return {b.normals[3 * i], b.normals[3 * i + 1], b.normals[3 * i + 2]}; }
// Texture coordinates hold two floats per vertex, so vertex i reads floats 2i and 2i+1.
std::array<float, 2> texcoord(const CAPTURE_BATCH& b, size_t i) { return {b.texcoords[2 * i], b.texcoords[2 * i + 1]}; }

// Compares one component at a time so a failure names which of x, y or z is off; the default
// tolerance of 1e-3 absorbs float error from the sines and cosines of tubes and arcs.
void expect_near(const V3& actual, const V3& expected, float tolerance = 1e-3f) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// The normal of a polygon from its winding (counter-clockwise seen from the side it points to).
V3 winding_normal(const CAPTURE_BATCH& b, size_t first, size_t count) {
    // Sums Newell's terms over every edge. The result is not normalised: its length is twice the
    // polygon's area and its direction follows the right-hand rule. For the square (0,0,0),
    // (1,0,0), (1,1,0), (0,1,0), only the edge from (1,1,0) to (0,1,0) adds to z, (1 - 0) * (1 +
    // 1) = 2, giving (0, 0, 2).
    V3 n{};
    for (size_t i = 0; i < count; ++i) {
        // The modulo pairs the last vertex with the first, which closes the polygon; without it
        // the closing edge's term would be lost.
        const V3 p = position(b, first + i), q = position(b, first + (i + 1) % count);
        n[0] += (p[1] - q[1]) * (p[2] + q[2]);
        n[1] += (p[2] - q[2]) * (p[0] + q[0]);
        n[2] += (p[0] - q[0]) * (p[1] + q[1]);
    }
    // Callers use only the sign of its dot product with an expected normal, so its scale does not
    // matter.
    return n;
}

float dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Side of the square that is drawn and read back; with the orthographic range of 64 units below,
// one world unit covers exactly one pixel.
constexpr int kSize = 64;

// Draws with a fixed projection and an identity modelview, then returns the back buffer as
// kSize*kSize RGB triples, bottom row first as glReadPixels delivers them.
std::vector<uint8_t> picture(const std::function<void()>& draw) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    // count_drawn relies on the black clear: any pixel that is not black was drawn. Clearing depth
    // as well stops an earlier picture from hiding geometry.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // x and y span -32 to 32 over 64 pixels. The depth range keeps any z between -1000 and 1000 in
    // view.
    glOrtho(-32, 32, -32, 32, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    // Waits until every queued command has run before the pixels are read.
    glFinish();
    std::vector<uint8_t> rgb(kSize * kSize * 3);
    // Byte packing keeps each row exactly kSize*3 bytes, so the buffer's size matches for any
    // kSize; at 64 pixels a row is 192 bytes, a multiple of 4 either way.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the buffer the draw went into; nothing is swapped between drawing and reading.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Visits each RGB triple in turn; the i + 2 guard stops before a partial triple at the end.
int count_pixels(const std::vector<uint8_t>& rgb, const std::function<bool(int, int, int)>& match) {
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) count += match(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
    return count;
}

// Counts every pixel that is not the black clear colour.
int count_drawn(const std::vector<uint8_t>& rgb) {
    return count_pixels(rgb, [](int r, int g, int b) { return r + g + b > 0; });
}

// ------------------------------------------------------------------------------------- GBOX

TEST_F(ShapesTest, BoxFacesHaveTheirCornerOrderNormalsAndColours) {
    GBOX box;
    box.set_size(3, 5, 7);
    box.build();
    // The eight corners: the bottom ring at y = 0 (indices 0-3) and the top ring at y = 5 (indices
    // 4-7). The box runs from the origin along x by its width of 3 and into negative z by its
    // depth of 7.
    const V3 c[8] = {{0, 0, 0}, {0, 0, -7}, {3, 0, -7}, {3, 0, 0}, {0, 5, 0}, {0, 5, -7}, {3, 5, -7}, {3, 5, 0}};
    struct Face {
        const char* name;
        int corners[4];
        V3 normal;
    };
    // Expected batch order is bottom, front, left, back, right, top, each face listing its corners
    // in recorded order; corner 1 is (0, 0, -7), so the bottom starts at the far left corner.
    const Face faces[6] = {{"bottom", {1, 2, 3, 0}, {0, -1, 0}}, {"front", {0, 3, 7, 4}, {0, 0, 1}},
                           {"left", {1, 0, 4, 5}, {-1, 0, 0}},   {"back", {2, 1, 5, 6}, {0, 0, -1}},
                           {"right", {3, 2, 6, 7}, {1, 0, 0}},   {"top", {4, 7, 6, 5}, {0, 1, 0}}};
    const MESH_CAPTURE& capture = *box.capture;
    ASSERT_EQ(capture.batches.size(), 6u);
    ASSERT_EQ(capture.materials.size(), 1u);
    // Without a texture, the single material carries the ambient and diffuse flags and takes the
    // box's own colour.
    EXPECT_EQ(capture.materials[0].flags, kCaptureAmbient | kCaptureDiffuse);
    EXPECT_EQ(capture.materials[0].ambient, box.color);
    for (size_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(faces[f].name);
        const CAPTURE_BATCH& batch = capture.batches[f];
        // 9 is GL_POLYGON, so each face is one four-vertex polygon.
        EXPECT_EQ(batch.mode, 9u);
        EXPECT_EQ(batch.material, 0);
        ASSERT_EQ(batch.vertex_count(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(position(batch, i), c[faces[f].corners[i]]) << "vertex " << i;
            EXPECT_EQ(normal(batch, i), faces[f].normal);
        }
        EXPECT_TRUE(batch.texcoords.empty());
        // Sixteen zeros: four values for each of the four vertices.
        EXPECT_EQ(batch.colors, std::vector<float>(16, 0.0f));
        // A positive value means the face is counter-clockwise seen from outside, so back-face
        // culling keeps it. For the front, corners 0, 3, 7, 4 give the winding normal (0, 0, 30),
        // twice its 3 x 5 area.
        EXPECT_GT(dot(winding_normal(batch, 0, 4), faces[f].normal), 0) << "wound to face outwards";
    }
}

TEST_F(ShapesTest, TexturedBoxRecordsTextureCoordinatesAlongEachFace) {
    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    // Scales of 1/600 and 1/16 match the box's width and height, so the front face spans 0 to 1 in
    // both directions.
    binding.scale_x = 1.0 / 600;
    binding.scale_y = 1.0 / 16;
    GBOX box;
    box.set_size(600, 16, 500);
    box.set_texture(&binding);  // builds
    const MESH_CAPTURE& capture = *box.capture;
    ASSERT_EQ(capture.batches.size(), 6u);
    ASSERT_EQ(capture.materials.size(), 1u);
    EXPECT_EQ(capture.materials[0].texture, &texture);
    // With a texture the material carries diffuse only, without the ambient flag the untextured
    // box has.
    EXPECT_EQ(capture.materials[0].flags, kCaptureDiffuse);

    struct Expected {
        size_t face;
        std::array<std::array<float, 2>, 4> st;
    };
    // 500 / 16 = 31.25: the bottom's second coordinate runs along the depth of 500 but uses the y
    // scale of 1/16, so the texture repeats 31.25 times there.
    const float z = 500.0f / 16;  // depth along a face's second axis, scaled by 1/16
    // Worked values: the bottom's s reaches 600/600 = 1 along x; the left's s reaches 500/600 ≈
    // 0.833 along z and its t reaches 16/16 = 1 along y. Faces 3 to 5 are not checked.
    const Expected table[] = {
        {1, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},               // front: covered once
        {0, {{{0, 0}, {1, 0}, {1, z}, {0, z}}}},               // bottom: x, z
        {2, {{{0, 0}, {500.0f / 600, 0}, {500.0f / 600, 1}, {0, 1}}}},  // left: z, y
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.face);
        const CAPTURE_BATCH& batch = capture.batches[e.face];
        // A textured face records no per-vertex colours, unlike the untextured box's sixteen
        // zeros.
        EXPECT_TRUE(batch.colors.empty());
        // Two coordinates for each of the four vertices.
        ASSERT_EQ(batch.texcoords.size(), 8u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(texcoord(batch, i)[0], e.st[i][0], 1e-5f) << "vertex " << i;
            EXPECT_NEAR(texcoord(batch, i)[1], e.st[i][1], 1e-5f) << "vertex " << i;
        }
    }
}

// share_from copies the sizes and the binding's fields; the clone's binding points at the same
// RASTER object as the source's.
TEST_F(ShapesTest, BoxCloneCopiesSizesAndBinding) {
    RASTER texture;
    GBOX source;
    source.set_size(1, 2, 3);
    source.binding.texture = &texture;
    source.binding.scale_x = 0.25;
    GBOX clone;
    clone.share_from(source);
    EXPECT_EQ(clone.width, 1);
    EXPECT_EQ(clone.height, 2);
    EXPECT_EQ(clone.depth, 3);
    EXPECT_EQ(clone.binding.texture, &texture);
    EXPECT_EQ(clone.binding.scale_x, 0.25);
}

// ------------------------------------------------------------------------------------ GTUBE

TEST_F(ShapesTest, TubeIsOneStripOutsideThenInside) {
    // One 10-degree step on a radius of 10, about 1.736 and 9.848; v2 shows consecutive angles of
    // the tube are that far apart.
    const float s10 = 10 * std::sin(10 * kDegreesToRadians), c10 = 10 * std::cos(10 * kDegreesToRadians);
    struct Case {
        bool horizontal;
        V3 v0, v1, v2, n0;  // first two vertices at the first angle, then the next angle's first
        V3 inner2, inner_n2;  // the inner pass's second angle: first vertex and normal
    };
    const Case cases[] = {
        // Horizontal: along x, angle 360° down; the inside runs 0° up.
        {true, {100, 0, 10}, {0, 0, 10}, {100, -s10, c10}, {0, 0, 10}, {100, s10, c10}, {0, -s10, -c10}},
        // Vertical: along y, angle 0° up; the inside runs 360° down.
        {false, {0, 100, 10}, {0, 0, 10}, {s10, 100, c10}, {0, 0, 10}, {-s10, 100, c10}, {s10, 0, -c10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.horizontal ? "horizontal" : "vertical");
        GTUBE tube;
        // Radius 10 and length 100; the flag chooses whether the tube runs along x or along y.
        tube.set_shape(10, 100, k.horizontal);
        tube.build();
        ASSERT_EQ(tube.capture->batches.size(), 1u);
        const CAPTURE_BATCH& strip = tube.capture->batches[0];
        EXPECT_EQ(strip.mode, 5u);
        // 148 = two passes (outside, then inside) × 37 angles (0° to 360° inclusive) × 2 ends. The
        // inside pass therefore starts at index 74, and its second angle starts at 76.
        ASSERT_EQ(strip.vertex_count(), 148u);
        expect_near(position(strip, 0), k.v0);
        expect_near(position(strip, 1), k.v1);
        expect_near(position(strip, 2), k.v2);
        // Normals are recorded at the radius' length, (0, 0, 10), not as unit vectors.
        expect_near(normal(strip, 0), k.n0);
        expect_near(position(strip, 76), k.inner2);
        // The inner normal points towards the axis, opposite to the vertex's offset (s10, c10)
        // from it.
        expect_near(normal(strip, 76), k.inner_n2);
        // The outside faces out: the first triangle winds towards its normal.
        const V3 p0 = position(strip, 0), p1 = position(strip, 1), p2 = position(strip, 2);
        // Edge vectors from vertex 0 to vertices 1 and 2; their cross product points to the side
        // from which the triangle appears counter-clockwise.
        const V3 a{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]}, b{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        const V3 cross{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        EXPECT_GT(dot(cross, normal(strip, 0)), 0);
    }
}

// ----------------------------------------------------------------------------- GSEGMENT_HOR

TEST_F(ShapesTest, SegmentArcFollowsTheShorterSide) {
    struct Case {
        float width, depth;
        bool mirrored;
        float radius, cx, cz;
        std::array<float, 2> first, last;
    };
    // This is the circle through (300, 0) and (0, 500) with its centre on the x axis: (300 - r)² +
    // 500² = r² gives r = 340000 / 600 ≈ 566.67.
    const float r = 1700.0f / 3;  // (300² + 500²) / 600
    // The centre lies on the shorter side's axis, r back from that side's end: 300 - 566.67 =
    // -266.67. Mirroring negates x throughout, so the first point sits on the shorter side's axis
    // and the last point on the longer side's.
    const Case cases[] = {
        {300, 500, false, r, 300 - r, 0, {300, 0}, {0, 500}},
        {300, 500, true, r, r - 300, 0, {-300, 0}, {0, 500}},
        {500, 300, false, r, 0, 300 - r, {0, 300}, {500, 0}},
        {500, 300, true, r, 0, 300 - r, {0, 300}, {-500, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.width << " x " << k.depth << (k.mirrored ? " mirrored" : ""));
        GSEGMENT_HOR segment;
        segment.set_shape(k.mirrored, k.width, 16, k.depth);
        // The arc is checked here before build is called.
        const GSEGMENT_HOR::Arc arc = segment.arc();
        EXPECT_NEAR(arc.radius, k.radius, 0.01f);
        EXPECT_NEAR(arc.centre_x, k.cx, 0.01f);
        EXPECT_NEAR(arc.centre_z, k.cz, 0.01f);
        EXPECT_NEAR(arc.points[0][0], k.first[0], 0.01f);
        EXPECT_NEAR(arc.points[0][1], k.first[1], 0.01f);
        // points[36] is the last of 37 points, the end on the longer side.
        EXPECT_NEAR(arc.points[36][0], k.last[0], 0.01f);
        EXPECT_NEAR(arc.points[36][1], k.last[1], 0.01f);
        // Every point lies on the circle within 0.05.
        for (const auto& p : arc.points)
            EXPECT_NEAR(std::hypot(p[0] - arc.centre_x, p[1] - arc.centre_z), k.radius, 0.05f);

        segment.build();
        const auto& batches = segment.capture->batches;
        // Five batches: the curved face, the bottom, the top, and the two flat faces along the
        // axes.
        ASSERT_EQ(batches.size(), 5u);
        // Curved face: every arc point at both heights, its normal the point's own (x, 0, z).
        const CAPTURE_BATCH& curve = batches[0];
        // 5 is GL_TRIANGLE_STRIP.
        EXPECT_EQ(curve.mode, 5u);
        // 74 = 37 arc points × 2 heights, each point's two vertices adjacent.
        ASSERT_EQ(curve.vertex_count(), 74u);
        for (size_t i = 0; i < 37; ++i) {
            const V3 p = position(curve, 2 * i), q = position(curve, 2 * i + 1);
            EXPECT_NEAR(p[0], arc.points[i][0], 1e-3f);
            EXPECT_NEAR(p[2], arc.points[i][1], 1e-3f);
            EXPECT_EQ(q[0], p[0]);
            EXPECT_EQ(std::abs(q[1] - p[1]), 16.0f);
            // The normal is the point's own horizontal position, measured from the origin rather
            // than from the arc's centre.
            expect_near(normal(curve, 2 * i), {p[0], 0, p[2]});
        }
        {
            const V3 p0 = position(curve, 0), p1 = position(curve, 1), p2 = position(curve, 2);
            const V3 a{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]}, b{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
            const V3 cross{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            // Here "outwards" means away from the arc's centre, not away from the origin.
            EXPECT_GT(dot(cross, {p0[0] - arc.centre_x, 0, p0[2] - arc.centre_z}), 0) << "curved face winds outwards";
        }
        // Bottom and top: the origin, then the arc, each wound towards its normal.
        for (size_t f : {1u, 2u}) {
            const CAPTURE_BATCH& cap = batches[f];
            // The bottom is at y = 0 and the top at the height of 16.
            const float y = f == 1 ? 0.0f : 16.0f;
            EXPECT_EQ(cap.mode, 9u);
            // 38 = the origin plus 37 arc points, one GL_POLYGON per cap.
            ASSERT_EQ(cap.vertex_count(), 38u);
            EXPECT_EQ(position(cap, 0), (V3{0, y, 0}));
            EXPECT_EQ(normal(cap, 0), (V3{0, f == 1 ? -1.0f : 1.0f, 0}));
            EXPECT_GT(dot(winding_normal(cap, 0, 38), normal(cap, 0)), 0) << "face " << f;
        }
        // The flat faces along the axes face away from the slab and carry the normal (0, 1, 0).
        const V3 outward[2] = {{0, 0, -1}, {k.mirrored ? 1.0f : -1.0f, 0, 0}};
        for (size_t f : {3u, 4u}) {
            EXPECT_EQ(batches[f].vertex_count(), 4u);
            // Both flat faces record (0, 1, 0) whichever way they face; only their winding is
            // checked against the outward direction.
            EXPECT_EQ(normal(batches[f], 0), (V3{0, 1, 0}));
            EXPECT_GT(dot(winding_normal(batches[f], 0, 4), outward[f - 3]), 0) << "face " << f;
        }
    }
}

// With no shape set, build still compiles a valid list but records no batches.
TEST_F(ShapesTest, SegmentWithoutSizeIsAnEmptyList) {
    GSEGMENT_HOR segment;
    segment.build();
    ASSERT_NE(segment.list_id, 0u);
    EXPECT_TRUE(glIsList(segment.list_id));
    EXPECT_TRUE(segment.capture->batches.empty());
}

TEST_F(ShapesTest, TexturedSegmentRecordsTextureCoordinates) {
    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    // A scale of 0.001 in both directions.
    binding.scale_x = binding.scale_y = 0.001;
    GSEGMENT_HOR segment;
    segment.set_shape(false, 300, 16, 500);
    segment.set_texture(&binding);
    for (const CAPTURE_BATCH& batch : segment.capture->batches) {
        // Every batch, caps and flat faces included, carries two texture coordinates per vertex.
        EXPECT_EQ(batch.texcoords.size(), batch.vertex_count() * 2);
        EXPECT_TRUE(batch.colors.empty());
    }
    // Texture coordinates grow with the distance along the arc.
    const CAPTURE_BATCH& curve = segment.capture->batches[0];
    EXPECT_EQ(texcoord(curve, 0)[0], 0);
    // Vertex 72 is the last arc point (2 × 36). The arc turns atan(500 / 266.67) ≈ 1.081 rad on r
    // ≈ 566.67, about 612.5 units, far enough for s to pass 0.5 at this scale.
    EXPECT_GT(texcoord(curve, 72)[0], 0.5f);
}

// ----------------------------------------------------------------------------------- GWALLH

TEST_F(ShapesTest, WallForwardsToItsPartsAndSkipsAbsentEnds) {
    GBOX panel;
    // The constructor takes the panel as the wall's front and makes the wall the parent of the
    // panel and both ends.
    GWALLH wall(panel);
    EXPECT_EQ(panel.parent, &wall);
    EXPECT_EQ(wall.left.parent, &wall);
    EXPECT_EQ(wall.right.parent, &wall);
    // set_name gives the parts the wall's name with "-front", "-left" and "-right" appended.
    wall.set_name("Gwardrobe-top");
    EXPECT_EQ(panel.name, "Gwardrobe-top-front");
    EXPECT_EQ(wall.left.name, "Gwardrobe-top-left");
    EXPECT_EQ(wall.right.name, "Gwardrobe-top-right");

    panel.set_size(1000, 16, 600);
    // A mirrored left end and a plain right end, both 16 thick like the panel.
    wall.left.set_shape(true, 300, 16, 600);
    wall.right.set_shape(false, 300, 16, 600);

    // Drawing builds lazily, so an absent end is never even compiled.
    wall.left_present = true;
    // render builds each drawn part on demand; right_present is still false, so the right end
    // keeps list 0.
    wall.render(identity_matrix(), false);
    EXPECT_NE(panel.list_id, 0u);
    EXPECT_NE(wall.left.list_id, 0u);
    EXPECT_EQ(wall.right.list_id, 0u);

    wall.color = {0.1f, 0.2f, 0.3f, 1};
    // build pushes the wall's colour into its parts and compiles every part, the absent right end
    // included.
    wall.build();
    EXPECT_EQ(panel.color, wall.color);
    EXPECT_EQ(wall.right.color, wall.color);
    EXPECT_NE(wall.right.list_id, 0u);

    ExportList list;
    // Export skips the absent right end, giving the front and then the left.
    wall.collect_export(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Gwardrobe-top-front");
    EXPECT_EQ(list[1].name, "Gwardrobe-top-left");

    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    wall.set_texture(&binding);
    // texture() answers with the panel's own binding, while set_texture also pointed both ends at
    // the texture.
    EXPECT_EQ(wall.texture(), &panel.binding);
    EXPECT_EQ(wall.left.binding.texture, &texture);
    EXPECT_EQ(wall.right.binding.texture, &texture);
}

TEST_F(ShapesTest, WallSavesLoadsAndClonesItsParts) {
    GBOX panel;
    GWALLH wall(panel);
    panel.set_size(1000, 16, 600);
    wall.right.set_shape(false, 200, 16, 600);
    wall.right.set_position(1000, 0, -600);
    wall.set_color(0.5f, 0.5f, 0.5f);
    wall.right_present = true;

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    TextureList used;
    wall.save_xml(*e, used);
    std::vector<std::string> children;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c->Name());
    // Save writes the texture, the panel as "main", then the left and the right end, in that
    // order.
    EXPECT_EQ(children, (std::vector<std::string>{"texture", "main", "left", "right"}));

    GBOX loaded_panel;
    GWALLH loaded(loaded_panel);
    // The loaded right end takes the saved transform, and the panel takes the saved colour with
    // alpha 1 from the three-value set_color.
    loaded.load_xml(e, nullptr);
    EXPECT_EQ(loaded.right.transform, wall.right.transform);
    EXPECT_EQ(loaded_panel.color, (Rgba{0.5f, 0.5f, 0.5f, 1}));

    GBOX clone_panel;
    GWALLH clone(clone_panel);
    // Sharing makes the clone's panel a clone and hands it the source's list ids, plus the ends'
    // sizes and presence flags.
    clone.share_from(wall);
    EXPECT_TRUE(clone_panel.is_clone());
    EXPECT_EQ(clone_panel.list_id, panel.list_id);
    EXPECT_EQ(clone.right.list_id, wall.right.list_id);
    EXPECT_TRUE(clone.right_present);
    EXPECT_EQ(clone.right.width, 200);
    // Rebuilding the source gives its parts lists of their own; the clone keeps drawing the old.
    const uint32_t shared_panel = panel.list_id, shared_right = wall.right.list_id;
    // build gives the source's parts new lists and leaves the shared ones alive, because the clone
    // still draws them.
    wall.build();
    EXPECT_NE(panel.list_id, shared_panel);
    EXPECT_NE(wall.right.list_id, shared_right);
    EXPECT_EQ(clone_panel.list_id, shared_panel);
    EXPECT_EQ(clone.right.list_id, shared_right);
    EXPECT_TRUE(glIsList(shared_panel));
    EXPECT_TRUE(glIsList(shared_right));
}

// ------------------------------------------------------------------------------ GDRAWER

MODEL& small_model(MODEL& model) {
    ModelRecord record;
    // These bounds give the model node a size of 20 × 20 × 1.
    record.bounds = {0, 0, 0, 20, 20, 1};
    ModelGroup group;
    group.mode = kModeTriangles;
    group.flags = kGroupPositions | kGroupNormals;
    // Wound clockwise seen from +z: back-face culling would drop it.
    for (V3 p : {V3{0, 0, 0}, V3{0, 20, 0}, V3{20, 0, 0}}) {
        ModelVertex v;
        v.position = p;
        v.normal = {0, 0, 1};
        group.vertices.push_back(v);
    }
    record.groups.push_back(group);
    model.assign(record, "/nonexistent/");
    return model;
}

TEST_F(ShapesTest, DrawerRecoloursFrontSidesAndBackOnly) {
    GBOX front;
    // The drawer becomes the parent of the front passed in and of its five own parts.
    GDRAWER drawer(front);
    for (const GEOMETRY* part : {static_cast<const GEOMETRY*>(&front), static_cast<const GEOMETRY*>(&drawer.left),
                                 static_cast<const GEOMETRY*>(&drawer.right), static_cast<const GEOMETRY*>(&drawer.bottom),
                                 static_cast<const GEOMETRY*>(&drawer.back), static_cast<const GEOMETRY*>(&drawer.knob)})
        EXPECT_EQ(part->parent, &drawer);

    // Parts are named with the drawer's name plus suffixes such as -front, -bottom and -knob.
    drawer.set_name("GObject3");
    EXPECT_EQ(front.name, "GObject3-front");
    EXPECT_EQ(drawer.bottom.name, "GObject3-bottom");
    EXPECT_EQ(drawer.knob.name, "GObject3-knob");

    drawer.bottom.set_color(0.8f, 0.8f, 0.8f);
    const Rgba knob_colour = drawer.knob.color;
    // set_color reaches the drawer, front, sides and back; the bottom keeps its own grey and the
    // knob its earlier colour.
    drawer.set_color(0.7f, 0.4f, 0.1f);
    const Rgba brown{0.7f, 0.4f, 0.1f, 1};
    EXPECT_EQ(drawer.color, brown);
    EXPECT_EQ(front.color, brown);
    EXPECT_EQ(drawer.left.color, brown);
    EXPECT_EQ(drawer.right.color, brown);
    EXPECT_EQ(drawer.back.color, brown);
    EXPECT_EQ(drawer.bottom.color, (Rgba{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(drawer.knob.color, knob_colour);

    RASTER texture;
    TEXTURE_BINDING binding;
    binding.texture = &texture;
    // The texture reaches the front and back but not the bottom, which stays untextured.
    drawer.set_texture(&binding);
    EXPECT_EQ(front.binding.texture, &texture);
    EXPECT_EQ(drawer.back.binding.texture, &texture);
    EXPECT_EQ(drawer.bottom.binding.texture, nullptr);

    // Building copies the drawer's colour into the front only.
    drawer.color = {0, 1, 0, 1};
    // build copies the drawer's colour into the front only; the sides keep the brown from
    // set_color.
    drawer.build();
    EXPECT_EQ(front.color, (Rgba{0, 1, 0, 1}));
    EXPECT_EQ(drawer.left.color, brown);

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* e = doc.NewElement("geometry");
    TextureList used;
    drawer.save_xml(*e, used);
    std::vector<std::string> children;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) children.push_back(c->Name());
    // Seven children in a fixed order, with the front saved as "main".
    EXPECT_EQ(children, (std::vector<std::string>{"texture", "main", "left", "right", "bottom", "back", "knob"}));
    // The texture appears once in the used list, though the front and back both carry it.
    EXPECT_EQ(used, (TextureList{&texture}));
}

TEST_F(ShapesTest, DrawerPartsStandInTheDrawersFrame) {
    MODEL model;
    GBOX front;
    GDRAWER drawer(front);
    drawer.knob.set_model(&small_model(model));
    // Part positions are relative to the drawer: the back's origin lands at (100, 50, -100) + (0,
    // 0, -400) = (100, 50, -500).
    drawer.set_position(100, 50, -100);
    drawer.back.set_position(0, 0, -400);
    EXPECT_EQ(transform_point(drawer.back.world_matrix(), 0, 0, 0), (V3{100, 50, -500}));
    drawer.build();
    ExportList list;
    drawer.collect_export(list);
    // Six entries, one per part including the front; the last is the knob's, and it points at the
    // model's capture itself.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[5].capture, &model.capture);
}

// ----------------------------------------------------------------------------------- GMODEL

TEST_F(ShapesTest, ModelNodeDrawsTheModelsListWithoutCulling) {
    GMODEL empty;
    // Culling is turned on to show that the node turns it off for its own draw.
    glEnable(GL_CULL_FACE);
    // An empty node draws nothing and creates no list.
    EXPECT_EQ(count_drawn(picture([&] { empty.render(identity_matrix(), true); })), 0);
    EXPECT_EQ(empty.list_id, 0u);

    MODEL model;
    small_model(model);
    uint32_t list = 0;
    {
        GMODEL node;
        node.set_model(&model);
        EXPECT_EQ(node.size, (std::array<float, 3>{20, 20, 1}));
        EXPECT_TRUE(node.is_persistent());
        const auto rgb = picture([&] { node.render(identity_matrix(), false); });
        // The triangle's legs are 20 pixels long, so it covers about 200 pixels, well over 100.
        EXPECT_GT(count_drawn(rgb), 100) << "a clockwise triangle shows: culling is off while drawing";
        // Culling is restored after the draw.
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        list = node.list_id;
        // The node draws the model's own list instead of compiling one.
        EXPECT_EQ(list, model.list_id);

        GMODEL clone;
        clone.share_from(node);
        EXPECT_EQ(clone.model, &model);
        EXPECT_EQ(clone.size, node.size);
        node.build();
        // Rebuilding keeps the model's list rather than compiling a new one.
        EXPECT_EQ(node.list_id, list);
    }
    // Culling is switched off again before leaving, so later tests start without it.
    glDisable(GL_CULL_FACE);
    // After both node and clone are destroyed, the model's list still exists.
    EXPECT_TRUE(glIsList(list)) << "nodes never delete the model's list";
}

// -------------------------------------------------------------------------- GSKELETON, GFRAME

TEST_F(ShapesTest, SelectionBoxIsDrawnInItsOwnColourAndNeverCaptured) {
    GSKELETON box;
    // The default colour; unlit_color returns it unchanged.
    EXPECT_EQ(box.color, (Rgba{1, 0.3f, 1, 0.7f}));
    EXPECT_EQ(box.unlit_color(), box.color);
    // A footprint from -10 to 10 in both x and y, 20 deep in z.
    box.set_box(-10, 10, 10, -10, 0, -20);
    box.set_rgba(0, 1, 0, 0.7f);
    const auto rgb = picture([&] { box.render(identity_matrix(), false); });
    // The box reaches 1 mm beyond the element on every side: 22 x 22 pixels.
    EXPECT_EQ(count_pixels(rgb, [](int r, int g, int b) { return r == 0 && g == 255 && b == 0; }), 22 * 22);
    // The selection box records no batches and adds nothing to the export list.
    EXPECT_TRUE(box.capture->batches.empty());
    ExportList list;
    box.collect_export(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ShapesTest, FrameIsRedLines) {
    GFRAME frame;
    // A 40 × 30 × 10 frame centred on the origin.
    frame.set_bounds(-20, 20, -15, 15, -5, 5);
    const auto rgb = picture([&] { frame.render(identity_matrix(), false); });
    // The outline runs about 2 × (40 + 30) = 140 pixels, so more than 100 pure red pixels are
    // expected.
    EXPECT_GT(count_pixels(rgb, [](int r, int g, int b) { return r == 255 && g == 0 && b == 0; }), 100);
    // Every drawn pixel is pure red: the frame is lines only, with no filled faces or other
    // colours.
    EXPECT_EQ(count_pixels(rgb, [](int r, int g, int b) { return r + g + b > 0 && !(r == 255 && g == 0 && b == 0); }), 0);
}

}  // namespace
}  // namespace tess::test
