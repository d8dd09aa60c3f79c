// The exported texture functions and the catalogue images a new project registers.
#include <gtest/gtest.h>

#include <filesystem>

#include "api/workspace.h"
#include "base/paths.h"
#include "base/text.h"
#include "document/project.h"
#include "tessarine.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

// Each test gets a "program/" folder under its temporary directory as the data directory, so
// images written there count as catalogue images and images anywhere else as the user's own files.
class TextureApiTest : public TextureGlTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because program_ is built from its dir_.
        TextureGlTest::SetUp();
        program_ = dir_.file("program/");
        std::filesystem::create_directories(program_);
        // This is set before any test calls create_project, so a new project's catalogue scan
        // reads this folder.
        set_data_dir(program_);
    }

    // The project's address serves as the exported handle; handle 0 names no project and makes the
    // load fail.
    static tess_project handle(PROJECT* project) { return reinterpret_cast<intptr_t>(project); }

    // The path goes over as UTF-16 with its length in UTF-16 units, and that length, not a
    // terminator, decides how much of the path the call reads.
    static tess_texture load(PROJECT* project, const std::string& path, double scale) {
        const std::u16string wide = utf8_to_utf16(path);
        return project_load_texture(handle(project), wide.c_str(), static_cast<int>(wide.size()), scale);
    }

    static std::string filepath(tess_texture texture) {
        // The buffer starts as "x" plus a terminator, so a call that wrote nothing would read back
        // as "x"; an empty result therefore shows that the call cleared the buffer.
        char16_t buffer[4096] = {u'x', 0};
        texture_get_filepath(texture, buffer, 4096);
        return from_wide(buffer);
    }

    std::string program_;
};

// Only top-level files ending exactly in .png, .jpg or .bmp are scanned: upper-case JPG, .jpeg,
// .png.txt and the subfolder's image are not.
TEST_F(TextureApiTest, NewProjectRegistersTheCatalogueImagesOfTheDataDirectory) {
    const std::string png = put("program/a.png", solid_png(2, 2, {1, 2, 3, 255}));
    const std::string jpg = put("program/b.jpg", encode_jpg(4, 4, make_pixels(4, 4, [](int, int) { return Rgba{9, 9, 9, 255}; })));
    const std::string bmp = put("program/c.bmp", encode_bmp(2, 2, make_pixels(2, 2, [](int, int) { return Rgba{5, 5, 5, 255}; })));
    const std::string broken = put("program/broken.png", "not a picture");
    for (const char* ignored : {"program/d.JPG", "program/e.jpeg", "program/f.png.txt", "program/sub/g.png"})
        put(ignored, solid_png(2, 2, {0, 0, 0, 255}));

    PROJECT* project = workspace()->create_project();
    ASSERT_NE(project, nullptr);
    // The undecodable file is still counted among the project's four textures, but only the three
    // readable images get the registration line, each exactly once.
    EXPECT_EQ(project->textures.count(), 4u) << "the three images and the broken one";
    const std::string log = log_text();
    for (const std::string& path : {png, jpg, bmp}) {
        EXPECT_EQ(count_occurrences(log, "добавлена текстура " + path + "\n"), 1) << path;
    }
    EXPECT_EQ(log.find("добавлена текстура " + broken), std::string::npos);
    EXPECT_EQ(count_occurrences(log, "добавлена текстура "), 3);

    // The registered images answer without reading the disk again.
    const tess_texture texture = load(project, png, 0.5);
    ASSERT_NE(texture, 0);
    EXPECT_EQ(count_occurrences(log_text(), "Текстура " + png + " загружается из файла"), 1);
    EXPECT_EQ(filepath(texture), "a.png") << "catalogue images report the path below data_dir";
}

TEST_F(TextureApiTest, LoadTextureAppendsOneBindingPerSuccessfulCall) {
    PROJECT* project = workspace()->create_project();
    const std::string user = put("home/walnut.png", solid_png(4, 2, {1, 2, 3, 255}));
    const std::string catalogue = put("program/Textures/Cat01/ash.png", solid_png(2, 2, {4, 5, 6, 255}));

    // Two loads of one file give two handles, each a new binding with its own scale, but they
    // share one texture id.
    const tess_texture first = load(project, user, 0.001);
    const tess_texture second = load(project, user, 0.25);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(project->texture_handles.count(), 2u);
    EXPECT_EQ(texture_get_id(first), texture_get_id(second));
    EXPECT_EQ(texture_is_valid(first), 1);

    double x = 0, y = 0;
    texture_get_scale(second, &x, &y);
    EXPECT_EQ(x, 0.25);
    EXPECT_EQ(y, 0.25);
    EXPECT_EQ(filepath(first), user) << "outside data_dir: the original file";

    const tess_texture shipped = load(project, catalogue, 1);
    ASSERT_NE(shipped, 0);
    // ash.png is written after create_project, so the scan never saw it and it gets a fresh id,
    // one past the user image's.
    EXPECT_EQ(texture_get_id(shipped), texture_get_id(first) + 1);
    EXPECT_EQ(filepath(shipped), "Textures/Cat01/ash.png");

    // Only the first path_chars characters count.
    const std::u16string padded = utf8_to_utf16(user + "-and-more");
    // The length passed is that of the unpadded path, so the "-and-more" tail is ignored and the
    // existing texture is found.
    EXPECT_EQ(texture_get_id(project_load_texture(handle(project), padded.c_str(), static_cast<int>(utf8_to_utf16(user).size()), 1)),
              texture_get_id(first));

    // A failure appends nothing, and the handles given out stay where they were.
    const size_t bindings = project->texture_handles.count();
    EXPECT_EQ(load(project, dir_.file("home/missing.png"), 1), 0);
    EXPECT_EQ(load(project, put("home/bad.png", "garbage"), 1), 0);
    EXPECT_EQ(project_load_texture(handle(project), nullptr, 10, 1), 0);
    EXPECT_EQ(project_load_texture(0, padded.c_str(), 5, 1), 0);
    EXPECT_EQ(project->texture_handles.count(), bindings);
    // The first handle still equals the address of binding 0, so later issues have not moved
    // earlier bindings.
    EXPECT_EQ(reinterpret_cast<intptr_t>(project->texture_handles.at(0)), first);
}

TEST_F(TextureApiTest, QueriesOfNullHandlesAndBindingsWithoutTexture) {
    // A handle of a binding without texture, as a colour-painted wardrobe gives out.
    TEXTURE_BINDING empty;
    empty.scale_x = 3;
    empty.scale_y = 4;
    PROJECT* project = workspace()->create_project();
    // issue returns the stored binding's address, and that address is the handle.
    const tess_texture no_texture = reinterpret_cast<intptr_t>(project->texture_handles.issue(empty));

    EXPECT_EQ(texture_is_valid(0), 0);
    EXPECT_EQ(texture_is_valid(no_texture), 0);
    EXPECT_EQ(texture_get_id(0), -1);
    EXPECT_EQ(texture_get_id(no_texture), -1);
    EXPECT_EQ(filepath(no_texture), "");
    EXPECT_EQ(filepath(0), "");

    double x = 7, y = 8;
    texture_get_scale(0, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // A binding without a texture still reports its own scale, 3 and 4, while handle 0 above left
    // x and y at 7 and 8.
    texture_get_scale(no_texture, &x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

}  // namespace
}  // namespace tess::test
