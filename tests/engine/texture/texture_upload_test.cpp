// Texture loading from image files: the size rule, the flipped rows with alpha 128 as OpenGL holds
// them, the registry's identity and retry rules, and files that must leave the texture invalid.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "base/paths.h"
#include "base/text.h"
#include "base/traced_lock.h"
#include "texture/image_decode.h"
#include "texture/texture.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

class TextureUploadTest : public TextureGlTest {
protected:
    void SetUp() override {
        TextureGlTest::SetUp();
        set_data_dir(dir_.file("program"));
    }
};

TEST_F(TextureUploadTest, SizeRuleGivesSquarePowersOfTwoUpTo2048) {
    struct Case {
        int width, height, side;
        bool scaled;
    };
    const Case cases[] = {
        {300, 200, 512, true},     {1024, 512, 1024, true}, {3000, 1000, 2048, true},
        {256, 256, 256, false},    {4096, 4096, 4096, false}, {4096, 8, 2048, true},
        {3, 5, 8, true},           {1, 1, 1, false},         {2, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::string path = put(format("size_%dx%d.png", c.width, c.height),
                                     solid_png(c.width, c.height, {40, 90, 160, 255}));
        const size_t log_before = log_text().size();
        RASTER* texture = registry_.find_or_load(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, c.side);
        EXPECT_EQ(texture->height, c.side);

        const TextureLevel level0 = read_texture(texture->gl_name, 0);
        EXPECT_EQ(level0.width, c.side);
        EXPECT_EQ(level0.height, c.side);
        if (c.side > 1) {
            EXPECT_EQ(read_texture(texture->gl_name, 1).width, c.side / 2) << "mipmaps";
        }
        // Scaling keeps a flat colour flat.
        const uint8_t* centre = level0.at(c.side / 2, c.side / 2);
        EXPECT_NEAR(centre[0], 40, 2);
        EXPECT_NEAR(centre[2], 160, 2);

        const std::string log = log_text().substr(log_before);
        EXPECT_NE(log.find(format("Текстура загружена из памяти (исходный размер %dx%d)\n", c.width, c.height)),
                  std::string::npos);
        EXPECT_EQ(log.find("Масштабируем текстуру до размера") != std::string::npos, c.scaled);
        if (c.scaled) {
            EXPECT_NE(log.find(format("Масштабируем текстуру до размера %dx%d\n", c.side, c.side)), std::string::npos);
        }
        EXPECT_NE(log.find(format("Загрузка текстуры %s размер %dx%d (результат выполнения: 0)\n",
                                  texture->texture_name().c_str(), c.side, c.side)),
                  std::string::npos);
    }
}

// The rows reach OpenGL bottom to top, colours unchanged, in every accepted format.
TEST_F(TextureUploadTest, RowsAreFlippedAndColoursKeptInEveryFormat) {
    const int n = 16;
    const std::vector<uint8_t> pixels = make_pixels(n, n, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 15), static_cast<uint8_t>(y * 15), static_cast<uint8_t>(200 - x - y), 77};
    });
    struct Format {
        const char* name;
        std::string bytes;
        int tolerance;
    };
    const Format formats[] = {{"flip.png", encode_png(n, n, pixels), 0},
                              {"flip.bmp", encode_bmp(n, n, pixels), 0},
                              {"flip.jpg", encode_jpg(n, n, pixels), 10}};
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        RASTER* texture = registry_.find_or_load(put(f.name, f.bytes));
        ASSERT_NE(texture, nullptr);
        const TextureLevel level = read_texture(texture->gl_name, 0);
        ASSERT_EQ(level.width, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint8_t* original = &pixels[(static_cast<size_t>(n - 1 - y) * n + x) * 4];
                const uint8_t* uploaded = level.at(x, y);
                for (int c = 0; c < 3; ++c) ASSERT_NEAR(uploaded[c], original[c], f.tolerance) << x << "," << y;
                ASSERT_EQ(uploaded[3], 128);
            }
    }
}

