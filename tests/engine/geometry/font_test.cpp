// Label fonts against the installed faces and real Mesa OpenGL: face lookup, the 256 glyph lists,
// metrics in em units, and glyphs drawn where their metrics say.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "api/workspace.h"
#include "base/list_names.h"
#include "geometry/font.h"
#include "engine/support/gl_context.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

constexpr int kSide = 64;  // the test window is 64 × 64 pixels

class FontTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gl_ = std::make_unique<GlContext>();
        ASSERT_TRUE(gl_->ok()) << "needs an X server with GLX";
    }
    void TearDown() override {
        registry_.clear();  // deletes the lists while their context is current
        gl_.reset();
        EngineTest::TearDown();
    }
    FONT* arial() { return registry_.get(kDefaultFontName); }

    std::unique_ptr<GlContext> gl_;
    FONT_REGISTRY registry_;
};

// Pixel rectangle of everything drawn (inclusive), from the back buffer, and the pixels.
struct Rect {
    int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
    std::vector<unsigned char> pixels;  // RGBA rows bottom-up
    bool empty() const { return x1 < 0; }
    bool lit(int x, int y) const { return pixels[(y * kSide + x) * 4] > 0; }
};

// Draws the text white on black with the em square mapped so that `em_pixels` pixels are one em
// and the text origin sits at pixel (ox, oy); returns the bounds of the lit pixels.
Rect render(const FONT& font, const char* text, double em_pixels, double ox, double oy) {
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSide, 0, kSide, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(ox, oy, 0);
    glScaled(em_pixels, em_pixels, 1);
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    font.draw_text(text);
    glFinish();

    Rect lit;
    lit.pixels.resize(kSide * kSide * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, lit.pixels.data());
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (lit.lit(x, y)) {
                lit.x0 = std::min(lit.x0, x);
                lit.x1 = std::max(lit.x1, x);
                lit.y0 = std::min(lit.y0, y);
                lit.y1 = std::max(lit.y1, y);
            }
    return lit;
}

TEST_F(FontTest, ArialResolvesToAnInstalledFaceWith256Lists) {
    const int prepared = count_occurrences(log_text(), "Подготовка шрифта Arial\n");
    FONT* font = arial();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->built());
    ASSERT_TRUE(font->has_lists());
    EXPECT_EQ(font->face_family(), "Liberation Sans");  // the metric-compatible face installed here
    EXPECT_TRUE(std::filesystem::exists(font->face_file())) << font->face_file();
    for (uint32_t code = 0; code < kFontGlyphCount; ++code)
        ASSERT_TRUE(glIsList(font->list_base() + code)) << "code " << code;
    EXPECT_FALSE(glIsList(font->list_base() + kFontGlyphCount));
    EXPECT_EQ(registry_.get(kDefaultFontName), font) << "one font per face name";

    // The allocator moved past all 256 names.
    EXPECT_EQ(allocate_list_names(2), font->list_base() + kFontGlyphCount);
    EXPECT_EQ(count_occurrences(log_text(), "Подготовка шрифта Arial\n"), prepared + 1);
    EXPECT_EQ(log_text().find("Не удалось"), std::string::npos) << log_text();
}

TEST_F(FontTest, MetricsAreInEmUnits) {
    const FONT& font = *arial();
    const GLYPH_METRICS& w = font.glyph('W');
    const GLYPH_METRICS& i = font.glyph('i');
    EXPECT_GT(w.advance_x, i.advance_x);
    EXPECT_GT(w.black_box_x, i.black_box_x);
    EXPECT_NEAR(w.black_box_y, 0.7, 0.03) << "cap height of the face";
    EXPECT_NEAR(w.origin_y, w.black_box_y, 1e-6) << "capitals stand on the baseline";
    EXPECT_EQ(w.advance_y, 0.0f);
    EXPECT_LT(font.glyph('g').origin_y - font.glyph('g').black_box_y, 0.0f) << "descender below the baseline";

    for (char digit = '1'; digit <= '9'; ++digit)
        EXPECT_FLOAT_EQ(font.glyph(digit).advance_x, font.glyph('0').advance_x) << digit;
    EXPECT_GT(font.glyph('0').advance_x, 0.4f);
    EXPECT_LT(font.glyph('0').advance_x, 0.7f);

    EXPECT_GT(font.glyph(' ').advance_x, 0.2f);
    EXPECT_EQ(font.glyph(' ').black_box_x, 0.0f);
    EXPECT_EQ(font.glyph(0x01).advance_x, 0.0f) << "control codes are empty";
    // Windows-1251: 0xC6 is "Ж", 0xA8 "Ё"; both drawn by the face.
    EXPECT_GT(font.glyph(0xC6).black_box_x, 0.5f);
    EXPECT_GT(font.glyph(0xA8).black_box_y, font.glyph(0xC5).black_box_y) << "Ё is Е with diaeresis";

    EXPECT_NEAR(font.black_box_width("10"), font.glyph('1').black_box_x + font.glyph('0').black_box_x, 1e-6);
    EXPECT_EQ(font.black_box_width(""), 0.0);
}

