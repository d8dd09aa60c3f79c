// The texture catalogue the build generates into the run directory: its groups, pictures that decode
// and tile without a visible seam, the gallery presets (.params, Mirrored.txt), the path remapping
// table Data/SyncTextures.dat, and the engine loading the pictures as catalogue textures.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "texture/image_decode.h"
#include "texture/texture.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

std::string run_directory() {
    const char* dir = std::getenv("MORVANE_RUN_DIR");
    return dir ? std::string(dir) + "/" : std::string();
}

fs::path catalogue_root() { return fs::path(run_directory()) / "Textures" / "Category01"; }

std::vector<std::string> names_in(const fs::path& folder, bool directories, const std::string& extension = "") {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_directory() == directories &&
            (extension.empty() || entry.path().extension().string() == extension))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Picture {
    std::string group, name;  // folder name and file name
    fs::path path() const { return catalogue_root() / group / name; }
    std::string relative() const { return "Textures/Category01/" + group + "/" + name; }
};

std::vector<Picture> catalogue_pictures() {
    std::vector<Picture> out;
    for (const std::string& group : names_in(catalogue_root(), true))
        for (const std::string& name : names_in(catalogue_root() / group, false, ".jpg")) out.push_back({group, name});
    return out;
}

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    const std::string bytes = read_file(path.string());
    return {bytes.begin(), bytes.end()};
}

// Mean absolute RGB difference between column (or row) a and b of an RGBA picture.
double line_difference(const DecodedImage& image, int a, int b, bool columns) {
    double sum = 0;
    const int length = columns ? image.height : image.width;
    for (int k = 0; k < length; ++k) {
        const std::uint8_t* p = &image.pixels[4 * static_cast<size_t>(columns ? k * image.width + a : a * image.width + k)];
        const std::uint8_t* q = &image.pixels[4 * static_cast<size_t>(columns ? k * image.width + b : b * image.width + k)];
        for (int c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
    }
    return sum / (3.0 * length);
}

// A picture tiles without a visible seam when the step from its last column to its first (and last
// row to first) is no larger than the usual step between neighbouring columns (rows) inside it:
// the 95th percentile of the steps across the edges of JPEG's 8-pixel blocks, on which the wrap
// also falls (smooth grain shows the block edges), with a small margin. Not the mean: in a woven
// picture the wrap falls between two threads, as the block edges do, and in dense stripes it may
// fall on the edge of one. Not the largest step either: the sharp edge of a growth ring would hide
// a seam of half a ring.
struct Seam {
    double wrap, inside_mean, inside_usual;
};
Seam seam(const DecodedImage& image, bool columns) {
    const int n = columns ? image.width : image.height;
    Seam s{line_difference(image, n - 1, 0, columns), 0, 0};
    std::vector<double> block_edges;
    for (int i = 0; i + 1 < n; ++i) {
        const double step = line_difference(image, i, i + 1, columns);
        s.inside_mean += step / (n - 1);
        if (i % 8 == 7) block_edges.push_back(step);
    }
    std::sort(block_edges.begin(), block_edges.end());
    s.inside_usual = block_edges[block_edges.size() * 95 / 100];
    return s;
}
bool tiles(const Seam& s) { return s.wrap <= 1.25 * s.inside_usual + 0.5; }

DecodedImage crop(const DecodedImage& image, int x0, int y0, int size) {
    DecodedImage out{size, size, {}};
    for (int y = 0; y < size; ++y) {
        const auto row = image.pixels.begin() + 4 * (static_cast<std::ptrdiff_t>(y0 + y) * image.width + x0);
        out.pixels.insert(out.pixels.end(), row, row + 4 * size);
    }
    return out;
}

// The text of a UTF-16 little-endian file with byte-order mark (ASCII content), or "" without one.
std::string read_utf16_ascii(const fs::path& path) {
    const std::string bytes = read_file(path.string());
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE' || bytes.size() % 2 != 0) return "";
    std::string text;
    for (size_t i = 2; i < bytes.size(); i += 2) {
        if (bytes[i + 1] != '\0' || static_cast<unsigned char>(bytes[i]) > 127) return "";
        text.push_back(bytes[i]);
    }
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

class TextureCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (run_directory().empty()) GTEST_SKIP() << "MORVANE_RUN_DIR is not set";
        ASSERT_TRUE(fs::is_directory(catalogue_root())) << catalogue_root();
    }
};

