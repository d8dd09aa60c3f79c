// The ".m" model library file: exact layout, tolerant reading of damaged data, and the shipped
// library produced by the build (assets/wardrobe.m under $MORVANE_RUN_DIR).
#include "geometry/model_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/support/test_support.h"

namespace tess {
namespace {

// Every field gets a value that differs from the defaults, with texcoord derived from position
// (vertex(10, 0, ...) gets {1, 0}), so a round trip that dropped or swapped any vertex field would
// fail the equality checks.
ModelVertex vertex(float x, float y, float z, float nx, float ny, float nz) {
    ModelVertex v;
    v.position = {x, y, z};
    v.normal = {nx, ny, nz};
    v.texcoord = {x / 10, y / 10};
    v.color = {0.25f, 0.5f, 0.75f, 1};
    return v;
}

// Two models: one using every part of the format, one with empty lists.
std::vector<ModelRecord> small_library() {
    // Model a covers a non-ASCII reference and names, a texture name with a subfolder, two
    // materials, two groups of different modes and bounds that match its vertices.
    ModelRecord a;
    a.reference = u"ручка";
    a.textures = {u"wood.png", u"metal/steel.jpg"};
    ModelMaterial plain;
    plain.flags = kMaterialAmbient | kMaterialDiffuse;
    plain.ambient = {0.1f, 0.2f, 0.3f, 1};
    plain.diffuse = {0.4f, 0.5f, 0.6f, 1};
    // textured starts as a copy of plain and then overrides every remaining field, so the two
    // materials cannot be mistaken for each other after a read.
    ModelMaterial textured = plain;
    textured.flags = 0x1F;
    textured.emission = {0.01f, 0.02f, 0.03f, 0.5f};
    textured.specular = {0.9f, 0.9f, 0.9f, 1};
    textured.shininess = 64;
    // The reserved bytes become 1, 8, 15, ..., each one distinct and nonzero, so a reader that
    // skipped, zeroed or reordered them fails the comparison.
    for (size_t i = 0; i < textured.reserved.size(); ++i) textured.reserved[i] = static_cast<uint8_t>(i * 7 + 1);
    textured.texture = 1;
    a.materials = {plain, textured};
    // The aggregate order is material, mode, flags, vertices, matching the order in which the
    // group header is written.
    ModelGroup triangles{0, kModeTriangles, kGroupPositions | kGroupNormals, {}};
    triangles.vertices = {vertex(0, 0, 0, 0, 0, 1), vertex(10, 0, 0, 0, 0, 1), vertex(0, 10, 0, 0, 0, 1)};
    ModelGroup quads{1, kModeQuads, kGroupPositions | kGroupNormals | kGroupTexcoords, {}};
    quads.vertices = {vertex(0, 0, -5, 0, 0, -1), vertex(0, 10, -5, 0, 0, -1), vertex(10, 10, -5, 0, 0, -1),
                      vertex(10, 0, -5, 0, 0, -1)};
    a.groups = {triangles, quads};
    // Bounds are the minimum x, y, z followed by the maximum x, y, z of the vertex positions.
    a.bounds = {0, 0, -5, 10, 10, 0};
    a.names = {u"ручка1", u"knob"};

    // Model b leaves textures, materials and groups empty, so zero counts are both written and
    // read back.
    ModelRecord b;
    b.reference = u"b";
    b.bounds = {-1, -2, -3, 1, 2, 3};
    b.names = {u"b"};
    return {a, b};
}

// Appends little-endian values, written out independently of the library's writer.
struct Bytes {
    std::vector<uint8_t> data;
    // Least significant byte first: u32(0x1E) appends 1E 00 00 00.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // bit_cast keeps the exact IEEE bit pattern, so the comparison is byte for byte rather than
    // through a float conversion.
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    // The length is counted in UTF-16 code units, and each unit follows low byte first, so a
    // one-unit string takes 6 bytes; that is where the 6s in the size sums below come from.
    void str(std::u16string_view s) {
        u32(static_cast<uint32_t>(s.size()));
        for (char16_t c : s) data.insert(data.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
    }
};

TEST(ModelFile, WriterProducesTheLittleEndianLayout) {
    ModelRecord m;
    m.reference = u"Я";
    m.textures = {u"t"};
    ModelMaterial mat;
    mat.flags = 0x1E;
    mat.emission = {1, 2, 3, 4};
    mat.ambient = {5, 6, 7, 8};
    mat.diffuse = {9, 10, 11, 12};
    mat.specular = {13, 14, 15, 16};
    mat.shininess = 17;
    // These 0xAB bytes appear as the 40 reserved bytes in the expected data.
    mat.reserved.fill(0xAB);
    // A texture of -1 is written as its two's-complement bit pattern, 0xFFFFFFFF.
    mat.texture = -1;
    m.materials = {mat};
    ModelGroup g{-1, kModeTriangleStrip, 0x0F, {}};
    ModelVertex v;
    v.position = {1.5f, -2.5f, 3};
    v.normal = {0, 1, 0};
    v.texcoord = {0.25f, 0.75f};
    v.color = {0.1f, 0.2f, 0.3f, 0.4f};
    g.vertices = {v};
    m.groups = {g};
    m.bounds = {-1, -2, -3, 4, 5, 6};
    m.names = {u"n1", u"n2"};

    // Expected order: model count, reference, texture count and names, material count and
    // materials, group count and groups, six bounds floats, name count and names.
    Bytes e;
    e.u32(1);
    e.str(u"Я");
    e.u32(1);
    e.str(u"t");
    e.u32(1);
    e.u32(0x1E);
    // Emission, ambient, diffuse and specular take 4 floats each and shininess takes 1; the values
    // 1 to 17 were assigned in that order, so writing 1..17 checks the field order.
    for (int i = 1; i <= 17; ++i) e.f32(static_cast<float>(i));
    e.data.insert(e.data.end(), 40, 0xAB);
    e.u32(0xFFFFFFFF);
    e.u32(1);
    // The group header is material, mode, flags and vertex count, with the material -1 written as
    // 0xFFFFFFFF.
    e.u32(0xFFFFFFFF);
    // The layout stores kModeTriangleStrip as 5.
    e.u32(5);
    e.u32(0x0F);
    e.u32(1);
    // Each vertex is 12 floats: position, normal, texcoord, colour.
    for (float f : {1.5f, -2.5f, 3.0f, 0.0f, 1.0f, 0.0f, 0.25f, 0.75f, 0.1f, 0.2f, 0.3f, 0.4f}) e.f32(f);
    for (float f : {-1.0f, -2.0f, -3.0f, 4.0f, 5.0f, 6.0f}) e.f32(f);
    e.u32(2);
    e.str(u"n1");
    e.str(u"n2");

    const std::vector<ModelRecord> models = {m};
    const std::vector<uint8_t> written = write_model_library(models);
    EXPECT_EQ(written, e.data);
    // Spot checks of the encoding itself: 'Я' is U+042F, the material starts at offset 18.
    ASSERT_GE(written.size(), 30u);
    // Bytes 0 to 3 hold the model count and 4 to 7 the reference length, so the one code unit of
    // the reference sits at offsets 8 and 9.
    EXPECT_EQ(written[8], 0x2F);
    EXPECT_EQ(written[9], 0x04);
    // The sum runs: count 4, reference 6, texture count 4 and name 6, material count 4, one
    // material, group count 4, group header 16, one vertex, bounds 24, name count 4, two names of
    // 8. The material works out to 4 + 68 + 40 + 4 bytes.
    EXPECT_EQ(e.data.size(), 4 + 6 + 4 + 6 + 4 + kModelMaterialBytes + 4 + 16 + kModelVertexBytes + 24 + 4 + 8 + 8);
}

TEST(ModelFile, RoundTripKeepsEveryFieldAndIgnoresTrailingBytes) {
    const std::vector<ModelRecord> models = small_library();
    std::vector<uint8_t> bytes = write_model_library(models);
    const size_t size = bytes.size();

    ModelLibraryRead read = read_model_library(bytes);
    // This compares whole records, so every field, including the reserved bytes and empty lists,
    // must survive.
    EXPECT_EQ(read.models, models);
    EXPECT_EQ(read.declared_count, 2u);
    EXPECT_FALSE(read.ended_early);
    // bytes_used counts only what the reader consumed, which here is the whole buffer.
    EXPECT_EQ(read.bytes_used, size);

    // The reader stops once it has read the declared number of records, so the trailing bytes
    // neither set ended_early nor raise bytes_used.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    read = read_model_library(bytes);
    EXPECT_EQ(read.models, models);
    EXPECT_FALSE(read.ended_early);
    EXPECT_EQ(read.bytes_used, size);

    const std::vector<ModelRecord> none;
    // An empty library is just a zero model count.
    EXPECT_EQ(write_model_library(none), (std::vector<uint8_t>{0, 0, 0, 0}));
    read = read_model_library(write_model_library(none));
    EXPECT_TRUE(read.models.empty());
    EXPECT_FALSE(read.ended_early);
}

// Indices and codes the engine does not understand are the engine's to ignore, not the reader's.
TEST(ModelFile, OutOfRangeIndicesAndUnknownCodesArePreserved) {
    ModelRecord m;
    m.reference = u"odd";
    ModelMaterial mat;
    // The reader does not check texture indices against the texture list.
    mat.texture = 99;  // no textures at all
    ModelMaterial lowest;
    lowest.texture = INT_MIN;
    m.materials = {mat, lowest};
    // Material 5 exceeds the two materials, mode 0x1234 is no known mode and the flags set unknown
    // high bits; all are kept as read.
    m.groups = {ModelGroup{5, kModeTriangles, 0, {}}, ModelGroup{-7, 0x1234, 0xFFFFFFF0, {}},
                ModelGroup{INT_MAX, kModeQuads, kGroupPositions, {vertex(1, 2, 3, 0, 0, 1)}}};
    const std::vector<ModelRecord> models = {m};

    const ModelLibraryRead read = read_model_library(write_model_library(models));
    ASSERT_EQ(read.models.size(), 1u);
    EXPECT_EQ(read.models[0], m);
    EXPECT_EQ(read.models[0].materials[0].texture, 99);
    EXPECT_EQ(read.models[0].groups[1].material, -7);
    EXPECT_EQ(read.models[0].groups[1].mode, 0x1234u);
}

// Every cut keeps exactly the records that end before it, unchanged, and reports the early end.
TEST(ModelFile, EveryTruncationKeepsTheCompleteRecords) {
    const std::vector<ModelRecord> models = small_library();
    const std::vector<uint8_t> bytes = write_model_library(models);
    const std::vector<ModelRecord> first_only = {models[0]};
    // The count comes first and records follow, so the first record ends at the same offset in the
    // one-record and two-record files.
    const size_t first_end = write_model_library(first_only).size();

    // Every cut is shorter than the full file, so even cut = size - 1 must report ended_early.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const ModelLibraryRead read = read_model_library(std::span(bytes.data(), cut));
        EXPECT_TRUE(read.ended_early);
        // A cut exactly at first_end already holds the whole of record a, so it counts as
        // complete.
        const size_t complete = cut >= first_end ? 1 : 0;
        ASSERT_EQ(read.models.size(), complete);
        if (complete == 1) {
            EXPECT_EQ(read.models[0], models[0]);
        }
        // The count is known only once all 4 of its bytes are present, so cuts 0 to 3 report 0.
        EXPECT_EQ(read.declared_count, cut >= 4 ? 2u : 0u);
        // bytes_used falls back to the end of the last complete record: first_end, otherwise 4
        // once the count is read, otherwise 0.
        EXPECT_EQ(read.bytes_used, complete == 1 ? first_end : (cut >= 4 ? 4u : 0u));
    }
}

// A count far beyond what the data can hold must neither allocate for it nor invent records.
TEST(ModelFile, HugeCountsInTinyDataAreBoundedByTheBytes) {
    const std::vector<ModelRecord> models = small_library();
    const std::vector<ModelRecord> first_only = {models[0]};
    std::vector<uint8_t> one = write_model_library(first_only);

    // The model count claims four billion records, one follows.
    std::vector<uint8_t> bytes = one;
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0xFF;
    ModelLibraryRead read = read_model_library(bytes);
    EXPECT_EQ(read.declared_count, 0xFFFFFFFFu);
    EXPECT_TRUE(read.ended_early);
    ASSERT_EQ(read.models.size(), 1u);
    EXPECT_EQ(read.models[0], models[0]);
    // Capacity is bounded by the byte count, which shows the reader did not reserve space for
    // 0xFFFFFFFF records.
    EXPECT_LE(read.models.capacity(), bytes.size());

    // A record whose n-th count is huge, placed after one complete record: each count field in
    // turn (reference length, texture count, first texture name length, material count, group
    // count, vertex count, name count, first name length) becomes 0xFFFFFFFF.
    struct Case {
        const char* field;
        size_t offset;  // of the count within the second record
    };
    // Every string in probe is one code unit (6 bytes) and it has no materials, which makes each
    // count's offset easy to derive by hand.
    ModelRecord probe;
    probe.reference = u"p";
    probe.textures = {u"x"};
    probe.groups = {ModelGroup{0, kModeTriangles, 3, {vertex(0, 0, 0, 0, 0, 1)}}};
    probe.names = {u"p"};
    // Reference 6, texture count 4, one texture name 6: 16 bytes.
    const size_t after_textures = 6 + 4 + 6;
    // The material count takes 4 bytes and no materials follow.
    const size_t after_materials = after_textures + 4;
    // Group count 4, group header 16, then the single vertex.
    const size_t after_groups = after_materials + 4 + 16 + kModelVertexBytes;
    const Case cases[] = {
        {"reference length", 0},
        {"texture count", 6},
        {"texture name length", 10},
        {"material count", after_textures},
        {"group count", after_materials},
        {"vertex count", after_materials + 4 + 12},
        {"name count", after_groups + 24},
        {"name length", after_groups + 28},
    };
    const std::vector<ModelRecord> pair = {models[0], probe};
    const std::vector<uint8_t> good = write_model_library(pair);
    // The last 6 bytes are the one-unit name.
    ASSERT_EQ(good.size(), one.size() + after_groups + 28 + 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<uint8_t> damaged = good;
        // The offset is relative to the second record, which starts where the one-record file
        // ends.
        for (size_t i = 0; i < 4; ++i) damaged[one.size() + c.offset + i] = 0xFF;
        ModelLibraryRead r;
        ASSERT_NO_THROW(r = read_model_library(damaged));
        EXPECT_TRUE(r.ended_early);
        ASSERT_EQ(r.models.size(), 1u);
        EXPECT_EQ(r.models[0], models[0]);
        // The damaged record is dropped whole, and bytes_used stays at the end of the first one.
        EXPECT_EQ(r.bytes_used, one.size());
    }
}

class ModelFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique to each test and each run;
        // TearDown deletes it along with everything inside.
        dir_ = std::filesystem::temp_directory_path() /
               ("model_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Only regular files are read: opening a FIFO would wait for a writer for ever, and a device such
// as /dev/zero would hand out data without end.
TEST_F(ModelFileOnDisk, FifosAndDevicesAreNotRead) {
    const std::string fifo = (dir_ / "fifo.m").string();
    ASSERT_TRUE(tess::test::make_fifo(fifo));
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // The read runs under a time limit, so a blocking open fails the assertion rather than
        // hanging the test run.
        ASSERT_TRUE(tess::test::finishes_in_time([&] { read_model_library_file(path); }));
        EXPECT_FALSE(read_model_library_file(path).has_value());
    }
}

TEST_F(ModelFileOnDisk, WritesAndReadsFiles) {
    const std::vector<ModelRecord> models = small_library();
    const auto path = dir_ / "lib.m";
    ASSERT_TRUE(write_model_library_file(path, models));
    // The file holds exactly the bytes that write_model_library produces in memory.
    EXPECT_EQ(std::filesystem::file_size(path), write_model_library(models).size());
    const auto read = read_model_library_file(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->models, models);
    EXPECT_FALSE(read->ended_early);

    // An empty file opens but holds not even the count.
    std::ofstream(dir_ / "empty.m").close();
    const auto empty = read_model_library_file(dir_ / "empty.m");
    // An empty file still yields a value, flagged as ended early, unlike a failed open, which
    // yields none.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->ended_early);
    EXPECT_TRUE(empty->models.empty());

    EXPECT_FALSE(read_model_library_file(dir_ / "missing.m").has_value());
    // A directory is refused like a missing file, and so is a write into folders that do not
    // exist.
    EXPECT_FALSE(read_model_library_file(dir_).has_value());
    EXPECT_FALSE(write_model_library_file(dir_ / "no" / "such" / "dir.m", models));
}

// The library the build ships: three named models, centred, of plausible millimetre sizes, with
// unit normals that agree with the winding of their faces, and closed parts wound outwards.
TEST(ShippedModelLibrary, HoldsTheThreeWardrobeModels) {
    const char* run_dir = std::getenv("MORVANE_RUN_DIR");
    // Without the run directory the shipped library cannot be found, so the test is skipped rather
    // than failed.
    if (run_dir == nullptr) GTEST_SKIP() << "MORVANE_RUN_DIR is not set";
    const std::filesystem::path path = std::filesystem::path(run_dir) / "assets" / "wardrobe.m";
    const auto read = read_model_library_file(path);
    ASSERT_TRUE(read.has_value()) << path;
    EXPECT_FALSE(read->ended_early);
    // The whole file is consumed, with no trailing bytes.
    EXPECT_EQ(read->bytes_used, std::filesystem::file_size(path));

    struct Expected {
        const char* label;
        std::u16string name;
        std::array<float, 3> min_size, max_size;  // plausible extents along x, y, z (mm)
    };
    const Expected expected[] = {
        {"knob", u"ручка1", {15, 15, 15}, {60, 60, 60}},
        {"hanger", u"вешалка", {20, 50, 300}, {200, 300, 600}},
        {"shoe holder", u"держатель_для_обуви", {300, 200, 150}, {600, 800, 450}},
    };
    for (const Expected& e : expected) {
        const ModelRecord* found = nullptr;
        // Each model is searched by all of its names; if more than one matches, the last one wins.
        for (const ModelRecord& m : read->models) {
            for (const auto& n : m.names) {
                if (n == e.name) found = &m;
            }
        }
        SCOPED_TRACE(e.label);
        ASSERT_NE(found, nullptr);
        const ModelRecord& m = *found;
        EXPECT_EQ(m.reference, e.name);
        ASSERT_FALSE(m.groups.empty());

        std::array<float, 6> extent = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
        for (const ModelGroup& g : m.groups) {
            ASSERT_GE(g.material, 0);
            ASSERT_LT(g.material, static_cast<int>(m.materials.size()));
            EXPECT_EQ(g.flags & (kGroupPositions | kGroupNormals), kGroupPositions | kGroupNormals);
            // Only triangles and quads are accepted; any other mode gives 0 corners and stops this
            // model.
            const size_t corners = g.mode == kModeTriangles ? 3 : g.mode == kModeQuads ? 4 : 0;
            ASSERT_NE(corners, 0u) << "mode " << g.mode;
            ASSERT_EQ(g.vertices.size() % corners, 0u);
            size_t bad_normals = 0, bad_faces = 0;
            double volume = 0;  // signed, from the winding: positive when the closed parts face out
            // The face normal is the cross product of the edges from the first corner to the next
            // two.
            for (size_t f = 0; f < g.vertices.size(); f += corners) {
                const auto& p0 = g.vertices[f].position;
                const auto& p1 = g.vertices[f + 1].position;
                const auto& p2 = g.vertices[f + 2].position;
                const float e1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
                const float e2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
                const float face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                       e1[0] * e2[1] - e1[1] * e2[0]};
                // agreement sums the dot products of the face normal with each corner's normal; it
                // is positive when the winding and the normals point the same way.
                float agreement = 0;
                for (size_t k = f; k < f + corners; ++k) {
                    const auto& v = g.vertices[k];
                    const float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] +
                                                v.normal[2] * v.normal[2]);
                    if (std::fabs(len - 1) > 1e-4f) ++bad_normals;
                    for (int i = 0; i < 3; ++i) {
                        agreement += face[i] * v.normal[i];
                        extent[i] = std::min(extent[i], v.position[i]);
                        extent[i + 3] = std::max(extent[i + 3], v.position[i]);
                    }
                }
                // Written as !(agreement > 0) so that a zero sum from a degenerate face and a NaN
                // both count as bad.
                if (!(agreement > 0)) ++bad_faces;
                // The face is fanned from p0: a triangle adds one term and a quad adds two. Each
                // term is p0 · (a × b) / 6, the signed volume of the tetrahedron with the origin.
                // For example, p0 = (1,0,0), a = (0,1,0), b = (0,0,1) gives 1/6. Over a closed
                // surface wound outwards, the terms add up to the positive enclosed volume.
                for (size_t k = f + 1; k + 1 < f + corners; ++k) {
                    const auto& a = g.vertices[k].position;
                    const auto& b = g.vertices[k + 1].position;
                    volume += (p0[0] * (a[1] * b[2] - a[2] * b[1]) - p0[1] * (a[0] * b[2] - a[2] * b[0]) +
                               p0[2] * (a[0] * b[1] - a[1] * b[0])) / 6.0;
                }
            }
            EXPECT_GT(volume, 0.0) << "group of material " << g.material;
            EXPECT_EQ(bad_normals, 0u);
            EXPECT_EQ(bad_faces, 0u) << "faces that are degenerate or wound against their normals";
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Stored bounds must equal the exact extremes of the vertex positions, compared
            // without tolerance.
            EXPECT_EQ(m.bounds[i], extent[i]);
            EXPECT_EQ(m.bounds[i + 3], extent[i + 3]);
            const float size = m.bounds[i + 3] - m.bounds[i];
            EXPECT_GE(size, e.min_size[i]);
            EXPECT_LE(size, e.max_size[i]);
            // The elements place a model by its extent about the origin.
            EXPECT_NEAR(m.bounds[i] + m.bounds[i + 3], 0.0f, 0.01f);
        }
    }
}

}  // namespace
}  // namespace tess
