// Numbers in the engine's files do not depend on the C locale: the text helpers give printf's "C"
// formats byte for byte and read what sscanf's "%lf" reads; a project saved under a decimal-comma
// locale is the same file as under "C" and loads back the same under either; the Collada export
// under a decimal-comma locale holds valid float arrays. A host toolkit switches the locale at
// start (setlocale(LC_ALL, "")), so on a Russian desktop every file passes through such a locale.
#include "tessarine.h"

#include <tinyxml2.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>

#include "base/number_text.h"
#include "base/text.h"
#include "document/collada_export.h"
#include "document/project.h"
#include "engine/model/wardrobe_fixture.h"
#include "engine/support/decimal_comma_locale.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

// Each call sets LC_NUMERIC to "C", so the reference text never carries a decimal comma, and the
// process is left in "C". The 512-byte buffer holds the longest case: DBL_MAX under "%.0f" is 309
// digits.
std::string c_printf(const char* format, double value) {
    std::setlocale(LC_NUMERIC, "C");
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

TEST(NumberText, FormatsMatchPrintfInTheCLocale) {
    // The values cover signed zeros, ties for rounding, a subnormal, the largest double,
    // infinities and signed NaNs; outside float range the float casts below become infinity or
    // zero.
    const double values[] = {0.0,     -0.0,     1.0,      -1.0,     0.1,      1234.1,   2400.5,  1e-7,
                             1e21,    1e22,     123456789012345678.0,     0.001,    1.0 / 3,  -2.0 / 3,
                             1e300,   -1e-300,  5e-324,   std::numeric_limits<double>::max(),
                             0.0000005, 0.5,    1.5,      2.5,      999999.9999995,   -1500.0000004,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::nan(""),      -std::nan("")};
    for (double v : values) {
        // "%a" prints the exact bits, so a failing value is named without rounding.
        SCOPED_TRACE(c_printf("%a", v));
        // Each value is checked in four forms: 17 significant digits of the double, 8 of the
        // float, six decimals of the float, and no decimals of the double.
        EXPECT_EQ(format_double(v), c_printf("%.17g", v));
        const float f = static_cast<float>(v);
        EXPECT_EQ(format_float(f), c_printf("%.8g", static_cast<double>(f)));
        EXPECT_EQ(format_fixed(f, 6), c_printf("%.6f", static_cast<double>(f)));
        EXPECT_EQ(format_fixed(v, 0), c_printf("%.0f", v));
    }
}

TEST(NumberText, ReadingMatchesScanfInTheCLocale) {
    // The texts cover leading whitespace, trailing garbage after the number, hex floats, inf
    // spellings, overflow to infinity, underflow and mantissas longer than a double holds.
    const char* texts[] = {"0",        "-0",     "  12.5 mm", "+3",      "1e3",       "-2.5E-2", ".5",   "5.",
                           "0x1p3",    "0X.8",   "inf",       "-Infinity", "1e400",   "-1e400",  "1e-400",
                           "4e-320",   "0.000000000000000000000000000000000000000000000000001e-300",
                           "123456789012345678901234567890e300",       "2400.5xyz", "\t\n7"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // sscanf reads by LC_NUMERIC, so the reference reading is set to "C" before each text.
        std::setlocale(LC_NUMERIC, "C");
        double expected = 0;
        ASSERT_EQ(std::sscanf(text, "%lf", &expected), 1);
        const std::optional<double> read = parse_double(text);
        ASSERT_TRUE(read.has_value());
        // The bits are compared, so -0 against 0 counts as a difference, which EXPECT_EQ on
        // doubles would let through.
        EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << *read << " vs " << expected;
    }
    // NaN is checked by isnan, since no NaN compares equal to anything.
    EXPECT_TRUE(std::isnan(*parse_double("nan")));
    // All of these are rejected: nothing or only whitespace, two signs, a lone sign or point, a
    // comma with no digit before it, and an exponent with no mantissa.
    for (const char* text : {"", "   ", "abc", "+-1", "--1", "-", ".", ",5", "e5"}) EXPECT_FALSE(parse_double(text)) << text;
    // What a decimal-comma locale wrote reads as meant.
    EXPECT_EQ(parse_double("2400,5"), 2400.5);
    EXPECT_EQ(parse_double("-0,25e2"), -25.0);
    EXPECT_EQ(parse_double("7,"), 7.0);
}

// Empty when the texts are equal, else where they first differ, with some context.
std::string difference(const std::string& a, const std::string& b) {
    // An empty result on equality lets EXPECT_EQ against "" print the place of the first
    // difference.
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // Context starts 60 bytes before the difference, or at 0 when it is nearer the start; a
    // difference at byte 100 shows bytes 40 to 159 of each text.
    const size_t from = at < 60 ? 0 : at - 60;
    return "byte " + std::to_string(at) + ": \"" + a.substr(from, 120) + "\" vs \"" + b.substr(from, 120) + "\"";
}

tess_project handle_of(PROJECT* p) { return static_cast<tess_project>(reinterpret_cast<intptr_t>(p)); }

class DecimalCommaFileTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        // The whole locale is set to "C" here and in TearDown, so a switched locale never carries
        // over from one test into the next.
        std::setlocale(LC_ALL, "C");
        h_ = handle_of(project_);
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        WardrobeTest::TearDown();
    }
    WARDROBE& current() { return project_->wardrobe(); }

    // Saves the given project through the exported call and returns the file's bytes.
    std::string saved(PROJECT* project, const std::string& name) {
        const std::string path = dir_.file(name);
        const std::u16string wide = utf8_to_utf16(path);
        project_save_wardrobe(handle_of(project), wide.c_str());
        return read_file(path);
    }
    // A new project that has read the file.
    PROJECT* loaded(const std::string& text, const std::string& name) {
        const std::string path = dir_.file(name);
        write_file(path, text);
        // Every call makes a new project, so each load starts from a design of its own.
        PROJECT* other = workspace()->create_project();
        const std::u16string wide = utf8_to_utf16(path);
        project_load_wardrobe(handle_of(other), wide.c_str());
        return other;
    }

    // Fractions everywhere a number is written: carcass, sections, colours, texture scales,
    // element bounds and geometry transforms.
    void furnish() {
        // Fractional sizes make the number formats show their fractional digits.
        wardrobe_resize(h_, 2400.5, 1999.25, 16);
        wardrobe_create_leftside_ext(h_, 2, 400.75, 16);
        ASSERT_NE(drop_into(current(), TESS_KIND_PARTITION, 100.3, 0), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_SHELF, 500.7, 600.1), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_ROD_HORIZONTAL, -500.2, 450.9), nullptr);
        ASSERT_NE(drop_into(current(), TESS_KIND_HANGER, -500.2, 300), nullptr);
        wardrobe_create_doors(h_, 2, 1);
        wardrobe_set_color(h_, 0x00123456);
        const std::string image = dir_.file("oak.bmp");
        const unsigned char header[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2,
                                        0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0};  // a 2 x 2 BMP
        // The 16 bytes appended after the header are the pixel data.
        write_file(image, std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(16, '\x50'));
        const std::u16string wide = utf8_to_utf16(image);
        const tess_texture oak = project_load_texture(h_, wide.c_str(), static_cast<int>(wide.size()), 0.001);
        ASSERT_TRUE(texture_is_valid(oak));
        // The binding's scale, 0.0015, is the value the first test looks for as scale_x.
        wardrobe_set_texture_bg(h_, oak, 0.0015);
    }

    tess_project h_ = 0;
};