TEST_F(TextureUploadTest, EveryUploadedPixelHasAlpha128ButASinglePixelKeepsItsOwn) {
    struct Case {
        const char* name;
        std::string bytes;
        int expected_alpha;
    };
    const auto solid = [](int w, int h, uint8_t alpha) { return make_pixels(w, h, [=](int, int) { return Rgba{9, 8, 7, alpha}; }); };
    const Case cases[] = {
        {"a_2x2.png", encode_png(2, 2, solid(2, 2, 7)), 128},
        {"a_3x2.png", encode_png(3, 2, solid(3, 2, 250)), 128},  // scaled to 4x4 first
        {"a_8x8.jpg", encode_jpg(8, 8, solid(8, 8, 0)), 128},
        {"a_4x4.bmp", encode_bmp(4, 4, solid(4, 4, 255)), 128},
        {"a_1x1.png", encode_png(1, 1, solid(1, 1, 200)), 200},
        {"a_1x1.jpg", encode_jpg(1, 1, solid(1, 1, 10)), 255},  // no alpha in the file: decoded as opaque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RASTER* texture = registry_.find_or_load(put(c.name, c.bytes));
        ASSERT_NE(texture, nullptr);
        const TextureLevel level = read_texture(texture->gl_name, 0);
        ASSERT_GT(level.width, 0);
        std::set<int> alphas;
        for (size_t i = 3; i < level.pixels.size(); i += 4) alphas.insert(level.pixels[i]);
        EXPECT_EQ(alphas, std::set<int>{c.expected_alpha});
    }
}

TEST_F(TextureUploadTest, RegistryKeepsOneTexturePerPathWithStableIds) {
    const std::string oak = put("oak.png", solid_png(4, 4, {1, 2, 3, 255}));
    const std::string pine = put("pine.png", solid_png(4, 4, {4, 5, 6, 255}));

    RASTER* first = registry_.find_or_load(oak);
    RASTER* second = registry_.find_or_load(pine);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(registry_.find_or_load(oak), first);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(second->id, 1);
    EXPECT_EQ(registry_.count(), 2u);
    EXPECT_EQ(registry_.at(1), second);
    // The known path is answered without reading the file again.
    EXPECT_EQ(count_occurrences(log_text(), format("Текстура %s загружается из файла %s\n", oak.c_str(), oak.c_str())), 1);
    // Keys are compared exactly: another spelling of the same file is another texture.
    RASTER* other_spelling = registry_.find_or_load(dir_.path() + "./oak.png");
    ASSERT_NE(other_spelling, nullptr);
    EXPECT_NE(other_spelling, first);

    EXPECT_EQ(first->path, oak);
    EXPECT_EQ(first->source_path, oak);
    EXPECT_EQ(first->load_src, 0) << "outside data_dir";
    EXPECT_EQ(first->data.size(), std::filesystem::file_size(oak));
    EXPECT_EQ(first->size, static_cast<int>(first->data.size()));
}

TEST_F(TextureUploadTest, TextureNamesAreUniqueAmongLiveTextures) {
    const std::regex form("Texture-[0-9A-F]{8}");
    std::set<std::string> names;
    TEXTURE_REGISTRY other;
    for (int i = 0; i < 3; ++i) {
        const std::string path = put(format("n%d.png", i), solid_png(2, 2, {0, 0, 0, 255}));
        for (TEXTURE_REGISTRY* registry : {&registry_, &other}) {
            ASSERT_NE(registry->find_or_load(path), nullptr);
            const std::string name = registry->at(i)->texture_name();
            EXPECT_TRUE(std::regex_match(name, form)) << name;
            names.insert(name);
        }
    }
    EXPECT_EQ(names.size(), 6u);
    {
        RASTER loose;
        EXPECT_EQ(names.count(loose.texture_name()), 0u);
    }
}

