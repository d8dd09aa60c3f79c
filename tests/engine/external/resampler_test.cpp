// Tests of the scan-line resampler (contributor lists, streaming, limits) and the RGBA resize.
#include "external/resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tess {
namespace {

using Image = std::vector<float>;  // rows in order, one float per pixel

// Feeds every source row and collects every destination row as soon as it is handed out.
Image run(RESAMPLER& r, const Image& src, int src_x, int src_y, int dst_x)
{
    // Draining get_line after every put_line, not only at the end, matters because one source row
    // can release several destination rows when enlarging; each row is copied into the result at
    // once.
    Image out;
    for (int y = 0; y < src_y; ++y) {
        // The offset is computed in size_t so that y times src_x cannot overflow int on large
        // images.
        EXPECT_TRUE(r.put_line(src.data() + static_cast<std::size_t>(y) * src_x)) << "row " << y;
        while (const float* row = r.get_line())
            out.insert(out.end(), row, row + dst_x);
    }
    return out;
}

// Gives a reproducible image of values in [0, 1) for a given seed, so a failing case can be rerun
// exactly.
Image random_image(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    Image img(static_cast<std::size_t>(w) * h);
    for (float& v : img)
        v = dist(gen);
    return img;
}

// Source width and height, then destination width and height.
struct Size4 {
    int sx, sy, dx, dy;
};

TEST(Resampler, FilterNamesAreLookedUpExactly)
{
    // Every accepted filter name; 17 × 9 → 40 × 4 enlarges x and shrinks y, so each filter is
    // checked in both directions.
    for (const char* name :
         {"box", "tent", "bell", "b-spline", "mitchell", "lanczos3", "blackman", "lanczos4", "lanczos6",
          "lanczos12", "kaiser", "gaussian", "catmullrom", "quadratic_interp", "quadratic_approx",
          "quadratic_mix"}) {
        RESAMPLER r(17, 9, 40, 4, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, name);
        EXPECT_EQ(r.status(), RESAMPLER::STATUS_OK) << name;
        // Every filter must reproduce a constant.
        const Image out = run(r, Image(17 * 9, 0.5f), 17, 9, 40);
        // 40 columns times 4 rows must come out, with nothing lost or left pending.
        ASSERT_EQ(out.size(), 40u * 4u) << name;
        for (float v : out)
            ASSERT_NEAR(v, 0.5f, 1e-5f) << name;
    }
    // Only the exact lower-case names are accepted: a capital letter, a trailing space, the empty
    // string and an unknown name all fail.
    for (const char* name : {"Blackman", "blackman ", "", "sinc"}) {
        // With a bad filter name the resampler still constructs, but put_line refuses rows and
        // get_line hands out nothing.
        RESAMPLER r(4, 4, 8, 8, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, name);
        EXPECT_EQ(r.status(), RESAMPLER::STATUS_BAD_FILTER_NAME) << name;
        const float row[4] = {};
        EXPECT_FALSE(r.put_line(row));
        EXPECT_EQ(r.get_line(), nullptr);
    }
}

// Every list of an axis is non-empty, names source pixels in range and sums to 1.
TEST(Resampler, ContributorListsAreNormalisedAndInRange)
{
    struct Case {
        int src, dst;
        RESAMPLER::Boundary boundary;
    };
    // Cases cover a single source or destination pixel, large shrinks and enlargements, each
    // boundary mode, and 65536 source pixels, the largest width the 16-bit indices can address.
    const Case cases[] = {
        {1, 2, RESAMPLER::BOUNDARY_CLAMP},      {2, 1, RESAMPLER::BOUNDARY_CLAMP},
        {300, 512, RESAMPLER::BOUNDARY_CLAMP},  {200, 512, RESAMPLER::BOUNDARY_CLAMP},
        {3000, 2048, RESAMPLER::BOUNDARY_CLAMP}, {1000, 2048, RESAMPLER::BOUNDARY_CLAMP},
        {7, 3, RESAMPLER::BOUNDARY_WRAP},       {3, 7, RESAMPLER::BOUNDARY_WRAP},
        {7, 3, RESAMPLER::BOUNDARY_REFLECT},    {3, 7, RESAMPLER::BOUNDARY_REFLECT},
        {2, 9, RESAMPLER::BOUNDARY_REFLECT},    {65536, 1, RESAMPLER::BOUNDARY_CLAMP},
        {1, 1, RESAMPLER::BOUNDARY_CLAMP},
    };
    for (const Case& c : cases) {
        // Height 1 on both sides, so only the x lists matter here.
        RESAMPLER r(c.src, 1, c.dst, 1, c.boundary, 0.0f, 1.0f, "blackman");
        ASSERT_EQ(r.status(), RESAMPLER::STATUS_OK);
        const RESAMPLER::Axis& axis = *r.contrib_x();
        ASSERT_EQ(axis.size(), c.dst);
        ASSERT_EQ(axis.source_size(), c.src);
        std::size_t total = 0;
        for (int i = 0; i < c.dst; ++i) {
            const auto list = axis.list(i);
            ASSERT_FALSE(list.empty());
            float sum = 0.0f;
            for (const RESAMPLER::Contributor& k : list) {
                // Boundary handling must fold every tap back into the source, whether by clamping,
                // wrapping or reflecting.
                ASSERT_LT(k.pixel, c.src);
                // Zero weights must not be stored, so that list sizes count only real taps.
                EXPECT_NE(k.weight, 0.0f);
                sum += k.weight;
            }
            // Summed again in list order, the corrected weights land within a float rounding of 1.
            EXPECT_NEAR(sum, 1.0f, 2.5e-7f) << c.src << " -> " << c.dst << " pixel " << i;
            total += list.size();
        }
        // total() must equal the sum of all list sizes.
        EXPECT_EQ(total, axis.total());
    }
}

// Shrinking widens the filter to 3 / scale source pixels on each side; enlarging keeps 3.
TEST(Resampler, FilterIsWidenedOnlyWhenShrinking)
{
    // The distance between the lowest and highest source pixel in one list, which measures the
    // filter's reach.
    auto spread = [](const RESAMPLER::Axis& axis, int i) {
        int lo = 1 << 30, hi = -1;
        for (const RESAMPLER::Contributor& k : axis.list(i)) {
            lo = std::min<int>(lo, k.pixel);
            hi = std::max<int>(hi, k.pixel);
        }
        return hi - lo;
    };
    // x shrinks 3000 → 2048 (scale ≈ 0.68) while y enlarges 1000 → 2048, so one resampler shows
    // both behaviours.
    RESAMPLER r(3000, 1000, 2048, 2048, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
    ASSERT_EQ(r.status(), RESAMPLER::STATUS_OK);
    EXPECT_GE(spread(*r.contrib_x(), 1024), 8);  // 2 × 3 / 0.68 ≈ 8.8 source pixels
    // Enlarging keeps a support of 3 on each side, so taps lie at most 6 pixels apart.
    EXPECT_LE(spread(*r.contrib_y(), 1024), 6);
}

// The streamed output equals a direct separable evaluation over the same lists, whichever pass
// order is chosen; the table covers both orders and the extreme shapes.
TEST(Resampler, StreamedOutputMatchesDirectEvaluation)
{
    // The shapes make the resampler pick each pass order, and they include single pixels and
    // extreme aspect ratios.
    const Size4 cases[] = {
        {1, 1, 2, 2},  {1, 1, 7, 5},    {1, 9, 5, 1},    {9, 1, 1, 5},   {37, 23, 64, 64},
        {64, 64, 5, 3}, {300, 20, 8, 64}, {8, 64, 300, 20}, {1000, 3, 1, 1}, {3, 1000, 2, 7},
        {2, 2, 1, 1},
    };
    // Both flags must end up set, which proves that both pass orders were compared against the
    // direct sum.
    bool seen_y_first = false, seen_x_first = false;
    for (const Size4& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + "x" + std::to_string(c.sy) + " -> " + std::to_string(c.dx) +
                     "x" + std::to_string(c.dy));
        const Image src = random_image(c.sx, c.sy, static_cast<unsigned>(c.sx * 31 + c.sy));
        // Passing a range of 0 to 0 turns clamping off, so the output can be compared with the
        // unclamped weighted sum.
        RESAMPLER r(c.sx, c.sy, c.dx, c.dy, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 0.0f, "blackman");
        ASSERT_EQ(r.status(), RESAMPLER::STATUS_OK);
        (r.resamples_y_first() ? seen_y_first : seen_x_first) = true;
        const Image out = run(r, src, c.sx, c.sy, c.dx);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.dx) * c.dy);
        // Once the last source row is in, nothing may be left to hand out and no source rows may
        // still be held.
        EXPECT_EQ(r.get_line(), nullptr);
        EXPECT_EQ(r.rows_held(), 0);
        for (int y = 0; y < c.dy; ++y)
            for (int x = 0; x < c.dx; ++x) {
                // Expected value: the sum over the y list and the x list of wy × wx × source
                // pixel, accumulated in double.
                double expected = 0.0;
                for (const auto& ky : r.contrib_y()->list(y))
                    for (const auto& kx : r.contrib_x()->list(x))
                        expected += static_cast<double>(ky.weight) * kx.weight *
                                    src[static_cast<std::size_t>(ky.pixel) * c.sx + kx.pixel];
                // The 1e-5 tolerance allows for float accumulation in a different order from the
                // reference sum.
                ASSERT_NEAR(out[static_cast<std::size_t>(y) * c.dx + x], expected, 1e-5)
                    << "at " << x << "," << y;
            }
    }
    // Each pass order must have occurred in at least one case.
    EXPECT_TRUE(seen_y_first);
    EXPECT_TRUE(seen_x_first);
}

