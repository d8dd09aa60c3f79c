// Dimension lines with real Mesa OpenGL: unit factors and label texts, the thinning of positions,
// label placement, the line work read back through OpenGL feedback, and drawn pixels.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "api/workspace.h"
#include "base/defaults.h"
#include "geometry/dim_line.h"
#include "geometry/font.h"
#include "model/kinds.h"
#include "model/wardrobe.h"
#include "model/wardrobe_dimensions.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

constexpr int kSide = 64;  // the test window is 64 × 64 pixels
// The line colour given to every test line; labels must carry it unchanged.
constexpr Rgba kYellow{1.0f, 1.0f, 0.5f, 1.0f};

// The fixture creates a real GL context before fetching the font, because font display lists need
// a current context (LabelsWithoutFontListsDrawNothing shows the contrary case).
class DimLineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_ = std::make_unique<GlContext>();
        // Without a GLX-capable X server no context can be made, and the test stops here.
        ASSERT_TRUE(gl_->ok()) << "needs an X server with GLX";
        font_ = fonts_.get(kDefaultFontName);
        ASSERT_TRUE(font_->has_lists());
    }
    // Runs opposite to SetUp: lines and fonts, which own GL display lists, are cleared while the
    // context still exists.
    void TearDown() override {
        lines_.clear();
        fonts_.clear();
        gl_.reset();
        EngineTest::TearDown();
    }
    // Each line is heap-allocated through unique_ptr, so the returned reference stays valid as
    // lines_ grows.
    DIM_LINE& make_line(bool horizontal, const FONT* font, double offset, double height = 60,
                        std::array<float, 3> anchor = {0, 0, 0}) {
        lines_.push_back(std::make_unique<DIM_LINE>());
        lines_.back()->setup(horizontal, font, offset, height, kYellow, anchor);
        return *lines_.back();
    }

    std::unique_ptr<GlContext> gl_;
    FONT_REGISTRY fonts_;
    FONT* font_ = nullptr;
    std::vector<std::unique_ptr<DIM_LINE>> lines_;
};

// The label texts of a line, in order.
std::vector<std::string> texts(const DIM_LINE& line) {
    std::vector<std::string> out;
    for (const TEXT_LABEL& label : line.labels) out.push_back(label.text);
    return out;
}

struct Segment {
    float x0, y0, x1, y1;
};

// The segments of a line's line work in its local frame (millimetres), read back through OpenGL
// feedback with a view volume of ±4000 mm mapped onto the window.
std::vector<Segment> line_work(const DIM_LINE& line) {
    // ±4000 mm onto 64 pixels is 125 mm per pixel; feedback returns unrounded window coordinates,
    // so converting them back is exact to float precision.
    constexpr double kHalf = 4000;
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalf, kHalf, -kHalf, kHalf, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(4096);
    // In GL_2D feedback each line record is one token followed by two x, y pairs, which makes 5
    // floats per segment.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    // Feedback mode records the primitives instead of drawing them.
    glRenderMode(GL_FEEDBACK);
    if (glIsList(line.lines_list)) glCallList(line.lines_list);
    // Switching back to GL_RENDER returns the number of floats written.
    const GLint count = glRenderMode(GL_RENDER);
    // Converts window units to millimetres: window × 125 − 4000, so window 32 is 0 mm.
    auto local = [&](float window) { return static_cast<float>(window * 2 * kHalf / kSide - kHalf); };
    std::vector<Segment> segments;
    // The check i + 4 < count ensures that a whole record is present before it is read.
    for (GLint i = 0; i + 4 < count;) {
        const auto token = static_cast<GLenum>(buffer[i]);
        // The first segment of a strip arrives as a reset token and the rest as plain line tokens.
        EXPECT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) << token;
        segments.push_back({local(buffer[i + 1]), local(buffer[i + 2]), local(buffer[i + 3]), local(buffer[i + 4])});
        i += 5;
    }
    return segments;
}

