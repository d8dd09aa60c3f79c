// The image decoder on its own: the BMP forms it reads, CMYK and multi-scan JPEGs written by
// libjpeg, and the refusals that need no OpenGL to observe.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "texture/image_decode.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

std::optional<DecodedImage> decode(const std::string& bytes, std::string& reason) {
    return decode_image_rgba(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), reason);
}

void put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}
void put32(std::string& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A BMP file: `rows` are the pixel rows top to bottom without padding; `extra` (masks or palette)
// follows the header. Heights are stored negative for top-down files.
struct BmpLayout {
    int header_size = 40;
    int width = 3, height = 2;
    int bits = 24;
    uint32_t compression = 0;
    bool top_down = false;
    std::string extra = {};
    std::vector<std::string> rows = {};
};

std::string make_bmp(const BmpLayout& layout) {
    std::string header;
    if (layout.header_size == 12) {
        put16(header, layout.width);
        put16(header, layout.height);
        put16(header, 1);
        put16(header, layout.bits);
    } else {
        put32(header, layout.width);
        put32(header, layout.top_down ? -layout.height : layout.height);
        put16(header, 1);
        put16(header, layout.bits);
        put32(header, layout.compression);
        header += std::string(20, '\0');  // image size, resolution, colours used and important
    }
    const size_t row_bytes = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    std::string pixels;
    for (int i = 0; i < layout.height; ++i) {
        std::string row = layout.rows[layout.top_down ? i : layout.height - 1 - i];
        row.resize(row_bytes, '\0');
        pixels += row;
    }
    const uint32_t offset = 14 + 4 + static_cast<uint32_t>(header.size() + layout.extra.size());
    std::string file = "BM";
    put32(file, offset + static_cast<uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    put32(file, layout.header_size);
    return file + header + layout.extra + pixels;
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// A 3 x 2 picture: red, green, blue over white, black, grey (RGBA, rows top to bottom).
const std::vector<uint8_t> kExpected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                        255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255};
// The same colours as a palette of blue, green, red, reserved entries.
const std::string kPalette = bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0});

TEST(ImageDecode, ReadsUncompressedBmpForms) {
    const std::string bgr_top = bytes({0, 0, 255, 0, 255, 0, 255, 0, 0});
    const std::string bgr_bottom = bytes({255, 255, 255, 0, 0, 0, 128, 128, 128});
    // 16-bit colours have 5 bits (6 for green in 5-6-5): grey 16/31 reads back as 131, 32/63 as 129.
    std::vector<uint8_t> expected_555 = kExpected, expected_565 = kExpected;
    for (int c = 0; c < 3; ++c) expected_555[20 + c] = 131;
    expected_565[20] = expected_565[22] = 131;
    expected_565[21] = 129;
    struct Case {
        const char* name;
        BmpLayout layout;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"24 bits, bottom-up", {.rows = {bgr_top, bgr_bottom}}, kExpected},
        {"24 bits, top-down", {.top_down = true, .rows = {bgr_top, bgr_bottom}}, kExpected},
        {"24 bits, OS/2 header", {.header_size = 12, .rows = {bgr_top, bgr_bottom}}, kExpected},
        {"8 bits", {.bits = 8, .extra = kPalette, .rows = {bytes({0, 1, 2}), bytes({3, 4, 5})}}, kExpected},
        {"4 bits", {.bits = 4, .extra = kPalette, .rows = {bytes({0x01, 0x20}), bytes({0x34, 0x50})}}, kExpected},
        {"1 bit", {.bits = 1, .extra = bytes({0, 0, 0, 0, 255, 255, 255, 0}), .rows = {bytes({0xA0}), bytes({0x40})}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}},
        {"16 bits, 5-5-5",
         {.bits = 16, .rows = {bytes({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}), bytes({0xFF, 0x7F, 0, 0, 0x10, 0x42})}},
         expected_555},
        {"16 bits, 5-6-5 bit fields",
         {.bits = 16,
          .compression = 3,
          .extra = bytes({0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0}),
          .rows = {bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}), bytes({0xFF, 0xFF, 0, 0, 0x10, 0x84})}},
         expected_565},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const std::optional<DecodedImage> image = decode(make_bmp(c.layout), reason);
        ASSERT_TRUE(image) << reason;
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels, c.expected);
    }
}

