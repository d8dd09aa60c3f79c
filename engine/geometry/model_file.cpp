// The ".m" model library file: tolerant reader and exact writer of the little-endian records.
#include "geometry/model_file.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/regular_file.h"

namespace tess {

namespace {

// The smallest possible encodings, used to bound how much a count may reserve up front.
constexpr std::size_t kMinStringBytes = 4;
// Smallest group encoding: i32 material, u32 mode, u32 flags and u32 vertex count, with no
// vertices.
constexpr std::size_t kMinGroupBytes = 16;
// Smallest model encoding, 44 bytes: an empty reference string (its 4-byte count), texture,
// material and group counts of zero, 24 bytes of bounds and a zero name count.
constexpr std::size_t kMinModelBytes = 4 + 4 + 4 + 4 + 24 + 4;

// Reads little-endian values from a byte range; every read fails once the data runs out.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    // Never underflows, because every read checks left() before it advances offset_.
    std::size_t left() const { return bytes_.size() - offset_; }

    bool u32(uint32_t& value) {
        if (left() < 4) return false;
        const uint8_t* p = bytes_.data() + offset_;
        // Low byte first: bytes 01 02 03 04 give 0x04030201.
        value = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        offset_ += 4;
        return true;
    }
    bool i32(int32_t& value) {
        uint32_t bits;
        if (!u32(bits)) return false;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool f32(float& value) {
        uint32_t bits;
        if (!u32(bits)) return false;
        value = std::bit_cast<float>(bits);
        return true;
    }
    template <std::size_t N>
    bool floats(std::array<float, N>& values) {
        // Checks room for all N floats first, so on failure nothing is read and the offset stays
        // put; the f32 results below are then certain.
        if (left() < 4 * N) return false;
        for (float& v : values) f32(v);
        return true;
    }
    template <std::size_t N>
    bool raw(std::array<uint8_t, N>& values) {
        if (left() < N) return false;
        std::memcpy(values.data(), bytes_.data() + offset_, N);
        offset_ += N;
        return true;
    }
    bool string(std::u16string& text) {
        uint32_t units;
        // Divides left() instead of doubling `units`, so a count near 2^32 cannot overflow; e.g. 5
        // bytes left and 3 units gives 5/2 = 2 < 3, which fails. The 4 count bytes stay consumed
        // on failure.
        if (!u32(units) || left() / 2 < units) return false;
        text.resize(units);
        for (char16_t& c : text) {
            const uint8_t* p = bytes_.data() + offset_;
            c = static_cast<char16_t>(p[0] | p[1] << 8);
            offset_ += 2;
        }
        return true;
    }

    // How many elements of at least `min_bytes` each may be reserved for a count read from data.
    std::size_t reservable(uint32_t count, std::size_t min_bytes) const {
        // Example: a count of 1,000,000 strings with 40 bytes left reserves min(1000000, 40/4) =
        // 10; emplace_back still grows past that if the data really holds more.
        return std::min<std::size_t>(count, left() / min_bytes);
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t offset_ = 0;
};

bool read_strings(Cursor& in, std::vector<std::u16string>& list) {
    uint32_t count;
    if (!in.u32(count)) return false;
    // Each element is appended before it is read, so a failure leaves a partial last entry;
    // read_model_library then drops the whole record.
    list.reserve(in.reservable(count, kMinStringBytes));
    for (uint32_t i = 0; i < count; ++i) {
        if (!in.string(list.emplace_back())) return false;
    }
    return true;
}

bool read_material(Cursor& in, ModelMaterial& m) {
    // One check covers the whole 116 bytes (4 flags + 64 colours + 4 shininess + 40 reserved + 4
    // texture), so the unchecked reads below cannot fail.
    if (in.left() < kModelMaterialBytes) return false;
    in.u32(m.flags);
    in.floats(m.emission);
    in.floats(m.ambient);
    in.floats(m.diffuse);
    in.floats(m.specular);
    in.f32(m.shininess);
    in.raw(m.reserved);
    in.i32(m.texture);
    return true;
}

bool read_vertex(Cursor& in, ModelVertex& v) {
    // 48 bytes are 12 floats: 3 position, 3 normal, 2 texcoord, 4 colour.
    if (in.left() < kModelVertexBytes) return false;
    in.floats(v.position);
    in.floats(v.normal);
    in.floats(v.texcoord);
    in.floats(v.color);
    return true;
}

bool read_group(Cursor& in, ModelGroup& g) {
    uint32_t count;
    // Short-circuit stops at the first field that runs out; the vertex count is read last, after
    // the three fixed fields.
    if (!in.i32(g.material) || !in.u32(g.mode) || !in.u32(g.flags) || !in.u32(count)) return false;
    g.vertices.reserve(in.reservable(count, kModelVertexBytes));
    for (uint32_t i = 0; i < count; ++i) {
        if (!read_vertex(in, g.vertices.emplace_back())) return false;
    }
    return true;
}

// Fields are read in exactly the order write_model writes them; changing either side breaks the
// other.
bool read_model(Cursor& in, ModelRecord& m) {
    if (!in.string(m.reference) || !read_strings(in, m.textures)) return false;
    uint32_t count;
    if (!in.u32(count)) return false;
    m.materials.reserve(in.reservable(count, kModelMaterialBytes));
    for (uint32_t i = 0; i < count; ++i) {
        if (!read_material(in, m.materials.emplace_back())) return false;
    }
    if (!in.u32(count)) return false;
    m.groups.reserve(in.reservable(count, kMinGroupBytes));
    for (uint32_t i = 0; i < count; ++i) {
        if (!read_group(in, m.groups.emplace_back())) return false;
    }
    // Bounds and names come last, so a record cut off inside its name list still fails.
    return in.floats(m.bounds) && read_strings(in, m.names);
}

// Appends little-endian values to a byte vector.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

    void u32(uint32_t value) {
        // Shifts 0, 8, 16, 24 emit the low byte first, mirroring Cursor::u32.
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(value >> shift));
    }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void f32(float value) { u32(std::bit_cast<uint32_t>(value)); }
    void count(std::size_t n) { u32(static_cast<uint32_t>(n)); }
    template <std::size_t N>
    void floats(const std::array<float, N>& values) {
        for (float v : values) f32(v);
    }
    template <std::size_t N>
    void raw(const std::array<uint8_t, N>& values) {
        out_.insert(out_.end(), values.begin(), values.end());
    }
    void string(const std::u16string& text) {
        count(text.size());
        for (char16_t c : text) {
            // Low byte then high byte per code unit, matching Cursor::string.
            out_.push_back(static_cast<uint8_t>(c & 0xFF));
            out_.push_back(static_cast<uint8_t>(c >> 8));
        }
    }
    void strings(const std::vector<std::u16string>& list) {
        count(list.size());
        for (const auto& s : list) string(s);
    }

private:
    std::vector<uint8_t>& out_;
};

void write_model(Writer& out, const ModelRecord& m) {
    out.string(m.reference);
    out.strings(m.textures);
    out.count(m.materials.size());
    for (const ModelMaterial& mat : m.materials) {
        out.u32(mat.flags);
        out.floats(mat.emission);
        out.floats(mat.ambient);
        out.floats(mat.diffuse);
        out.floats(mat.specular);
        out.f32(mat.shininess);
        out.raw(mat.reserved);
        out.i32(mat.texture);
    }
    out.count(m.groups.size());
    for (const ModelGroup& g : m.groups) {
        out.i32(g.material);
        out.u32(g.mode);
        out.u32(g.flags);
        out.count(g.vertices.size());
        for (const ModelVertex& v : g.vertices) {
            out.floats(v.position);
            out.floats(v.normal);
            out.floats(v.texcoord);
            out.floats(v.color);
        }
    }
    out.floats(m.bounds);
    out.strings(m.names);
}

}  // namespace