// The segments the line work must hold for the kept positions at label level u.
std::vector<Segment> expected_work(const std::vector<double>& kept, double u) {
    std::vector<Segment> out;
    for (size_t i = 0; i < kept.size(); ++i) {
        const auto x = static_cast<float>(kept[i]);
        const auto p = static_cast<float>(i ? kept[i - 1] : 0.0);
        const auto line = static_cast<float>(u - 50);
        out.push_back({x, line, x, 0});
        out.push_back({p, line, x, line});
        out.push_back({x - 10, line - 10, x + 10, line + 10});
    }
    return out;
}

// Half a millimetre of slack, far below one feedback pixel.
void expect_segments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x0, expected[i].x0, 0.5) << "segment " << i;
        EXPECT_NEAR(actual[i].y0, expected[i].y0, 0.5) << "segment " << i;
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 0.5) << "segment " << i;
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 0.5) << "segment " << i;
    }
}

// The unit picks the factor modulo 3: millimetres, centimetres (0.1) or inches (1 / 25.4).
TEST(UnitFactor, IndexedByUnitModuloThree) {
    EXPECT_EQ(unit_factor(0), 1.0);
    EXPECT_EQ(unit_factor(1), 0.1);
    EXPECT_EQ(unit_factor(2), 1 / 25.4);
    EXPECT_EQ(unit_factor(3), 1.0);
    EXPECT_EQ(unit_factor(5), 1 / 25.4);
    EXPECT_EQ(unit_factor(-1), 1.0) << "a negative unit counts as millimetres";
}

// Unit 2 gives 600 / 25.4 = 23.6, shown as "24"; units 3 and −2 fall back to millimetres.
TEST_F(DimLineTest, LabelTextsInEachUnit) {
    const struct {
        int unit;
        std::vector<std::string> texts;
    } cases[] = {
        {0, {"0", "600", "600"}},
        {1, {"0", "60", "60"}},
        {2, {"0", "24", "24"}},
        {3, {"0", "600", "600"}},
        {-2, {"0", "600", "600"}},
    };
    for (const auto& c : cases) {
        DIM_LINE& line = make_line(true, font_, 200);
        line.set_positions(c.unit, {0, 600, 600.4, 1200});
        EXPECT_EQ(texts(line), c.texts) << "unit " << c.unit;
    }
    DIM_LINE& odd = make_line(true, font_, 200);
    // Lengths of 15 mm and 1219 mm in centimetres are 1.5 and 121.9, which round to "2" and "122".
    odd.set_positions(1, {0, 15, 1234});
    EXPECT_EQ(texts(odd), (std::vector<std::string>{"0", "2", "122"})) << "lengths are rounded, not truncated";
}

// A position is kept only when it lies at least 1 mm past the last kept one. With {0, 0.5, 1, 1.9,
// 2}, 0.5 and 1.9 are dropped.
TEST_F(DimLineTest, PositionsAreThinnedToStepsOfAtLeastOneMillimetre) {
    const struct {
        std::vector<double> positions;
        std::vector<double> kept;
    } cases[] = {
        {{0, 600, 600.4, 1200}, {0, 600, 1200}},
        {{0, 0.5, 1, 1.9, 2}, {0, 1, 2}},
        {{0, 100, 100, 200}, {0, 100, 200}},
        {{0, 500, 300, 800}, {0, 500, 800}},  // a step back is dropped
        {{250, 1000}, {250, 1000}},
        {{0}, {0}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // A null font is allowed; label texts and line work are still built.
        DIM_LINE& line = make_line(true, nullptr, 200);
        line.set_positions(0, c.positions);
        ASSERT_EQ(line.labels.size(), c.kept.size());
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.kept.size(); ++i)
            expected.push_back(std::to_string(i ? static_cast<int>(c.kept[i] - c.kept[i - 1]) : 0));
        EXPECT_EQ(texts(line), expected);
        // The display list exists exactly when at least two positions survive thinning.
        EXPECT_EQ(glIsList(line.lines_list) == GL_TRUE, c.kept.size() >= 2) << "line work only for two positions";
        if (c.kept.size() >= 2) expect_segments(line_work(line), expected_work(c.kept, 200));
    }
}