TEST(ImageDecode, RefusesBmpsItCannotReadCompletely) {
    const BmpLayout plain{.rows = {bytes({0, 0, 255, 0, 255, 0, 255, 0, 0}), bytes({1, 1, 1, 2, 2, 2, 3, 3, 3})}};
    const std::string file = make_bmp(plain);
    std::string reason;
    // Only the padding of the last row may be missing.
    EXPECT_TRUE(decode(file.substr(0, file.size() - 3), reason)) << reason;

    BmpLayout run_length = plain;
    run_length.bits = 8;
    run_length.compression = 1;
    BmpLayout short_palette = plain;
    short_palette.bits = 8;
    short_palette.extra = kPalette;
    std::string huge = file;
    huge.replace(18, 8, bytes({0, 0, 1, 0, 0, 0, 1, 0}));  // 65536 x 65536
    const std::pair<std::string, std::string> refused[] = {
        {file.substr(0, file.size() - 4), "truncated BMP"},
        {make_bmp(short_palette).substr(0, 54 + 16), "truncated BMP"},
        {make_bmp(run_length), "unsupported BMP compression"},
        {huge, "image too large"},
    };
    for (const auto& [bytes, why] : refused) {
        SCOPED_TRACE(why);
        EXPECT_FALSE(decode(bytes, reason));
        EXPECT_EQ(reason, why);
    }
}

// How the encoder lays out the scans: one interleaved scan, a progressive series, or one
// sequential scan per component (each preceded by the standard tables it is the first to use).
enum class Scans { single, progressive, per_component };

// Writes a JPEG with libjpeg: `components` 3 (RGB) or 4 (CMYK) samples per pixel.
std::string encode_with_libjpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                                Scans scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 98, TRUE);
    const jpeg_scan_info separate[3] = {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    if (scans == Scans::progressive) jpeg_simple_progression(&info);
    if (scans == Scans::per_component) {
        info.scan_info = separate;
        info.num_scans = 3;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&samples[static_cast<size_t>(info.next_scanline) * width * components]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return file;
}

TEST(ImageDecode, CmykJpegBecomesRgb) {
    // Ink amounts as Adobe stores them, inverted: 255 is no ink.
    std::vector<uint8_t> samples(8 * 8 * 4);
    for (size_t i = 0; i < samples.size(); i += 4) {
        samples[i] = 255, samples[i + 1] = 128, samples[i + 2] = 0, samples[i + 3] = 200;
    }
    std::string reason;
    const std::optional<DecodedImage> image = decode(encode_with_libjpeg(8, 8, 4, samples, Scans::single), reason);
    ASSERT_TRUE(image) << reason;
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        ASSERT_NEAR(image->pixels[i], 200, 2);
        ASSERT_NEAR(image->pixels[i + 1], 100, 2);
        ASSERT_NEAR(image->pixels[i + 2], 0, 2);
        ASSERT_EQ(image->pixels[i + 3], 255);
    }
}

// Multi-scan files decode; a later scan naming a table that no segment before it defined is
// refused. The encoder codes the second component's scan with the standard tables, which libjpeg
// would put in place of the missing one, so without the refusal this file would load.
TEST(ImageDecode, LaterScanWithoutItsTableIsRefused) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) rgb.insert(rgb.end(), {uint8_t(x * 8), uint8_t(y * 8), uint8_t((x + y) * 4)});
    std::string per_component;
    for (const Scans scans : {Scans::progressive, Scans::per_component}) {
        const std::string jpg = encode_with_libjpeg(32, 32, 3, rgb, scans);
        std::string reason;
        const std::optional<DecodedImage> image = decode(jpg, reason);
        ASSERT_TRUE(image) << reason;
        for (size_t i = 0; i < rgb.size() / 3; ++i)
            for (size_t c = 0; c < 3; ++c) ASSERT_NEAR(image->pixels[4 * i + c], rgb[3 * i + c], 8) << i;
        if (scans == Scans::per_component) per_component = jpg;
    }
    // The segment before the second scan defines DC table 1 (class and id byte 0x01); make it
    // define table 3 instead.
    const size_t table = per_component.find("\xFF\xC4", per_component.find("\xFF\xDA"));
    ASSERT_NE(table, std::string::npos);
    ASSERT_EQ(static_cast<uint8_t>(per_component[table + 4]), 0x01);
    per_component[table + 4] = '\x03';
    std::string reason;
    EXPECT_FALSE(decode(per_component, reason));
    EXPECT_NE(reason.find("Huffman"), std::string::npos) << reason;
}

// Files that once kept the decoder busy or broke it (found by fuzzing) are refused. One declares a
// 9184 x 8196 arithmetic-coded image in 344 bytes: arithmetic decoding reads the missing data as
// zeros without complaint, so it took seconds.
TEST(ImageDecode, RefusesEveryKeptHostileFile) {
    const std::filesystem::path folder = std::filesystem::path(MORVANE_TEST_DATA_DIR) / "images";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string reason;
        EXPECT_FALSE(decode(read_file(entry.path().string()), reason));
        EXPECT_FALSE(reason.empty());
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace tess::test