ModelLibraryRead read_model_library(std::span<const uint8_t> bytes) {
    ModelLibraryRead result;
    Cursor in(bytes);
    // Under 4 bytes there is no count: declared_count stays 0, ended_early is set and no models
    // are returned.
    if (!in.u32(result.declared_count)) {
        result.ended_early = true;
        return result;
    }
    // A file holding only the count reports 4 bytes used.
    result.bytes_used = in.offset();
    // Example: a count of 1000 in a 100-byte file leaves 96 bytes and reserves min(1000, 96/44) =
    // 2.
    result.models.reserve(in.reservable(result.declared_count, kMinModelBytes));
    for (uint32_t i = 0; i < result.declared_count; ++i) {
        // A fresh record on each pass, so one cut off part-way is simply discarded by the break.
        ModelRecord model;
        if (!read_model(in, model)) {
            result.ended_early = true;
            break;
        }
        result.models.push_back(std::move(model));
        // Advances only after a complete record; bytes after the last declared record are never
        // read and do not set ended_early.
        result.bytes_used = in.offset();
    }
    return result;
}

std::optional<ModelLibraryRead> read_model_library_file(const std::filesystem::path& path) {
    const FileDescriptor file = open_regular_file(path.string());
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 65536> chunk;
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        // A read interrupted by a signal is retried rather than treated as an error.
        if (got < 0 && errno == EINTR) continue;
        // Zero means end of file; an empty file still reaches the parser and yields ended_early,
        // not nullopt.
        if (got <= 0) {
            // A read error after some data keeps what was read.
            if (got < 0 && bytes.empty()) return std::nullopt;
            break;
        }
        // Appends up to 64 KiB per read until end of file.
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
    }
    return read_model_library(bytes);
}

std::vector<uint8_t> write_model_library(std::span<const ModelRecord> models) {
    std::vector<uint8_t> bytes;
    Writer out(bytes);
    out.count(models.size());
    for (const ModelRecord& m : models) write_model(out, m);
    return bytes;
}

bool write_model_library_file(const std::filesystem::path& path, std::span<const ModelRecord> models) {
    // The whole image is built in memory before the file is touched.
    const std::vector<uint8_t> bytes = write_model_library(models);
    // Truncation replaces any existing contents.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // close() flushes, so a failure in either the write or the flush shows up here.
    return !file.fail();
}

}  // namespace tess