TEST_F(TextureUploadTest, FailedPathIsRetriedOnTheNextRequestKeepingItsId) {
    const std::string later = dir_.file("later.png");
    EXPECT_EQ(registry_.find_or_load(later), nullptr);
    EXPECT_NE(log_text().find("Невозможно открыть файл " + later + " для чтения\n"), std::string::npos);
    ASSERT_EQ(registry_.count(), 1u);
    EXPECT_FALSE(registry_.at(0)->is_valid());

    // A file that exists but does not decode is retried too.
    const std::string fixed = put("fixed.png", "not an image");
    EXPECT_EQ(registry_.find_or_load(fixed), nullptr);
    EXPECT_NE(log_text().find("Ошибка загрузки текстуры: "), std::string::npos);

    write_file(later, solid_png(8, 8, {1, 1, 1, 255}));
    put("fixed.png", solid_png(2, 2, {2, 2, 2, 255}));
    RASTER* now = registry_.find_or_load(later);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->id, 0);
    EXPECT_EQ(now->width, 8);
    RASTER* fixed_now = registry_.find_or_load(fixed);
    ASSERT_NE(fixed_now, nullptr);
    EXPECT_EQ(fixed_now->id, 1);
    EXPECT_EQ(registry_.count(), 2u);
}

TEST_F(TextureUploadTest, UploadLogsEveryStep) {
    const std::string path = put("steps.png", solid_png(2, 2, {1, 1, 1, 255}));
    RASTER* texture = registry_.find_or_load(path);
    ASSERT_NE(texture, nullptr);
    const std::string log = log_text();
    EXPECT_NE(log.find(format("Изменение текстуры %u в потоке %08X\n", texture->gl_name, current_thread_id())),
              std::string::npos);
    EXPECT_EQ(count_occurrences(log, "glGetError() = 0 (texture.cpp:"), 8);
    EXPECT_NE(log.find("Aктивация текстуры (результат выполнения: 0)\n"), std::string::npos);
    EXPECT_NE(log.find("Создаем уровни детализации (результат выполнения: 0)\n"), std::string::npos);
}

// Damaged and hostile files: the texture stays invalid and nothing is read outside the data (the
// sanitizer build checks the latter).
TEST_F(TextureUploadTest, DamagedFilesLeaveTheTextureInvalid) {
    const std::vector<uint8_t> pixels = make_pixels(32, 24, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 9), static_cast<uint8_t>(x ^ y), 255};
    });
    const std::string png = encode_png(32, 24, pixels), bmp = encode_bmp(32, 24, pixels),
                      jpg = encode_jpg(32, 24, pixels);
    // Width and height fields patched to claim a huge image.
    std::string huge_png = png;
    huge_png.replace(16, 8, std::string("\x00\x00\xEA\x60\x00\x00\xEA\x60", 8));
    std::string huge_bmp = bmp;
    huge_bmp.replace(18, 8, std::string("\x00\x00\x01\x00\x00\x00\x01\x00", 8));
    // No columns or no rows (found by fuzzing: the decoder returned a 0 x 3 image).
    std::string zero_width_bmp = bmp, zero_height_bmp = bmp;
    zero_width_bmp.replace(18, 4, std::string(4, '\0'));
    zero_height_bmp.replace(22, 4, std::string(4, '\0'));
    // A Huffman table whose 16 code-length counts add up to far more than 256 symbols.
    std::string bad_table_jpg = jpg;
    const size_t table = bad_table_jpg.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    bad_table_jpg.replace(table + 5, 16, std::string(16, '\xF0'));

    // An image-data chunk declaring 2 GiB in a file of a few hundred bytes (found by fuzzing: the
    // decoder allocated the declared length before reading).
    std::string huge_chunk_png = png;
    const size_t data_chunk = huge_chunk_png.find("IDAT");
    ASSERT_NE(data_chunk, std::string::npos);
    huge_chunk_png.replace(data_chunk - 4, 4, std::string("\x7F\xFF\x00\x00", 4));

    std::vector<std::pair<std::string, std::string>> files = {
        {"empty.png", ""},
        {"text.jpg", "just some text, no picture"},
        {"gif.png", "GIF89a\x01\x00\x01\x00\x80\x00\x00"},
        {"huge.png", huge_png},
        {"huge.bmp", huge_bmp},
        {"bad_table.jpg", bad_table_jpg},
        {"fill_bytes_bad_table.jpg", "\xFF\xFF" + bad_table_jpg},  // found by fuzzing: the check missed it
        {"zero_width.bmp", zero_width_bmp},
        {"zero_height.bmp", zero_height_bmp},
        {"signature_only.png", png.substr(0, 8)},
        {"huge_chunk.png", huge_chunk_png},
        {"header_only.bmp", bmp.substr(0, 54)},
    };
    for (size_t cut : {png.size() / 3, png.size() / 2, png.size() - 20})
        files.emplace_back(format("cut%zu.png", cut), png.substr(0, cut));
    for (size_t cut : {bmp.size() / 2, bmp.size() - 1})
        files.emplace_back(format("cut%zu.bmp", cut), bmp.substr(0, cut));
    for (size_t cut : {size_t{2}, jpg.size() / 4, jpg.size() / 2, jpg.size() - 2})
        files.emplace_back(format("cut%zu.jpg", cut), jpg.substr(0, cut));

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = put(name, bytes);
        const int failures = count_occurrences(log_text(), "Ошибка загрузки текстуры: ");
        EXPECT_EQ(registry_.find_or_load(path), nullptr);
        EXPECT_EQ(registry_.at(registry_.count() - 1)->gl_name, 0u);
        EXPECT_EQ(count_occurrences(log_text(), "Ошибка загрузки текстуры: "), failures + 1);
    }
    // A directory is not an image file.
    std::filesystem::create_directory(dir_.file("folder.png"));
    EXPECT_EQ(registry_.find_or_load(dir_.file("folder.png")), nullptr);
    EXPECT_NE(log_text().find("Невозможно открыть файл " + dir_.file("folder.png") + " для чтения\n"),
              std::string::npos);
}

