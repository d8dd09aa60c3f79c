// Snapshots on a real X server with Mesa OpenGL: a tiled picture equals the same picture tiled
// differently (other window sizes, scroll bars shown) pixel for pixel and leaves the view as it
// was; the pixel format and the hand-over (size 0, red/blue swap in place, release); the auto-reset
// event, also when a scene ends with a request pending.
#include "engine/win/sceneview_fixture.h"

#include <fcntl.h>

#include <string>

#include "base/capabilities.h"
#include "base/traced_lock.h"

namespace tess::test {
namespace {

using SnapshotTest = SceneTest;

// How two pictures of the same size differ: the number of differing pixels and the largest
// difference of one channel (alpha included).
struct Difference {
    int pixels = 0;
    int largest = 0;
};
Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) return {-1, 256};
    for (size_t i = 0; i < a.bytes.size(); i += 4) {
        int largest = 0;
        for (size_t c = 0; c < 4; ++c) largest = std::max(largest, std::abs(a.bytes[i + c] - b.bytes[i + c]));
        d.pixels += largest > 0 ? 1 : 0;
        d.largest = std::max(d.largest, largest);
    }
    return d;
}

// The same 1000 x 1000 picture of a 400 x 300 window, assembled from other tiles: with the scroll
// bars shown (385 x 285 tiles, each read where its viewport put it), from a 600 x 500 window and in
// one tile from a 1000 x 1000 window.
//
// In wireframe every colour is constant over its primitive, so the rasteriser gives the same
// pixels wherever the viewport puts them: the pictures are identical. Lit, smoothly shaded faces
// interpolate colours from the window's origin in floating point, which moves with the tile, so a
// few pixels may round to the neighbouring value; anything else (a shifted or misplaced tile)
// differs by far more.
TEST_F(SnapshotTest, TiledPictureIsTheSameWhateverTheTilesAndLeavesTheViewAlone) {
    ASSERT_NO_FATAL_FAILURE(start(400, 300));
    wardrobe_create_doors(project_, 3, 0);  // more lines and faces across tile borders
    shoot();  // the scene has applied its camera reset
    auto state = [&] {
        return locked([](SCENEVIEW& v) {
            return std::make_tuple(v.camera().view, v.camera().projection, v.camera().pan, v.scroll().axis(true).pos,
                                   v.scroll().axis(false).pos);
        });
    };
    const auto before = state();
    auto pictures = [&](int mode) {
        scene_set_viewmode(scene_, mode);
        std::vector<Picture> taken;
        taken.push_back(shoot(1000, 1000));
        EXPECT_EQ(state(), before) << "the scene shows the same view afterwards";
        scene_show_scrollbars(scene_, 1);
        taken.push_back(shoot(1000, 1000));
        scene_show_scrollbars(scene_, 0);
        for (const auto& [width, height] : {std::pair{600, 500}, std::pair{1000, 1000}}) {
            resize_scene(width, height);
            taken.push_back(shoot(1000, 1000));
        }
        resize_scene(400, 300);
        EXPECT_EQ(state(), before);
        return taken;
    };

    const std::vector<Picture> wire = pictures(TESS_VIEW_WIREFRAME);
    ASSERT_EQ(wire.size(), 4u);
    ASSERT_EQ(wire[0].width, 1000);
    ASSERT_EQ(wire[0].height, 1000);
    EXPECT_EQ(count_occurrences(log_text(), "Снимок состоит из частей: 3 x 4\n"), 2) << "bars or not";
    EXPECT_EQ(count_occurrences(log_text(), "Снимок состоит из частей: 2 x 2\n"), 1);
    const int lines = wire[0].count(0, 0, 1000, 1000, [](const Rgb& c) { return !is_background(c); });
    EXPECT_GT(lines, 5000) << "lines and labels across the picture";
    for (size_t i = 1; i < wire.size(); ++i) {
        const Difference d = compare(wire[i], wire[0]);
        EXPECT_EQ(d.pixels, 0) << "assembly " << i << ", largest difference " << d.largest;
    }

    const std::vector<Picture> lit = pictures(TESS_VIEW_SKETCH);
    const int faces = lit[0].count(0, 0, 1000, 1000, [](const Rgb& c) { return !is_background(c); });
    EXPECT_GT(faces, 1000 * 1000 / 3) << "the wardrobe fills much of the picture";
    for (size_t i = 1; i < lit.size(); ++i) {
        const Difference d = compare(lit[i], lit[0]);
        EXPECT_LE(d.largest, 1) << "assembly " << i;
        EXPECT_LT(d.pixels, 1000) << "assembly " << i;
    }

    const Picture small = shoot(300, 200);
    EXPECT_EQ(small.width, 300);
    EXPECT_EQ(small.height, 200);
    EXPECT_NE(log_text().find("Снимок состоит из частей: 1 x 1\n"), std::string::npos);
}