TEST_F(TextureCatalogueTest, GroupsAreListedInNaturalOrderWithEnoughMaterials) {
    EXPECT_EQ(names_in(catalogue_root(), true),
              (std::vector<std::string>{"1. Дерево", "2. Камень", "3. Металл", "4. Ткань и кожа"}));
    EXPECT_GE(names_in(catalogue_root() / "1. Дерево", false, ".jpg").size(), 12u);
    for (const char* group : {"2. Камень", "3. Металл", "4. Ткань и кожа"})
        EXPECT_GE(names_in(catalogue_root() / group, false, ".jpg").size(), 6u) << group;
}

TEST_F(TextureCatalogueTest, EveryPictureIsASquareJpegThatTilesWithoutASeam) {
    const std::vector<Picture> pictures = catalogue_pictures();
    ASSERT_FALSE(pictures.empty());
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.relative());
        const std::vector<std::uint8_t> bytes = file_bytes(picture.path());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << "a JPEG file";
        std::string reason;
        const std::optional<DecodedImage> image = decode_image_rgba(bytes, reason);
        ASSERT_TRUE(image) << reason;
        EXPECT_EQ(image->width, image->height);
        EXPECT_TRUE(image->width == 512 || image->width == 1024) << image->width;
        double detail = 0;
        for (bool columns : {true, false}) {
            const Seam s = seam(*image, columns);
            EXPECT_TRUE(tiles(s)) << (columns ? "columns" : "rows") << ": wrap " << s.wrap << ", usually inside " << s.inside_usual;
            detail = std::max(detail, s.inside_mean);
        }
        EXPECT_GT(detail, 0.5) << "a material, not a flat colour";
    }
}

TEST_F(TextureCatalogueTest, TheSeamCheckCatchesAPictureThatDoesNotTile) {
    // Cut out of a tiling wood picture at an arbitrary offset, the grain no longer meets itself. (A
    // cut of an even, fine-grained picture such as concrete can pass: it shows no seam either.)
    int pictures = 0;
    for (const Picture& picture : catalogue_pictures()) {
        if (picture.group != "1. Дерево") continue;
        std::string reason;
        const std::optional<DecodedImage> image = decode_image_rgba(file_bytes(picture.path()), reason);
        ASSERT_TRUE(image) << reason;
        const DecodedImage part = crop(*image, 37, 91, 333);
        ++pictures;
        const Seam columns = seam(part, true), rows = seam(part, false);
        EXPECT_FALSE(tiles(columns) && tiles(rows))
            << picture.name << " cut out passes: columns " << columns.wrap << " / " << columns.inside_usual << ", rows "
            << rows.wrap << " / " << rows.inside_usual;
    }
    EXPECT_GE(pictures, 12);
}

TEST_F(TextureCatalogueTest, PresetFilesAreUtf16IniFilesBesideTheirPictures) {
    int presets = 0;
    for (const std::string& group : names_in(catalogue_root(), true)) {
        for (const std::string& name : names_in(catalogue_root() / group, false, ".params")) {
            SCOPED_TRACE(group + "/" + name);
            ++presets;
            const fs::path params = catalogue_root() / group / name;
            EXPECT_TRUE(fs::exists(fs::path(params).replace_extension(".jpg"))) << "names a picture";
            const std::vector<std::string> lines = lines_of(read_utf16_ascii(params));
            ASSERT_EQ(lines.size(), 3u) << "UTF-16 with byte-order mark, three lines";
            EXPECT_EQ(lines[0], "[Params]");
            std::map<std::string, std::string> values;
            for (size_t i = 1; i < lines.size(); ++i) {
                const size_t eq = lines[i].find('=');
                ASSERT_NE(eq, std::string::npos) << lines[i];
                values[lines[i].substr(0, eq)] = lines[i].substr(eq + 1);
            }
            ASSERT_EQ(values.count("Scale"), 1u);
            ASSERT_EQ(values.count("Mirror"), 1u);
            const int scale = std::atoi(values["Scale"].c_str());
            EXPECT_EQ(std::to_string(scale), values["Scale"]);
            EXPECT_TRUE(scale >= 1 && scale <= 100) << "a position of the editor's scale track bar: " << scale;
            EXPECT_TRUE(values["Mirror"] == "0" || values["Mirror"] == "-1") << values["Mirror"];
        }
        const fs::path mirrored = catalogue_root() / group / "Mirrored.txt";
        if (fs::exists(mirrored)) {
            for (const std::string& line : lines_of(read_file(mirrored.string())))
                EXPECT_TRUE(fs::exists(catalogue_root() / group / line)) << "Mirrored.txt names " << line;
        }
    }
    EXPECT_GT(presets, 0);
}