// Only regular files are read: opening a FIFO would wait for a writer for ever, and a device such
// as /dev/zero would hand out data without end. The texture stays missing, as for an absent file.
TEST_F(TextureUploadTest, FifosAndDevicesAreMissingTextures) {
    const std::string fifo = dir_.file("fifo.png");
    ASSERT_TRUE(make_fifo(fifo));
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(finishes_in_time([&] { TEXTURE_REGISTRY().find_or_load(path); }));
        EXPECT_EQ(registry_.find_or_load(path), nullptr);
        EXPECT_NE(log_text().find("Невозможно открыть файл " + path + " для чтения\n"), std::string::npos);
    }
}

// A JPEG scan may only use Huffman tables defined before it. Without the check the decoder would
// read a table never filled in, or quietly put its standard tables in place of the missing ones.
TEST_F(TextureUploadTest, JpegScanWithoutItsHuffmanTablesIsRefused) {
    const std::string jpg = encode_jpg(16, 8, make_pixels(16, 8, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 30), 90, 255};
    }));
    const size_t dht = jpg.find("\xFF\xC4");
    const size_t sos = jpg.find("\xFF\xDA");
    ASSERT_NE(dht, std::string::npos);
    ASSERT_LT(dht, sos);
    const size_t dht_length = 2 + (static_cast<uint8_t>(jpg[dht + 2]) << 8 | static_cast<uint8_t>(jpg[dht + 3]));
    const std::string tables = jpg.substr(dht, dht_length);
    std::string without_tables = jpg;
    without_tables.erase(dht, dht_length);
    // The tables follow the scan, just before the end marker.
    std::string tables_after_scan = without_tables;
    tables_after_scan.insert(tables_after_scan.size() - 2, tables);
    // The first component's scan entry names DC and AC table 2, which no segment defines.
    std::string unknown_table = jpg;
    unknown_table[sos + 6] = '\x22';

    ASSERT_NE(registry_.find_or_load(put("intact.jpg", jpg)), nullptr);
    for (const auto& [name, bytes] : {std::pair{"without_tables.jpg", without_tables},
                                      std::pair{"tables_after_scan.jpg", tables_after_scan},
                                      std::pair{"unknown_table.jpg", unknown_table}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(registry_.find_or_load(put(name, bytes)), nullptr);
        EXPECT_FALSE(registry_.at(registry_.count() - 1)->is_valid());
    }
    EXPECT_EQ(count_occurrences(log_text(), "Ошибка загрузки текстуры: scan uses an undefined Huffman table\n"), 3);
}

}  // namespace
}  // namespace tess::test
