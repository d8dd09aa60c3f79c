// The ".m" model library file as plain data: a tolerant reader and an exact little-endian writer.
// No OpenGL here; the engine's library models are built from these records.
//
// Layout (all little-endian): u32 model count, then per model: reference string; u32 texture
// count and texture file names; u32 material count and 116-byte materials; u32 group count and
// groups (i32 material, u32 mode, u32 flags, u32 vertex count, 48-byte vertices); 6 f32 bounds;
// u32 name count and names. A string is a u32 count of UTF-16LE code units followed by the units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tess {

inline constexpr std::size_t kModelMaterialBytes = 116;
inline constexpr std::size_t kModelVertexBytes = 48;

// Material flags: which components the material sets.
inline constexpr uint32_t kMaterialEmission = 0x01;
inline constexpr uint32_t kMaterialAmbient = 0x02;
inline constexpr uint32_t kMaterialDiffuse = 0x04;
inline constexpr uint32_t kMaterialSpecular = 0x08;
inline constexpr uint32_t kMaterialShininess = 0x10;

// Group flags: which vertex attributes are drawn.
inline constexpr uint32_t kGroupPositions = 0x01;
inline constexpr uint32_t kGroupNormals = 0x02;
inline constexpr uint32_t kGroupTexcoords = 0x04;
inline constexpr uint32_t kGroupColors = 0x08;

// Primitive modes stored in groups: the values of the OpenGL enumerants passed to glBegin.
inline constexpr uint32_t kModeTriangles = 4;
inline constexpr uint32_t kModeTriangleStrip = 5;
inline constexpr uint32_t kModeTriangleFan = 6;
inline constexpr uint32_t kModeQuads = 7;

// One 116-byte material record; colours are RGBA in 0..1.
struct ModelMaterial {
    uint32_t flags = 0;
    std::array<float, 4> emission{};
    std::array<float, 4> ambient{};
    std::array<float, 4> diffuse{};
    std::array<float, 4> specular{};
    float shininess = 0.0f;
    std::array<uint8_t, 40> reserved{};  // carried unchanged, never interpreted
    int32_t texture = -1;                // index into the model's textures; out of range = none

    bool operator==(const ModelMaterial&) const = default;
};

// One 48-byte vertex in the model's frame (millimetres).
struct ModelVertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 2> texcoord{};
    std::array<float, 4> color{};  // stored and carried; not used when drawing

    bool operator==(const ModelVertex&) const = default;
};

// One primitive batch: drawn as glBegin(mode) ... glEnd with the attributes named by flags.
struct ModelGroup {
    int32_t material = -1;  // index into the model's materials; out of range = none
    uint32_t mode = kModeTriangles;
    uint32_t flags = 0;
    std::vector<ModelVertex> vertices;

    bool operator==(const ModelGroup&) const = default;
};

// One model as stored. Indices are kept exactly as read, valid or not.
struct ModelRecord {
    std::u16string reference;
    std::vector<std::u16string> textures;  // file names relative to the library's folder
    std::vector<ModelMaterial> materials;
    std::vector<ModelGroup> groups;
    std::array<float, 6> bounds{};  // min x, min y, min z, max x, max y, max z (millimetres)
    std::vector<std::u16string> names;

    bool operator==(const ModelRecord&) const = default;
};

// What the reader got out of a library. Only complete model records are kept: a record cut off
// anywhere (even in its name list) is dropped, so every kept record is exactly as written.
struct ModelLibraryRead {
    std::vector<ModelRecord> models;
    uint32_t declared_count = 0;  // the model count at the head of the file (0 when missing)
    bool ended_early = false;     // the data ended before the declared records were complete
    std::size_t bytes_used = 0;   // end of the last complete record (or of the count)
};

// Never throws on bad data and never allocates more than a small multiple of the input size,
// whatever the counts in the data say.
ModelLibraryRead read_model_library(std::span<const uint8_t> bytes);
// As above from a file; nullopt when the file cannot be opened or read at all.
std::optional<ModelLibraryRead> read_model_library_file(const std::filesystem::path& path);

// The exact byte image of a library holding these models, counts taken from the vector sizes.
std::vector<uint8_t> write_model_library(std::span<const ModelRecord> models);
// Writes the image to a file, replacing it; false when the file cannot be written completely.
bool write_model_library_file(const std::filesystem::path& path, std::span<const ModelRecord> models);

}  // namespace tess