// A constant stays constant under every boundary mode, enlarging and shrinking.
TEST(Resampler, ConstantImageStaysConstant)
{
    const Size4 cases[] = {{1, 1, 2, 2}, {1, 9, 5, 1}, {9, 1, 1, 5}, {37, 23, 64, 64},
                           {64, 64, 5, 3}, {1000, 3, 1, 1}};
    // Each boundary mode is combined with every shape, including 1-pixel sources and a 1000-wide
    // shrink to 1 × 1.
    for (auto boundary :
         {RESAMPLER::BOUNDARY_CLAMP, RESAMPLER::BOUNDARY_WRAP, RESAMPLER::BOUNDARY_REFLECT})
        for (const Size4& c : cases) {
            RESAMPLER r(c.sx, c.sy, c.dx, c.dy, boundary, 0.0f, 1.0f, "blackman");
            // The constant 0.37 lies well inside the clamp range, so any drift would come from the
            // weights, not from clamping.
            const Image out = run(r, Image(static_cast<std::size_t>(c.sx) * c.sy, 0.37f), c.sx, c.sy, c.dx);
            ASSERT_EQ(out.size(), static_cast<std::size_t>(c.dx) * c.dy);
            for (float v : out)
                ASSERT_NEAR(v, 0.37f, 1e-6f) << c.sx << "x" << c.sy << " boundary " << boundary;
        }
}