TEST_F(TextureCatalogueTest, SyncTableMapsStoredPathsToExistingPictures) {
    const fs::path table = fs::path(run_directory()) / "Data" / "SyncTextures.dat";
    ASSERT_TRUE(fs::exists(table));
    std::set<std::string> mapped, stored;
    for (const std::string& line : lines_of(read_file(table.string()))) {
        const size_t separator = line.find(" == ");
        ASSERT_NE(separator, std::string::npos) << line;
        const std::string from = line.substr(0, separator), to = line.substr(separator + 4);
        EXPECT_EQ(from.rfind("<AppPath>/", 0), 0u) << from;
        EXPECT_TRUE(fs::is_regular_file(fs::path(run_directory()) / to)) << to;
        EXPECT_TRUE(stored.insert(from).second) << "stored path listed twice: " << from;
        mapped.insert(to);
    }
    for (const Picture& picture : catalogue_pictures()) EXPECT_EQ(mapped.count(picture.relative()), 1u) << picture.relative();
}

// The woods are at true scale: each picture holds one board across, so its preset makes a tile as
// wide as a real board (10 to 40 cm at 10000 / position mm), never larger than a shelf is deep.
TEST_F(TextureCatalogueTest, WoodsAreAsWideAsARealBoard) {
    const fs::path woods = catalogue_root() / "1. Дерево";
    const std::vector<std::string> pictures = names_in(woods, false, ".jpg");
    ASSERT_FALSE(pictures.empty());
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        const fs::path params = fs::path(woods / name).replace_extension(".params");
        ASSERT_TRUE(fs::exists(params)) << "a preset of its own, not the gallery's metre-wide default";
        int scale = 0;
        for (const std::string& line : lines_of(read_utf16_ascii(params)))
            if (line.rfind("Scale=", 0) == 0) scale = std::atoi(line.c_str() + 6);
        ASSERT_GT(scale, 0);
        const double tile_mm = 10000.0 / scale;
        EXPECT_GE(tile_mm, 100);
        EXPECT_LE(tile_mm, 400);
    }
}

// The engine with the run directory as its data directory loads every catalogue picture, keeps it
// at its size (a square power of two), and stores it in project files by its path below the run
// directory, from which a project's `texture` element finds it again.
class CatalogueEngineTest : public TextureGlTest {
protected:
    void SetUp() override {
        if (run_directory().empty()) GTEST_SKIP() << "MORVANE_RUN_DIR is not set";
        TextureGlTest::SetUp();
        set_data_dir(run_directory());
    }
};

TEST_F(CatalogueEngineTest, LoadsEveryPictureAsACatalogueTexture) {
    const std::vector<Picture> pictures = catalogue_pictures();
    ASSERT_FALSE(pictures.empty());
    tinyxml2::XMLDocument document;
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.relative());
        RASTER* texture = registry_.find_or_load(picture.path().string());
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->is_valid());
        EXPECT_EQ(texture->width, texture->height);
        EXPECT_TRUE(texture->width == 512 || texture->width == 1024);
        EXPECT_EQ(texture->load_src, 2) << "stored by path, not embedded";
        EXPECT_EQ(texture->relative_id(), picture.relative());

        tinyxml2::XMLElement* element = document.NewElement("texture");
        texture->save_to_element(*element);
        EXPECT_EQ(element->FirstChild(), nullptr) << "no embedded bytes";
        TEXTURE_REGISTRY reopened;
        RASTER* again = reopened.register_from_element(*element);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->is_valid());
        EXPECT_EQ(again->path, picture.path().string());
        reopened.clear();
    }
    EXPECT_EQ(registry_.count(), pictures.size());
}

}  // namespace
}  // namespace tess::test