TEST(FontCodes, Windows1251) {
    EXPECT_EQ(font_code_point('A'), U'A');
    EXPECT_EQ(font_code_point(0xC0), U'А');
    EXPECT_EQ(font_code_point(0xFF), U'я');
    EXPECT_EQ(font_code_point(0xA8), U'Ё');
    EXPECT_EQ(font_code_point(0xB9), U'№');
    EXPECT_EQ(font_code_point(0x98), 0u);
    EXPECT_EQ(font_code_point(0x0A), 0u);
    EXPECT_EQ(font_code_point(0x7F), 0u);
}

TEST_F(FontTest, GlyphsAreDrawnInsideTheirBlackBoxes) {
    const FONT& font = *arial();
    const double em = 56, ox = 4, oy = 10;
    for (const char* text : {"8", "W", "\xC6"}) {
        const GLYPH_METRICS& g = font.glyph(static_cast<unsigned char>(text[0]));
        const Rect lit = render(font, text, em, ox, oy);
        ASSERT_FALSE(lit.empty()) << text;
        // Pixel centres inside the box are lit, nothing outside it.
        EXPECT_NEAR(lit.x0, ox + g.origin_x * em, 1.5) << text;
        EXPECT_NEAR(lit.x1 + 1, ox + (g.origin_x + g.black_box_x) * em, 1.5) << text;
        EXPECT_NEAR(lit.y1 + 1, oy + g.origin_y * em, 1.5) << text;
        EXPECT_NEAR(lit.y0, oy + (g.origin_y - g.black_box_y) * em, 1.5) << text;
    }
    // The counter of an "O" stays empty while its ring is filled.
    const GLYPH_METRICS& o = font.glyph('O');
    const Rect ring = render(font, "O", em, ox, oy);
    const int cx = static_cast<int>(ox + (o.origin_x + o.black_box_x / 2) * em);
    const int cy = static_cast<int>(oy + (o.origin_y - o.black_box_y / 2) * em);
    EXPECT_FALSE(ring.lit(cx, cy));
    EXPECT_TRUE(ring.lit(ring.x0 + 1, cy));
    EXPECT_TRUE(ring.lit(ring.x1 - 1, cy));
}

TEST_F(FontTest, EachGlyphListAdvancesToTheNextOrigin) {
    const FONT& font = *arial();
    const double em = 28, ox = 2, oy = 20;
    const GLYPH_METRICS& one = font.glyph('1');
    const Rect single = render(font, "1", em, ox, oy);
    const Rect triple = render(font, "111", em, ox, oy);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(triple.x0, single.x0);
    EXPECT_NEAR(triple.x1 - single.x1, 2 * one.advance_x * em, 1.0);
    EXPECT_EQ(triple.y0, single.y0);
    EXPECT_EQ(triple.y1, single.y1);

    const Rect blank = render(font, " \x01", em, ox, oy);
    EXPECT_TRUE(blank.empty()) << "a space and a control code draw nothing";
}

TEST_F(FontTest, ListsWaitForAContext) {
    FONT_REGISTRY registry;
    FONT* font = nullptr;
    std::thread([&] { font = registry.get("Arial"); }).join();  // a new thread has no context
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->built());
    EXPECT_FALSE(font->has_lists());
    font->draw_text("12");  // draws nothing and does not fail
    EXPECT_EQ(registry.get("Arial"), font);
    EXPECT_TRUE(font->built());
    EXPECT_TRUE(font->has_lists());
}

TEST_F(FontTest, ClearingTheRegistryDeletesTheLists) {
    const uint32_t base = arial()->list_base();
    ASSERT_TRUE(glIsList(base));
    registry_.clear();
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + kFontGlyphCount - 1));
}

TEST_F(FontTest, WorkspaceKeepsTheDefaultFontUntilItEnds) {
    FONT* font = get_font();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(get_font(), font);
    EXPECT_EQ(font->name(), "Arial");
    EXPECT_TRUE(font->has_lists());
    shutdown();
    EXPECT_EQ(get_font(), nullptr);
}

}  // namespace
}  // namespace tess::test