TEST_F(DecimalCommaFileTest, AProjectIsTheSameFileUnderEitherLocaleAndReadsBackUnderEither) {
    furnish();
    const std::string plain = saved(project_, "c.wprj");
    // The forms written under "C" are asserted first, so what follows compares against a file
    // known to be right.
    ASSERT_NE(plain.find("cx=\"2400.5\""), std::string::npos) << plain.substr(0, 300);
    ASSERT_NE(plain.find("scale_x=\"0.0015\""), std::string::npos);
    ASSERT_NE(plain.find(" 1.000000 0.000000"), std::string::npos);  // a transform

    // The comma locale stays in force while this object lives; without it installed the rest is
    // skipped.
    DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << comma.problem();
    EXPECT_EQ(difference(saved(project_, "comma.wprj"), plain), "");
    // Read under the comma locale, written again under it: the same file.
    PROJECT* read_under_comma = loaded(plain, "in_comma.wprj");
    EXPECT_EQ(difference(saved(read_under_comma, "again_comma.wprj"), plain), "");
    EXPECT_EQ(read_under_comma->wardrobe().width, 2400.5);
    EXPECT_EQ(read_under_comma->wardrobe().left_section_width, 400.75);

    // Back in "C", the same file is read and written again, and must give the same bytes.
    std::setlocale(LC_ALL, "C");
    PROJECT* read_under_c = loaded(plain, "in_c.wprj");
    EXPECT_EQ(difference(saved(read_under_c, "again_c.wprj"), plain), "");
}