// A label's matrix scales by the height (60) and translates to the segment start plus half of
// (segment length − scaled text width), at the offset level.
TEST_F(DimLineTest, LabelsAreCentredOnTheirSegments) {
    DIM_LINE& line = make_line(true, font_, 200, 60);
    line.set_positions(0, {0, 600, 1000});
    ASSERT_EQ(line.labels.size(), 3u);
    const double lengths[] = {0, 600, 400};
    const double starts[] = {0, 0, 600};
    for (size_t i = 0; i < 3; ++i) {
        const TEXT_LABEL& label = line.labels[i];
        // Text width is the font's black-box width in font units times the label height.
        const double width = font_->black_box_width(label.text) * 60;
        EXPECT_GT(width, 0);
        EXPECT_NEAR(label.matrix[12], starts[i] + (lengths[i] - width) / 2, 1e-3) << i;
        EXPECT_NEAR(label.matrix[13], 200, 1e-6);
        EXPECT_NEAR(label.matrix[0], 60, 1e-6);
        EXPECT_NEAR(label.matrix[5], 60, 1e-6);
        EXPECT_NEAR(label.matrix[10], 60, 1e-6);
        EXPECT_EQ(label.owner, &line);
        EXPECT_EQ(label.font, font_);
        EXPECT_EQ(label.height, 60);
        EXPECT_EQ(label.color, kYellow);
    }

    // Without a font the labels are centred as if they had no width.
    DIM_LINE& bare = make_line(true, nullptr, 200, 60);
    bare.set_positions(0, {0, 600});
    // With no width, the label for segment 0 … 600 starts at its middle: (600 − 0) / 2 = 300.
    EXPECT_NEAR(bare.labels[1].matrix[12], 300, 1e-6);
}

TEST_F(DimLineTest, ANegativeOffsetIsRaisedByTheHeightOfW) {
    DIM_LINE& below = make_line(true, font_, -200);
    below.set_positions(0, {0, 700});
    // A negative offset puts the labels below the line, so the label level becomes offset + the
    // black_box_y of the 'W' glyph.
    expect_segments(line_work(below), expected_work({0, 700}, -200 + font_->glyph('W').black_box_y));

    DIM_LINE& bare = make_line(true, nullptr, -200);
    bare.set_positions(0, {0, 700});
    // Without a font there is nothing to raise by, and the level stays at −200.
    expect_segments(line_work(bare), expected_work({0, 700}, -200));
}

TEST_F(DimLineTest, FewerThanTwoPositionsDeleteTheOldLineWork) {
    DIM_LINE& line = make_line(true, font_, 200);
    // The list name already exists after setup, before any positions have been given.
    const uint32_t list = line.lines_list;
    ASSERT_NE(list, 0u);
    line.set_positions(0, {0, 100, 300});
    ASSERT_TRUE(glIsList(list));
    // Dropping to one position empties the list so that glIsList fails, yet the line keeps the
    // name for reuse.
    line.set_positions(0, {0});
    EXPECT_FALSE(glIsList(list));
    EXPECT_EQ(line.lines_list, list) << "the name is kept";
    line.setup(false, font_, 100, 60, kYellow, {1, 2, 3});
    EXPECT_EQ(line.lines_list, list) << "set up again without a new name";
}

// A horizontal line only translates: local (100, 50, 0) + anchor (−1500, 1000, −600) = (−1400,
// 1050, −600).
TEST_F(DimLineTest, SetupPlacesAndTurnsTheLine) {
    DIM_LINE& horizontal = make_line(true, font_, 200, 60, {-1500, 1000, -600});
    const auto p = transform_point(horizontal.transform, 100, 50, 0);
    EXPECT_NEAR(p[0], -1400, 1e-3);
    EXPECT_NEAR(p[1], 1050, 1e-3);
    EXPECT_NEAR(p[2], -600, 1e-3);

    DIM_LINE& vertical = make_line(false, font_, 250, 60, {-1500, -1000, -100});
    EXPECT_EQ(vertical.orientation, 0);
    // Vertical: world = (anchor x − local y, anchor y + local x, anchor z) = (−1500 − 50, −1000 +
    // 100, −100).
    const auto q = transform_point(vertical.transform, 100, 50, 0);  // local x up, local +y to world −x
    EXPECT_NEAR(q[0], -1550, 1e-3);
    EXPECT_NEAR(q[1], -900, 1e-3);
    EXPECT_NEAR(q[2], -100, 1e-3);
}