// The columns and rows (from the top) that hold anything but background: left, top, right, bottom.
std::array<int, 4> drawn_extent(const Picture& p) {
    std::array<int, 4> e{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!is_background(p.at(x, y))) e = {std::min(e[0], x), std::min(e[1], y), std::max(e[2], x), std::max(e[3], y)};
    return e;
}

// A picture wider than the largest viewport: the same view as at half the size, twice as large, not
// squeezed into the viewport. The exports take no picture beyond what llvmpipe's own viewport
// allows, so the recorded limit stands for a driver with a smaller one.
TEST_F(SnapshotTest, APictureWiderThanTheLargestViewportKeepsItsProportions) {
    ASSERT_NO_FATAL_FAILURE(start(640, 480));
    scene_set_dim_visible(scene_, 0);
    Capabilities& caps = capabilities();
    const Capabilities real = caps;
    ASSERT_GT(real.max_viewport_width, 1000);
    caps.max_viewport_width = 1000;
    const int width = 1250;
    const Picture half = shoot(width / 2, 30);
    const Picture full = shoot(width, 60);
    caps = real;
    ASSERT_EQ(full.width, width);
    const std::array<int, 4> small = drawn_extent(half), large = drawn_extent(full);
    ASSERT_GE(small[2], small[0]) << "the wardrobe is drawn";
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(large[i], 2 * small[i], 4) << "edge " << i;
}

// Tiles stay within the recorded viewport limit (lowered here below the picture and the window):
// the picture is drawn in parts, each within the limit, and is the same as the one drawn with the
// viewport shifted across the whole picture.
TEST_F(SnapshotTest, TilesStayWithinTheViewportLimitAndMeetAtTheSeams) {
    ASSERT_NO_FATAL_FAILURE(start(320, 240));
    wardrobe_create_doors(project_, 3, 0);  // lines and faces across the seams
    shoot();
    for (const int mode : {TESS_VIEW_WIREFRAME, TESS_VIEW_SKETCH}) {
        SCOPED_TRACE(mode);
        scene_set_viewmode(scene_, mode);
        const Picture whole = shoot(1000, 1000);
        Capabilities& caps = capabilities();
        const Capabilities real = caps;
        caps.max_viewport_width = 700;  // parts of 640 x 480: 2 x 2 tiles each
        caps.max_viewport_height = 500;
        const Picture parted = shoot(1000, 1000);
        caps = real;
        ASSERT_EQ(parted.width, 1000);
        const Difference d = compare(parted, whole);
        EXPECT_LE(d.largest, 1) << d.pixels << " pixels differ";
        EXPECT_LT(d.pixels, 1000);
    }
}