// Same size is an exact identity, and each row comes out as soon as it has been put.
TEST(Resampler, SameSizeIsIdentityAndStreamsRowByRow)
{
    const int w = 13, h = 7;
    const Image src = random_image(w, h, 5);
    // Equal sizes on both axes: each list should be a single tap of weight 1.
    RESAMPLER r(w, h, w, h, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
    for (int y = 0; y < h; ++y) {
        // Before row y is put, the resampler must not have a row ready.
        EXPECT_EQ(r.get_line(), nullptr);
        ASSERT_TRUE(r.put_line(src.data() + y * w));
        const float* row = r.get_line();
        ASSERT_NE(row, nullptr);
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(row[x], src[static_cast<std::size_t>(y) * w + x]);
        // Nothing may stay buffered after a row has been handed out.
        EXPECT_EQ(r.rows_held(), 0);
    }
    EXPECT_FALSE(r.put_line(src.data()));  // all rows already accepted
    EXPECT_EQ(r.get_line(), nullptr);
}

// Shrinking a tall image holds only the rows the coming destination rows need.
TEST(Resampler, ScanBufferHoldsOnlyNeededRows)
{
    const int src_y = 4000, dst_y = 100;  // 40 source rows per destination row, window ≈ 241 rows
    // Width 2 → 2 is unchanged, so only the vertical pass does real work.
    RESAMPLER r(2, src_y, 2, dst_y, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
    const float row[2] = {0.25f, 0.75f};
    int produced = 0, max_held = 0, first_output_at = -1;
    for (int y = 0; y < src_y; ++y) {
        ASSERT_TRUE(r.put_line(row));
        // The peak rows_held after each put measures the scan buffer's working set.
        max_held = std::max(max_held, r.rows_held());
        while (r.get_line() != nullptr) {
            if (first_output_at < 0)
                first_output_at = y;
            ++produced;
        }
    }
    EXPECT_EQ(produced, dst_y);
    // A bound of 250 lies just above the ≈ 241-row window, so holding the whole 4000-row image
    // would fail.
    EXPECT_LE(max_held, 250);
    // The first destination row needs only rows near the top, so output must start long before the
    // end of the input.
    EXPECT_LT(first_output_at, 200);
    EXPECT_EQ(r.rows_held(), 0);
}

// A ramp stays non-decreasing along both axes, enlarged and shrunk.
TEST(Resampler, GradientStaysMonotonic)
{
    // Enlarge both axes, shrink both axes, and shrink y only.
    const Size4 cases[] = {{64, 64, 200, 200}, {64, 64, 37, 37}, {64, 64, 64, 7}};
    for (const Size4& c : cases) {
        Image src(static_cast<std::size_t>(c.sx) * c.sy);
        for (int y = 0; y < c.sy; ++y)
            for (int x = 0; x < c.sx; ++x)
                src[static_cast<std::size_t>(y) * c.sx + x] = (x + y) / float(c.sx + c.sy - 2);
        RESAMPLER r(c.sx, c.sy, c.dx, c.dy, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
        const Image out = run(r, src, c.sx, c.sy, c.dx);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.dx) * c.dy);
        for (int y = 0; y < c.dy; ++y)
            for (int x = 0; x < c.dx; ++x) {
                const float v = out[static_cast<std::size_t>(y) * c.dx + x];
                if (x > 0) {
                    // The 1e-6 slack absorbs float rounding between neighbours whose values are
                    // equal in theory.
                    ASSERT_GE(v, out[static_cast<std::size_t>(y) * c.dx + x - 1] - 1e-6f) << x << "," << y;
                }
                if (y > 0) {
                    ASSERT_GE(v, out[static_cast<std::size_t>(y - 1) * c.dx + x] - 1e-6f) << x << "," << y;
                }
            }
        // Clamped boundaries keep the corners close to the ramp's ends of 0 and 1.
        EXPECT_LT(out.front(), 0.05f);
        EXPECT_GT(out.back(), 0.95f);
    }
}

// A step overshoots with this filter; the output is clamped only when a range is given.
TEST(Resampler, OutputIsClampedOnlyWithARange)
{
    // A hard 0 → 1 edge enlarged 4× makes the blackman filter ring below 0 and above 1.
    const Image step = {0, 0, 0, 0, 1, 1, 1, 1};
    // The range 0 to 1 clamps the output, so its extremes land exactly on 0 and 1.
    RESAMPLER clamped(8, 1, 32, 1, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
    const Image in_range = run(clamped, step, 8, 1, 32);
    EXPECT_EQ(*std::min_element(in_range.begin(), in_range.end()), 0.0f);
    EXPECT_EQ(*std::max_element(in_range.begin(), in_range.end()), 1.0f);
    // The range 0 to 0 disables clamping, so the ringing shows up on both sides.
    RESAMPLER free(8, 1, 32, 1, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 0.0f, "blackman");
    const Image overshoot = run(free, step, 8, 1, 32);
    EXPECT_LT(*std::min_element(overshoot.begin(), overshoot.end()), 0.0f);
    EXPECT_GT(*std::max_element(overshoot.begin(), overshoot.end()), 1.0f);
}

TEST(Resampler, LimitsGiveStatusCodes)
{
    // One destination row needs all 20000 source rows: the scan buffer overflows.
    {
        // Shrinking 20000 rows to 1 makes the single destination row depend on every source row.
        RESAMPLER r(1, 20000, 1, 1, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
        ASSERT_EQ(r.status(), RESAMPLER::STATUS_OK);
        const float v = 0.5f;
        // Exactly MAX_SCAN_BUF_SIZE rows are accepted before the buffer fills.
        for (int y = 0; y < RESAMPLER::MAX_SCAN_BUF_SIZE; ++y)
            ASSERT_TRUE(r.put_line(&v)) << y;
        // No row can be produced yet, because the destination row still needs rows that have not
        // been put.
        EXPECT_EQ(r.get_line(), nullptr);
        // The next put fails, and from then on status() reports the full buffer.
        EXPECT_FALSE(r.put_line(&v));
        EXPECT_EQ(r.status(), RESAMPLER::STATUS_SCAN_BUFFER_FULL);
    }
    // Source indices are 16-bit: one more pixel than that cannot be addressed.
    for (const Size4& c : {Size4{65537, 1, 1, 1}, Size4{1, 65537, 1, 1}}) {
        // 65537 pixels on either axis exceeds what 16-bit indices can hold, and construction
        // reports out of memory.
        RESAMPLER r(c.sx, c.sy, c.dx, c.dy, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
        EXPECT_EQ(r.status(), RESAMPLER::STATUS_OUT_OF_MEMORY);
        // On this failure no contributor lists exist, not even for the axis that fits.
        EXPECT_EQ(r.contrib_y(), nullptr);
    }
}

TEST(ResamplerDeathTest, BrokenInvariantsStopWithTheCondition)
{
    // The current style is saved so that it can be restored afterwards; "threadsafe" re-runs the
    // test binary for each death check.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Non-positive sizes stop the process with a message that names the failed condition.
    EXPECT_DEATH(RESAMPLER(0, 4, 4, 4), "external/resampler: check failed: src_x > 0");
    // The ".*" lets the failed condition carry a prefix before dst_y > 0.
    EXPECT_DEATH(RESAMPLER(4, 4, 4, -1), "external/resampler: check failed: .*dst_y > 0");
    RESAMPLER lender(4, 4, 8, 8);
    // The borrowed lists were built for a width of 8, while this resampler wants 9, so the borrow
    // check fails.
    EXPECT_DEATH(RESAMPLER(4, 4, 9, 8, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman",
                           lender.contrib_x(), lender.contrib_y()),
                 "external/resampler: check failed: borrow_x");
    GTEST_FLAG_SET(death_test_style, style);
}

// ---- RGBA resize

using Rgba = std::vector<std::uint8_t>;

// Builds a w × h image in which every pixel is the same four RGBA bytes.
Rgba uniform(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    Rgba px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

// A uniform image keeps its colour at every size (a colour value of 1 comes back as 0).
TEST(ResizeRgba, UniformImageKeepsColour)
{
    const Size4 cases[] = {{1, 1, 2, 2}, {300, 200, 512, 512}, {3000, 1000, 2048, 2048},
                           {5, 7, 1, 1},  {1, 40, 16, 16}};
    for (const Size4& c : cases) {
        // A red value of 1 goes to linear, is resampled and comes back as 0 through the tables,
        // which is why the expected red is 0.
        const auto out = resize_rgba(uniform(c.sx, c.sy, 1, 77, 254, 200).data(), c.sx, c.sy, c.dx, c.dy);
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(out->size(), static_cast<std::size_t>(c.dx) * c.dy * 4);
        const Rgba expected = uniform(c.dx, c.dy, 0, 77, 254, 200);
        ASSERT_TRUE(*out == expected) << c.sx << "x" << c.sy << " -> " << c.dx << "x" << c.dy;
    }
}

// At the same size every weight is 1, so the output shows the round trip through the two tables:
// every colour value comes back except 1, which becomes 0; alpha comes back exactly.
TEST(ResizeRgba, TablesRoundTripEveryValue)
{
    // One row of 256 pixels holding every byte value: red and blue rise, green falls, and alpha
    // rises.
    Rgba px(256 * 4);
    for (int v = 0; v < 256; ++v) {
        px[static_cast<std::size_t>(v) * 4 + 0] = static_cast<std::uint8_t>(v);
        px[static_cast<std::size_t>(v) * 4 + 1] = static_cast<std::uint8_t>(255 - v);
        px[static_cast<std::size_t>(v) * 4 + 2] = static_cast<std::uint8_t>(v);
        px[static_cast<std::size_t>(v) * 4 + 3] = static_cast<std::uint8_t>(v);
    }
    const auto out = resize_rgba(px.data(), 256, 1, 256, 1);
    ASSERT_TRUE(out.has_value());
    // Through to_linear then to_gamma, byte 1 maps to 0 (see resize_by_channel) and every other
    // byte maps to itself.
    auto back = [](int v) { return v == 1 ? 0 : v; };
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ((*out)[static_cast<std::size_t>(v) * 4 + 0], back(v)) << v;
        EXPECT_EQ((*out)[static_cast<std::size_t>(v) * 4 + 1], back(255 - v)) << v;
        EXPECT_EQ((*out)[static_cast<std::size_t>(v) * 4 + 2], back(v)) << v;
        // Alpha skips the gamma tables and comes back exactly for every value.
        EXPECT_EQ((*out)[static_cast<std::size_t>(v) * 4 + 3], v) << v;
    }
}

TEST(ResizeRgba, RampStaysMonotonicInEveryChannel)
{
    // 256 × 3 pixels in which all four channels equal x, so every channel is a left-to-right ramp.
    Rgba px(256 * 3 * 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 4; ++c)
                px[(static_cast<std::size_t>(y) * 256 + x) * 4 + c] = static_cast<std::uint8_t>(x);
    // An enlarge to 512 and a shrink to 100 in x, while the height goes from 3 to 4 in both cases.
    for (int dst_w : {512, 100}) {
        const auto out = resize_rgba(px.data(), 256, 3, dst_w, 4);
        ASSERT_TRUE(out.has_value());
        for (int y = 0; y < 4; ++y)
            for (int x = 1; x < dst_w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const std::size_t i = (static_cast<std::size_t>(y) * dst_w + x) * 4 + c;
                    // Compares each byte with the same channel one pixel (4 bytes) to the left.
                    ASSERT_GE((*out)[i], (*out)[i - 4]) << dst_w << ": " << x << "," << y << " ch " << c;
                }
        // Index 3 is the first pixel's alpha, and back() is the last pixel's alpha; clamping keeps
        // the ramp ends at 0 and 255 within one step.
        EXPECT_LE((*out)[3], 1);
        EXPECT_GE(out->back(), 254);
    }
}

// The per-channel algorithm the RGBA resize must reproduce bit for bit: each channel through its
// own RESAMPLER (green, blue and alpha borrowing red's lists), colour on the gamma 1.75 scale, alpha
// as is, and the two tables for the bytes.
Rgba resize_by_channel(const Rgba& px, int sw, int sh, int dw, int dh)
{
    // Byte to linear: (i / 255)^1.75. For example, byte 1 gives about 6.2e-5, and 6.2e-5 × 4096 +
    // 0.5 rounds to index 0, which is why 1 comes back as 0.
    std::array<float, 256> to_linear{};
    for (int i = 0; i < 256; ++i)
        to_linear[static_cast<std::size_t>(i)] = static_cast<float>(std::pow(i / 255.0, 1.75));
    // A 4096-entry inverse table, where index j maps to 255 · (j / 4096)^(1 / 1.75) rounded. Byte
    // 2 goes to linear ≈ 2.07e-4, which gives index 1 and maps back to 2.
    std::array<std::uint8_t, 4096> to_gamma{};
    const float inv_gamma = 1.0f / 1.75f;
    for (int j = 0; j < 4096; ++j)
        to_gamma[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(
            std::clamp(static_cast<int>(255.0 * std::pow(j / 4096.0, static_cast<double>(inv_gamma)) + 0.5), 0, 255));

    // Red builds the contributor lists; the other three channels borrow them, so all four resample
    // with identical weights.
    RESAMPLER red(sw, sh, dw, dh, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman");
    RESAMPLER green(sw, sh, dw, dh, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman", red.contrib_x(),
                    red.contrib_y());
    RESAMPLER blue(sw, sh, dw, dh, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman", red.contrib_x(),
                   red.contrib_y());
    RESAMPLER alpha(sw, sh, dw, dh, RESAMPLER::BOUNDARY_CLAMP, 0.0f, 1.0f, "blackman", red.contrib_x(),
                    red.contrib_y());
    RESAMPLER* channels[4] = {&red, &green, &blue, &alpha};
    Rgba out(static_cast<std::size_t>(dw) * dh * 4);
    // One float row buffer is reused for every channel of every source row.
    std::vector<float> row(static_cast<std::size_t>(sw));
    int dst_y = 0;
    for (int y = 0; y < sh; ++y) {
        for (int c = 0; c < 4; ++c) {
            for (int x = 0; x < sw; ++x) {
                const std::uint8_t v = px[(static_cast<std::size_t>(y) * sw + x) * 4 + c];
                // Colour channels go through the linear table; alpha is simply scaled to [0, 1].
                row[static_cast<std::size_t>(x)] = c < 3 ? to_linear[v] : v * (1.0f / 255.0f);
            }
            // The four channels receive the same source row index together, so they stay in
            // lockstep.
            EXPECT_TRUE(channels[c]->put_line(row.data()));
        }
        for (;;) {
            // Because the lists are shared, the four channels release rows at the same time; red
            // being empty ends the drain.
            const float* got[4] = {red.get_line(), green.get_line(), blue.get_line(), alpha.get_line()};
            if (got[0] == nullptr)
                break;
            for (int x = 0; x < dw; ++x) {
                std::uint8_t* p = out.data() + (static_cast<std::size_t>(dst_y) * dw + x) * 4;
                for (int c = 0; c < 3; ++c)
                    p[c] = to_gamma[static_cast<std::size_t>(std::clamp(static_cast<int>(got[c][x] * 4096 + 0.5f), 0, 4095))];
                // Alpha is scaled back by 255 and rounded, with no table involved.
                p[3] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(got[3][x] * 255.0f + 0.5f), 0, 255));
            }
            ++dst_y;
        }
    }
    // Every destination row must have been produced by the end.
    EXPECT_EQ(dst_y, dh);
    return out;
}

// On random images, enlarging and shrinking along each axis and in both pass orders, the RGBA
// resize gives exactly the bytes of the per-channel algorithm.
TEST(ResizeRgba, MatchesThePerChannelResamplerExactly)
{
    const Size4 cases[] = {
        {300, 200, 512, 512}, {640, 480, 256, 256}, {1000, 300, 512, 512}, {200, 900, 256, 128},
        {37, 23, 64, 64},     {8, 64, 300, 20},     {300, 20, 8, 64},      {257, 3, 1024, 1},
        {3, 1000, 2, 7},      {1, 1, 3, 2},         {5, 7, 1, 1},          {64, 64, 64, 64},
    };
    // A fixed seed makes the random images, and therefore any mismatch, reproducible.
    std::mt19937 gen(2024);
    bool seen_y_first = false, seen_x_first = false;
    for (const Size4& c : cases) {
        SCOPED_TRACE(std::to_string(c.sx) + "x" + std::to_string(c.sy) + " -> " + std::to_string(c.dx) + "x" +
                     std::to_string(c.dy));
        (RESAMPLER(c.sx, c.sy, c.dx, c.dy).resamples_y_first() ? seen_y_first : seen_x_first) = true;
        Rgba px(static_cast<std::size_t>(c.sx) * c.sy * 4);
        for (auto& b : px)
            b = static_cast<std::uint8_t>(gen());
        const auto out = resize_rgba(px.data(), c.sx, c.sy, c.dx, c.dy);
        ASSERT_TRUE(out.has_value());
        const Rgba expected = resize_by_channel(px, c.sx, c.sy, c.dx, c.dy);
        ASSERT_EQ(out->size(), expected.size());
        // Reports the first byte at which the two results differ, if there is one.
        const auto diff = std::mismatch(out->begin(), out->end(), expected.begin());
        EXPECT_TRUE(diff.first == out->end()) << "first difference at byte " << (diff.first - out->begin());
    }
    EXPECT_TRUE(seen_y_first);
    EXPECT_TRUE(seen_x_first);
}

TEST(ResizeRgba, FailuresReturnNothing)
{
    // The log callback collects messages so the test can check exactly which failures are
    // reported.
    std::string logged;
    auto log = [&logged](const char* m) { logged += m; };
    const Rgba px = uniform(2, 2, 1, 2, 3, 4);
    // Zero or negative sizes and a null pixel pointer return nothing without logging anything.
    for (const Size4& c : {Size4{0, 2, 2, 2}, Size4{2, 0, 2, 2}, Size4{2, 2, 0, 2}, Size4{2, 2, 2, -1}})
        EXPECT_FALSE(resize_rgba(px.data(), c.sx, c.sy, c.dx, c.dy, log).has_value());
    EXPECT_FALSE(resize_rgba(nullptr, 2, 2, 2, 2, log).has_value());
    EXPECT_EQ(logged, "");

    // Too many source rows needed at once (scan buffer full), then a source too wide to index.
    const Rgba tall = uniform(1, 20000, 9, 9, 9, 9);
    // A full scan buffer is logged as "Out of memory!", the same message used for the index limit.
    EXPECT_FALSE(resize_rgba(tall.data(), 1, 20000, 1, 1, log).has_value());
    EXPECT_EQ(logged, "Out of memory!\n");
    const Rgba wide = uniform(65537, 1, 9, 9, 9, 9);
    // The log accumulates, so the second failure appends a second line.
    EXPECT_FALSE(resize_rgba(wide.data(), 65537, 1, 64, 1, log).has_value());
    EXPECT_EQ(logged, "Out of memory!\nOut of memory!\n");
}

}  // namespace
}  // namespace tess