// Lit pixels of the back buffer after drawing the line with world millimetres −200 … 1400 on both
// axes mapped onto the window (25 mm per pixel).
struct Picture {
    // RGBA bytes from glReadPixels; a pixel counts as lit when its red byte is non-zero, which
    // holds for both yellow and white on black.
    std::vector<unsigned char> pixels;
    bool lit(int x, int y) const { return pixels[(y * kSide + x) * 4] > 0; }
    // Millimetres to pixel index at 25 mm per pixel: 1000 mm gives (1000 + 200) / 25 = 48.
    static int pixel(double mm) { return static_cast<int>((mm + 200) / 25); }
    int count(double x0, double y0, double x1, double y1) const {
        int n = 0;
        // The rectangle is clamped to the window, so the ranges passed in may reach past it.
        for (int y = std::max(pixel(y0), 0); y <= std::min(pixel(y1), kSide - 1); ++y)
            for (int x = std::max(pixel(x0), 0); x <= std::min(pixel(x1), kSide - 1); ++x) n += lit(x, y);
        return n;
    }
    // Bounds of the lit pixels in millimetres (pixel edges).
    std::array<double, 4> bounds() const {
        int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (lit(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // Pixel indices are converted back to millimetres at their outer edges, so a single lit
        // pixel spans 25 mm.
        return {x0 * 25.0 - 200, y0 * 25.0 - 200, (x1 + 1) * 25.0 - 200, (y1 + 1) * 25.0 - 200};
    }
};

// Maps −200 … 1400 mm onto 64 pixels (25 mm per pixel) and clears to black, so every lit pixel was
// drawn by the line.
Picture draw(const DIM_LINE& line, bool labels_only = false) {
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-200, 1400, -200, 1400, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    const Matrix view = identity_matrix();
    if (labels_only) {
        // Label 0 is skipped to match draw_dimension, which draws every label but the first.
        for (size_t i = 1; i < line.labels.size(); ++i) line.labels[i].draw(view);
    } else {
        line.draw_dimension(view);
    }
    // glFinish makes sure that rendering is complete before the back buffer is read.
    glFinish();
    Picture picture;
    picture.pixels.resize(kSide * kSide * 4);
    glReadBuffer(GL_BACK);
    // Pack alignment 1 makes the rows packed tightly, matching the pixel vector's layout.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

TEST_F(DimLineTest, DrawsLineWorkAndEveryLabelButTheFirst) {
    // Positions 500 and 1000: the first label ("0") would sit around x = 0, where nothing else is.
    DIM_LINE& line = make_line(true, font_, 200, 300);
    line.set_positions(0, {500, 1000});
    ASSERT_EQ(texts(line), (std::vector<std::string>{"0", "500"}));
    const Picture picture = draw(line);

    EXPECT_GT(picture.count(-30, 130, 30, 170), 0) << "dimension segment from the anchor";
    // The extension line at x 1000 runs from 0 up to the level of 150.
    EXPECT_GT(picture.count(975, 40, 1025, 110), 0) << "extension line at 1000";
    EXPECT_GT(picture.count(560, 220, 940, 400), 20) << "label 500 above the segment";
    EXPECT_EQ(picture.count(-120, 230, 120, 1400), 0) << "the first label is not drawn";
    // Above 500 (offset 200 plus height 300) nothing may be lit.
    EXPECT_EQ(picture.count(-200, 500, 1400, 1400), 0) << "nothing above the labels";

    // Labels alone: lit only where the second label's glyphs are.
    const Picture labels = draw(line, true);
    const auto b = labels.bounds();
    // Glyph metrics are in font units and scale by the label height of 300; the 40 mm slack is
    // under two pixels.
    const GLYPH_METRICS& five = font_->glyph('5');
    const GLYPH_METRICS& zero = font_->glyph('0');
    const double x = line.labels[1].matrix[12];
    EXPECT_NEAR(b[0], x + five.origin_x * 300, 40);
    // The right edge is the '5' advance plus the '0' origin and black box, all scaled by 300.
    EXPECT_NEAR(b[2], x + (five.advance_x + zero.advance_x + zero.origin_x + zero.black_box_x) * 300, 40)
        << "each glyph advances to the next";
    EXPECT_NEAR(b[1], 200, 40) << "baseline at the offset";
    EXPECT_NEAR(b[3], 200 + five.origin_y * 300, 40);
}

TEST_F(DimLineTest, AVerticalLinesLabelsRunUpwards) {
    // Vertical at anchor x 1200: local y points to world −x, so the labels sit about 200 mm left
    // of the anchor.
    DIM_LINE& line = make_line(false, font_, 200, 300, {1200, 0, 0});
    line.set_positions(0, {0, 1000});
    const Picture labels = draw(line, true);
    const auto b = labels.bounds();
    ASSERT_LT(b[0], b[2]) << "label drawn";
    // Text running along world y makes the lit area more than twice as tall as it is wide.
    EXPECT_GT(b[3] - b[1], 2 * (b[2] - b[0])) << "the text runs along world y";
    EXPECT_GT(b[0], 1200 - 200 - 0.8 * 300 - 40) << "left of the anchor by the offset";
    EXPECT_LT(b[2], 1200 - 200 + 40);
    EXPECT_GT(labels.count(1200 - 420, 0, 1200 - 190, 280), 0) << "the first digit sits low";

    // The line work lies along world y, to the left of the anchor.
    const Picture all = draw(line);
    // The dimension level is 200 − 50 = 150 in local y, which is world x 1050, near the segment's
    // middle at y 500.
    EXPECT_GT(all.count(1200 - 170, 480, 1200 - 130, 520), 0) << "dimension segment at local y 150";
}

TEST_F(DimLineTest, LabelsWithoutFontListsDrawNothing) {
    FONT_REGISTRY registry;
    FONT* unbuilt = nullptr;
    // The font is fetched on a thread without a current GL context, so it gets no display lists;
    // join() completes before use.
    std::thread([&] { unbuilt = registry.get("Arial"); }).join();  // no context there: no lists
    ASSERT_FALSE(unbuilt->has_lists());
    DIM_LINE& line = make_line(true, unbuilt, 200, 300);
    line.set_positions(0, {500, 1000});
    EXPECT_EQ(line.labels[1].text, "500");
    const Picture labels = draw(line, true);
    // Labels whose font has no lists draw nothing, while the display list of the line work still
    // exists.
    EXPECT_EQ(labels.count(-200, -200, 1400, 1400), 0);
    const Picture all = draw(line);
    EXPECT_GT(all.count(-200, -200, 1400, 1400), 0) << "the line work still draws";
}

// A carcass 3000 × 2000 × 600 (door depth 100, walls 16) with side sections 400 (left) and 300
// (right) wide, two partitions, two shelves and side-section shelves, placed by hand.
class DimensionLayoutTest : public DimLineTest {
protected:
    // Walls exist before build(), which sets the section widths and then the size.
    void SetUp() override {
        DimLineTest::SetUp();
        wardrobe_ = std::make_unique<WARDROBE>();
        wardrobe_->create_walls();
    }
    void TearDown() override {
        wardrobe_.reset();
        DimLineTest::TearDown();
    }
    // Section widths are set before set_size, so the carcass is sized with them in place.
    void build(double left_section, double right_section) {
        wardrobe_->left_section_width = left_section;
        wardrobe_->right_section_width = right_section;
        wardrobe_->set_size(3000, 2000, 600);
        add(TESS_KIND_PARTITION, {-516, 984, -500, -984});   // reference x: its left edge
        add(TESS_KIND_PARTITION, {484, 984, 500, -984});
        add(TESS_KIND_SHELF, {-500, -184, 484, -200});   // reference y: its bottom
        add(TESS_KIND_SHELF, {500, 416, 1484, 400});
        add(TESS_KIND_SHELF, {-1484, 416, -516, 400});   // same height: one position
        add(TESS_KIND_SIDE_SHELF_LEFT, {-1900, 116, -1500, 100});
        add(TESS_KIND_SIDE_SHELF_LEFT, {-1900, 616, -1500, 600});
        add(TESS_KIND_SIDE_SHELF_RIGHT, {1500, -484, 1800, -500});
    }
    // The created entity's bounds are overwritten by hand, its owner is set, and ownership moves
    // into the wardrobe's entity list.
    void add(int kind, const Box& box) {
        std::unique_ptr<ENTITY> element = wardrobe_->create_entity(kind, "", true);
        ASSERT_NE(element, nullptr);
        element->bounds = box;
        element->owner = wardrobe_.get();
        wardrobe_->entities.push_back(std::move(element));
    }

    std::unique_ptr<WARDROBE> wardrobe_;
};

TEST_F(DimensionLayoutTest, SixLinesAroundAWardrobeWithSideSections) {
    build(400, 300);
    // Offsets with sections: height is 250 + the left width of 400 = 650, and shelves are −250 −
    // the right width of 300 = −550.
    const auto plan = plan_dimension_lines(*wardrobe_);
    const struct {
        int line;
        bool horizontal;
        std::array<float, 3> anchor;
        double offset;
        Rgba color;
        std::vector<double> positions;
        bool shown;
    } expected[] = {
        {DIM_OVERALL_WIDTH, true, {-1900, 1000, -100}, 200, {1, 1, 0.5f, 1}, {0, 400, 3400, 3700}, true},
        {DIM_PARTITIONS, true, {-1500, -1000, -100}, -200, {1, 1, 0.5f, 1},
         {0, 16, 984, 1000, 1984, 2000, 2984, 3000}, true},
        {DIM_OVERALL_HEIGHT, false, {-1500, -1000, -100}, 650, {1, 1, 1, 1}, {0, 2000}, true},
        {DIM_SHELVES, false, {1500, -1000, -100}, -550, {1, 1, 1, 1}, {0, 800, 1400, 1984}, true},
        {DIM_LEFT_SECTION, false, {-1900, -1000, -600}, 100, {0.6f, 0.6f, 0.6f, 1}, {0, 1100, 1600, 1984}, true},
        {DIM_RIGHT_SECTION, false, {1800, -1000, -600}, -100, {0.6f, 0.6f, 0.6f, 1}, {0, 500, 1984}, true},
    };
    for (const auto& e : expected) {
        const DIM_LINE_LAYOUT& got = plan[e.line];
        EXPECT_EQ(got.horizontal, e.horizontal) << "line " << e.line;
        EXPECT_EQ(got.anchor, e.anchor) << "line " << e.line;
        EXPECT_EQ(got.offset, e.offset) << "line " << e.line;
        EXPECT_EQ(got.color, e.color) << "line " << e.line;
        EXPECT_EQ(got.positions, e.positions) << "line " << e.line;
        EXPECT_EQ(got.shown, e.shown) << "line " << e.line;
    }

    std::array<DIM_LINE, DIM_LINE_COUNT> lines;
    // Unit 1 is centimetres: shelf steps 800, 600 and 584 become 80, 60 and 58.4 → "58".
    layout_dimension_lines(*wardrobe_, font_, 1, lines);
    EXPECT_EQ(texts(lines[DIM_OVERALL_WIDTH]), (std::vector<std::string>{"0", "40", "300", "30"}));
    EXPECT_EQ(texts(lines[DIM_SHELVES]), (std::vector<std::string>{"0", "80", "60", "58"}));
    EXPECT_EQ(plan[DIM_PARTITIONS].silent, (std::vector<double>{0, 984, 1984, 2984})) << "the boards' left faces";

    // The compartments' clear widths, as the cut list counts them: with the four boards of 16 mm
    // they add up to the carcass width.
    layout_dimension_lines(*wardrobe_, font_, 0, lines);
    // Board steps carry empty labels; the compartments show 968 (16 → 984), 984 and 984.
    const std::vector<std::string> bottom = texts(lines[DIM_PARTITIONS]);
    EXPECT_EQ(bottom, (std::vector<std::string>{"0", "", "968", "", "984", "", "984", ""}));
    // Empty labels add their 16 mm board width: 968 + 984 + 984 + 4 × 16 = 3000.
    double sum = 0;
    for (size_t i = 1; i < bottom.size(); ++i)
        sum += bottom[i].empty() ? plan[DIM_PARTITIONS].positions[i] - plan[DIM_PARTITIONS].positions[i - 1]
                                 : std::stod(bottom[i]);
    EXPECT_EQ(sum, 3000);
    // Every line gets the default label height of 60, the given font and a display list.
    for (const DIM_LINE& line : lines) {
        EXPECT_EQ(line.label_height, 60);
        EXPECT_EQ(line.font, font_);
        EXPECT_TRUE(glIsList(line.lines_list));
    }
    // Local (2000, 650) on the height line maps to world x −1500 − 650 and y −1000 + 2000.
    const auto p = transform_point(lines[DIM_OVERALL_HEIGHT].transform, 2000, 650, 0);
    EXPECT_NEAR(p[0], -1500 - 650, 1e-3) << "the height label sits left of the left section";
    EXPECT_NEAR(p[1], 1000, 1e-3);
}

TEST_F(DimensionLayoutTest, WithoutSideSectionsTheirLinesAreHidden) {
    build(0, 0);
    // A negative width counts as no section, just like 0.
    wardrobe_->left_section_width = -5;  // not positive: no section
    const auto plan = plan_dimension_lines(*wardrobe_);
    EXPECT_EQ(plan[DIM_OVERALL_WIDTH].positions, (std::vector<double>{0, 3000}));
    // With no sections, the height and shelf offsets keep their base values of ±250.
    EXPECT_EQ(plan[DIM_OVERALL_HEIGHT].offset, 250);
    EXPECT_EQ(plan[DIM_SHELVES].offset, -250);
    EXPECT_FALSE(plan[DIM_LEFT_SECTION].shown);
    EXPECT_FALSE(plan[DIM_RIGHT_SECTION].shown);
    // Without the section the walls are not measured on its line; its own shelves still are.
    EXPECT_EQ(plan[DIM_LEFT_SECTION].positions, (std::vector<double>{0, 1100, 1600}));
    EXPECT_EQ(plan[DIM_RIGHT_SECTION].positions, (std::vector<double>{0, 500}));
}

TEST_F(DimensionLayoutTest, OffsetsComeFromTheProcessDefaults) {
    build(400, 300);
    // The six defaults feed partitions, shelves, left, right, width and height in that order;
    // height 25 + 400 = 425 and shelves −25 − 300 = −325.
    defaults().dimension_offsets = {-20, -25, 10, -10, 20, 25};
    const auto plan = plan_dimension_lines(*wardrobe_);
    EXPECT_EQ(plan[DIM_OVERALL_WIDTH].offset, 20);
    EXPECT_EQ(plan[DIM_PARTITIONS].offset, -20);
    EXPECT_EQ(plan[DIM_OVERALL_HEIGHT].offset, 425);
    EXPECT_EQ(plan[DIM_SHELVES].offset, -325);
    EXPECT_EQ(plan[DIM_LEFT_SECTION].offset, 10);
    EXPECT_EQ(plan[DIM_RIGHT_SECTION].offset, -10);
    // The process-wide defaults are restored so later tests see the standard offsets.
    reset_defaults();
}

}  // namespace
}  // namespace tess::test
