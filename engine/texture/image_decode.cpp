// The engine's only instance of the stb_image decoder, limited to JPEG, PNG and BMP.
#include "texture/image_decode.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 65536
#include <stb/stb_image.h>

namespace tess {

namespace {

// Images with more pixels are refused before decoding, so that a small hostile file cannot make
// the decoder allocate gigabytes (2^27 pixels are 512 MiB of RGBA).
constexpr long long kMaxPixels = 1LL << 27;

uint32_t little_endian(std::span<const std::uint8_t> bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// The decoder reads the missing end of an uncompressed BMP's pixel array as zeros; such a file is
// refused instead. Other files, and BMP headers the decoder rejects anyway, pass.
bool bmp_is_complete(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return true;
    const long long offset = little_endian(bytes, 10, 4);
    const uint32_t header_size = little_endian(bytes, 14, 4);
    long long width, height, bits;
    if (header_size == 12) {
        width = little_endian(bytes, 18, 2);
        height = little_endian(bytes, 20, 2);
        bits = little_endian(bytes, 24, 2);
    } else {
        if (bytes.size() < 34) return true;
        width = static_cast<int32_t>(little_endian(bytes, 18, 4));
        height = static_cast<int32_t>(little_endian(bytes, 22, 4));
        bits = little_endian(bytes, 28, 2);
        const uint32_t compression = little_endian(bytes, 30, 4);
        if (compression != 0 && compression != 3) return true;  // run-length forms are not decoded
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    if (width == 0 || height == 0 || bits == 0 || width > 65536 || height > 65536) return true;
    const long long row_bytes = (width * bits + 31) / 32 * 4;
    // The padding of the last row may be missing.
    const long long needed = offset + row_bytes * (height - 1) + (width * bits + 7) / 8;
    return needed <= static_cast<long long>(bytes.size());
}

// The decoder builds each JPEG Huffman table from 16 code-length counts without checking that they
// describe at most 256 symbols, and then writes past the table. Every DHT segment is checked here
// first, read the way the decoder reads it: segments are skipped by their length, entropy-coded
// data up to the next marker, and the tables of a DHT segment are consumed by their counts.
bool jpeg_tables_fit(std::span<const std::uint8_t> bytes) {
    // The decoder skips any number of 0xFF fill bytes before a marker, the first one included.
    size_t start = 1;
    while (start < bytes.size() && bytes[start] == 0xFF) ++start;
    if (bytes.size() < 2 || bytes[0] != 0xFF || start >= bytes.size() || bytes[start] != 0xD8) return true;
    const auto at = [&](size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0u; };
    size_t i = start + 1;
    while (i + 1 < bytes.size()) {
        if (bytes[i] != 0xFF) {
            ++i;  // entropy-coded data
            continue;
        }
        const unsigned marker = bytes[i + 1];
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;  // stuffed zero, TEM, restart markers: no length
            continue;
        }
        if (marker == 0xD9) return true;
        const size_t length = at(i + 2) << 8 | at(i + 3);
        if (marker == 0xC4) {
            long long left = static_cast<long long>(length) - 2;
            size_t table = i + 4;
            while (left > 0) {
                unsigned symbols = 0;
                for (size_t k = 1; k <= 16; ++k) symbols += at(table + k);
                if (symbols > 256) return false;
                table += 17 + symbols;
                left -= 17 + symbols;
            }
        }
        i += 2 + length;
    }
    return true;
}

uint32_t big_endian(std::span<const std::uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The decoder grows its buffer to the length a PNG chunk declares before it reads the chunk, so a
// file of a few bytes declaring a chunk of 2 GiB makes it allocate that much. Every chunk up to
// the end marker must lie within the file.
bool png_chunks_fit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return true;
    size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const uint64_t length = big_endian(bytes, at);
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND")) return true;
        const uint64_t end = at + 12 + length;  // length, type, data, checksum
        if (end > bytes.size()) return false;
        at = static_cast<size_t>(end);
    }
    return true;
}

}  // namespace

std::optional<DecodedImage> decode_image_rgba(std::span<const std::uint8_t> file_bytes, std::string& reason) {
    if (file_bytes.empty() || file_bytes.size() > static_cast<size_t>(INT_MAX)) {
        reason = file_bytes.empty() ? "no data" : "file too large";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const int length = static_cast<int>(file_bytes.size());
    // These checks come first: reading the header for the size already builds the JPEG tables.
    if (!bmp_is_complete(file_bytes)) {
        reason = "truncated BMP";
        return std::nullopt;
    }
    if (!jpeg_tables_fit(file_bytes)) {
        reason = "bad DHT header";
        return std::nullopt;
    }
    if (!png_chunks_fit(file_bytes)) {
        reason = "PNG chunk beyond the end of the file";
        return std::nullopt;
    }
    if (stbi_info_from_memory(file_bytes.data(), length, &width, &height, &channels) &&
        static_cast<long long>(width) * height > kMaxPixels) {
        reason = "image too large";
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(file_bytes.data(), length, &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        reason = why ? why : "unknown";
        return std::nullopt;
    }
    // The decoder accepts a BMP that declares no columns or no rows; there is nothing to show.
    if (width <= 0 || height <= 0) {
        reason = "empty image";
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.pixels.assign(pixels.get(), pixels.get() + count);
    return image;
}

}  // namespace tess