TEST_F(SnapshotTest, PixelFormatSizesSwapAndRelease) {
    ASSERT_NO_FATAL_FAILURE(start(320, 240));
    scene_set_viewmode(scene_, TESS_VIEW_MATERIALS);
    wardrobe_set_color_bg(project_, 0x0000FF);

    // 0 as a size takes the window's client size; so does scene_take_shot, which posts its request.
    for (const auto& [width, height] : {std::pair{0, 100}, std::pair{50, 0}}) {
        const Picture p = shoot(width, height);
        EXPECT_EQ(p.width, 320);
        EXPECT_EQ(p.height, 240);
    }
    const int event = scene_take_shot(scene_);
    ASSERT_GE(event, 0);
    ASSERT_TRUE(signalled(event, 20000));
    int width = 0, height = 0;
    const auto* pixels = static_cast<const uint8_t*>(scene_acquire_shot_data(scene_, &width, &height, 0));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    // Rows bottom-up: the bottom-left pixel is background, the middle is the blue back wall,
    // red-green-blue-alpha.
    const size_t middle = (static_cast<size_t>(120) * 320 + 160) * 4;
    const std::vector<uint8_t> rgba(pixels + middle, pixels + middle + 4);
    EXPECT_GT(rgba[2], rgba[0] + 40);
    EXPECT_TRUE(is_background({pixels[0], pixels[1], pixels[2]}));

    // The swap exchanges red and blue in place; a second swap restores the order.
    const auto* swapped = static_cast<const uint8_t*>(scene_acquire_shot_data(scene_, &width, &height, 1));
    EXPECT_EQ(swapped, pixels);
    EXPECT_EQ(swapped[middle], rgba[2]);
    EXPECT_EQ(swapped[middle + 1], rgba[1]);
    EXPECT_EQ(swapped[middle + 2], rgba[0]);
    EXPECT_EQ(swapped[middle + 3], rgba[3]);
    scene_acquire_shot_data(scene_, &width, &height, 1);
    EXPECT_EQ(std::vector<uint8_t>(pixels + middle, pixels + middle + 4), rgba);

    scene_release_shot_data(scene_);
    width = height = 5;
    EXPECT_EQ(scene_acquire_shot_data(scene_, &width, &height, 0), nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(SnapshotTest, EventIsResetByTheRequestAndSignalledOncePerPicture) {
    ASSERT_NO_FATAL_FAILURE(start(200, 150));
    const int event = scene_take_shot_ex(scene_, 100, 100);
    ASSERT_TRUE(signalled(event, 20000, false)) << "signalled, not yet read";
    {
        // While the scene's lock is held its thread cannot take the picture: the new request has
        // consumed the old signal, and nothing signals the event until the lock is released.
        WindowLockScope lock(*view_, kSourceApi, __LINE__);
        EXPECT_EQ(scene_take_shot_ex(scene_, 120, 80), event) << "one event per scene";
        EXPECT_FALSE(signalled(event, 200));
    }
    ASSERT_TRUE(signalled(event, 20000));
    EXPECT_FALSE(signalled(event, 100)) << "a read resets it";
    int width = 0, height = 0;
    EXPECT_NE(scene_acquire_shot_data(scene_, &width, &height, 0), nullptr);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 80);
}

TEST_F(SnapshotTest, ASceneThatEndsWithARequestPendingSignalsIt) {
    ASSERT_NO_FATAL_FAILURE(start(200, 150));
    int watched = -1;
    {
        WindowLockScope lock(*view_, kSourceApi, __LINE__);
        const int event = scene_take_shot_ex(scene_, 100, 100);
        ASSERT_GE(event, 0);
        watched = fcntl(event, F_DUPFD_CLOEXEC, 0);  // stays open after the scene closes its own
        scene_destroy(scene_);
    }
    view_.reset();
    ASSERT_GE(watched, 0);
    EXPECT_TRUE(signalled(watched, 20000)) << "the host is not left waiting";
    EXPECT_TRUE(wait_for([&] { return !workspace()->find_scene(from_handle(scene_)); }));
    close(watched);
}

}  // namespace
}  // namespace tess::test