// Files written by a build that used the locale's decimal comma ("2400,5", " 1,000000") read as
// their writer meant, under either locale.
TEST_F(DecimalCommaFileTest, AFileWrittenWithDecimalCommasReadsAsMeant) {
    furnish();
    const std::string plain = saved(project_, "c.wprj");
    // Only the text before the texture list is rewritten; the texture part, with its paths and
    // embedded bytes, stays as written.
    const size_t textures = plain.find("<textures>");
    ASSERT_NE(textures, std::string::npos);
    const std::string comma_file =
        std::regex_replace(plain.substr(0, textures), std::regex("([0-9])\\.([0-9])"), "$1,$2") + plain.substr(textures);
    ASSERT_NE(comma_file.find("cx=\"2400,5\""), std::string::npos);
    // Read under "C" and saved again, the comma file gives back the original bytes.
    EXPECT_EQ(difference(saved(loaded(comma_file, "comma_c.wprj"), "out_c.wprj"), plain), "");

    DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << comma.problem();
    EXPECT_EQ(difference(saved(loaded(comma_file, "comma_ru.wprj"), "out_ru.wprj"), plain), "");
}

// Every float_array of the text: its count and its values, read strictly ('.' only).
void expect_valid_float_arrays(const std::string& text) {
    tinyxml2::XMLDocument doc;
    // A leading UTF-8 byte order mark is skipped before parsing; rfind at 0 is a starts-with test.
    ASSERT_EQ(doc.Parse(text.c_str() + (text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0)), tinyxml2::XML_SUCCESS);
    int arrays = 0;
    for (const auto* g = doc.FirstChildElement("COLLADA")->FirstChildElement("library_geometries")->FirstChildElement();
         g; g = g->NextSiblingElement())
        for (const auto* s = g->FirstChildElement("mesh")->FirstChildElement("source"); s;
             s = s->NextSiblingElement("source")) {
            const auto* array = s->FirstChildElement("float_array");
            ASSERT_NE(array, nullptr);
            ++arrays;
            const std::string values = array->GetText() ? array->GetText() : "";
            EXPECT_EQ(values.find(','), std::string::npos) << values.substr(0, 80);
            int count = 0;
            // A value must be written in "%f" form: an optional minus sign, digits, a point and
            // exactly six decimals, as in "-0.250000".
            const std::regex token("[^ ]+"), number("-?[0-9]+\\.[0-9]{6}");
            for (auto m = std::sregex_iterator(values.begin(), values.end(), token); m != std::sregex_iterator(); ++m) {
                EXPECT_TRUE(std::regex_match(m->str(), number)) << m->str();
                ++count;
            }
            // The count attribute must equal the number of values in the array.
            EXPECT_EQ(count, array->IntAttribute("count"));
        }
    // More than ten arrays shows that the check covered real geometry.
    EXPECT_GT(arrays, 10);
}

std::string without_dates(std::string text) {
    // The created and modified dates differ between two exports, so they are removed before
    // comparing.
    return std::regex_replace(text, std::regex("<(created|modified)>[^<]*</(created|modified)>"), "");
}

TEST_F(DecimalCommaFileTest, ColladaUnderADecimalCommaHoldsValidFloatArrays) {
    furnish();
    // The draw order is set before the draw, as in the other drawing paths of these tests.
    current().update_draw_order(1, 1);
    current().draw(identity_matrix(), false, true);  // library models compile as a scene draws them
    const auto exported = [&](const std::string& name) {
        const std::string path = dir_.file(name);
        const std::u16string wide = utf8_to_utf16(path);
        project_collada_export(h_, wide.c_str());
        return read_file(path);
    };
    const std::string plain = exported("c.dae");
    // On an empty export the log is printed to show why.
    ASSERT_FALSE(plain.empty()) << log_text();

    DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << comma.problem();
    const std::string text = exported("comma.dae");
    EXPECT_EQ(difference(without_dates(text), without_dates(plain)), "");
    expect_valid_float_arrays(text);

    // assimp reads the same scene from both files.
    const auto assimp_info = [](const std::string& file) {
        std::string out;
        FILE* pipe = popen(("assimp info '" + file + "' --raw 2>&1").c_str(), "r");
        char buffer[4096];
        for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        if (pipe) pclose(pipe);
        const size_t from = out.find("\nNodes:");
        // With no blank line after the section, find gives npos and substr takes the rest of the
        // output.
        return from == std::string::npos ? "no scene: " + out : out.substr(from, out.find("\n\n", from + 1) - from);
    };
    const std::string from_comma = assimp_info(dir_.file("comma.dae"));
    // A starts-with test: the comma-locale file gave assimp a scene.
    EXPECT_EQ(from_comma.rfind("\nNodes:", 0), 0u) << from_comma;
    // Both files must give the same node listing.
    EXPECT_EQ(from_comma, assimp_info(dir_.file("c.dae")));
}

}  // namespace
}  // namespace tess::test
