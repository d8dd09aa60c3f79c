// Scan-line image resampler and the RGBA resize built on it.
//
// Sections: filters; contributor lists; RESAMPLER; RGBA resize.
#include "external/resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <numbers>

namespace tess {
namespace {

// Internal invariants: a failure is a programming error, so the process stops with the condition.
[[noreturn]] void check_failed(const char* condition, int line)
{
    // Prints the failed condition and its line, then flushes stderr so that the message is out
    // before abort() ends the process.
    std::fprintf(stderr, "external/resampler: check failed: %s (line %d)\n", condition, line);
    std::fflush(stderr);
    std::abort();
}

// The condition is evaluated exactly once. Both branches are void expressions, so the check can be
// used wherever a statement or an expression is allowed.
#define RESAMPLER_CHECK(cond) ((cond) ? static_cast<void>(0) : check_failed(#cond, __LINE__))

// ---- Filters. Arguments are distances in filter units; values are computed in double precision.

constexpr double kPi = std::numbers::pi;

double sinc(double x)
{
    // Near zero, sin(y)/y would divide 0 by 0, so a short Taylor series, 1 − y²/6 + y⁴/120, takes
    // over below |y| = 0.01. For example, sinc(0) returns exactly 1.
    const double y = x * kPi;
    if (std::fabs(y) < 0.01)
        return 1.0 + y * y * (y * y / 120.0 - 1.0 / 6.0);
    return std::sin(y) / y;
}

// Drops values too small to matter, so that zero crossings give exact zeros.
double clean(double v)
{
    // Values under 0.0000125 become 0. build_axis then skips these weights, which keeps the
    // contributor lists shorter.
    return std::fabs(v) < 0.0000125 ? 0.0 : v;
}

// Blackman window over -1 … 1.
double blackman_window(double x)
{
    // At x = 0 the three coefficients add up to 1.0. At x = ±1 the result is 0.42659071 −
    // 0.49656062 + 0.07684867 = 0.00687876.
    return 0.42659071 + 0.49656062 * std::cos(kPi * x) + 0.07684867 * std::cos(2.0 * kPi * x);
}

double box_filter(double t)
{
    // The interval is half-open, so a source pixel exactly half a unit away counts on one side
    // only.
    return (t >= -0.5 && t < 0.5) ? 1.0 : 0.0;
}

double tent_filter(double t)
{
    const double a = std::fabs(t);
    // Linear interpolation: a distance of 0.25 gives weight 0.75.
    return a < 1.0 ? 1.0 - a : 0.0;
}

double bell_filter(double t)
{
    // Quadratic pieces that meet at |t| = 0.5, where both give 0.5, and reach 0 at 1.5.
    const double a = std::fabs(t);
    if (a < 0.5)
        return 0.75 - a * a;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0.0;
}

double b_spline_filter(double t)
{
    // Cubic B-spline: 2/3 at the centre and 1/6 at |t| = 1, where both pieces agree.
    const double a = std::fabs(t);
    if (a < 1.0)
        return 0.5 * a * a * a - a * a + 2.0 / 3.0;
    if (a < 2.0) {
        const double u = 2.0 - a;
        return u * u * u / 6.0;
    }
    return 0.0;
}

// Two-parameter cubic family; (1/3, 1/3) is "mitchell", (0, 1/2) is "catmullrom".
double cubic_bc(double t, double b, double c)
{
    // At t = 0 the value is (6 − 2b)/6. This is 1 for catmullrom (b = 0) and 16/18 for mitchell (b
    // = 1/3). The weights are normalised later, so the absolute scale does not matter.
    const double a = std::fabs(t);
    const double a2 = a * a;
    const double a3 = a2 * a;
    if (a < 1.0)
        return ((12.0 - 9.0 * b - 6.0 * c) * a3 + (-18.0 + 12.0 * b + 6.0 * c) * a2 + (6.0 - 2.0 * b)) /
               6.0;
    if (a < 2.0)
        return ((-b - 6.0 * c) * a3 + (6.0 * b + 30.0 * c) * a2 + (-12.0 * b - 48.0 * c) * a +
                (8.0 * b + 24.0 * c)) /
               6.0;
    return 0.0;
}

double mitchell_filter(double t)
{
    // Mitchell: b = c = 1/3.
    return cubic_bc(t, 1.0 / 3.0, 1.0 / 3.0);
}

double catmullrom_filter(double t)
{
    // Catmull-Rom: b = 0, c = 0.5. It passes through the samples, giving 1 at 0 and 0 at ±1 and
    // ±2.
    return cubic_bc(t, 0.0, 0.5);
}

template <int N>
double lanczos_filter(double t)
{
    // sinc(a) is windowed by a sinc stretched N times wider and cut off at |t| = N. Each table
    // entry uses a support equal to N.
    const double a = std::fabs(t);
    return a < N ? clean(sinc(a) * sinc(a / N)) : 0.0;
}

double blackman_filter(double t)
{
    // sinc(a) times the Blackman window, stretched over a radius of 3 units (argument a/3). It is
    // 1 at a = 0.
    const double a = std::fabs(t);
    if (a >= 3.0)
        return 0.0;
    return clean(sinc(a) * (0.42659071 + 0.49656062 * std::cos(kPi * a / 3.0) +
                            0.07684867 * std::cos(2.0 * kPi * a / 3.0)));
}

// Modified Bessel function of the first kind, order 0 (power series).
double bessel_i0(double x)
{
    // Power series I0(x) = Σ (x²/4)^k / (k!)². Each term is the previous one times q/k². The loop
    // stops once a term no longer changes the sum (relative 1e-17), or after 63 terms. For x = 0
    // the first term is 0, so the result is 1.
    const double q = x * x / 4.0;
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 64 && term > sum * 1e-17; ++k) {
        term *= q / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

double kaiser_filter(double t)
{
    constexpr double kSupport = 3.0;
    constexpr double kAlpha = 4.0;
    const double a = std::fabs(t);
    if (a >= kSupport)
        return 0.0;
    // r runs from 0 at the centre to 1 at the support edge. The window is therefore 1 at a = 0 and
    // falls to 1/I0(4) near a = 3.
    const double r = a / kSupport;
    return clean(sinc(a) * bessel_i0(kAlpha * std::sqrt(1.0 - r * r)) / bessel_i0(kAlpha));
}

double gaussian_filter(double t)
{
    constexpr double kSupport = 1.25;
    const double a = std::fabs(t);
    if (a >= kSupport)
        return 0.0;
    // A Gaussian, exp(−2a²)·√(2/π), tapered by the Blackman window over its 1.25 radius. At a = 0
    // it is about 0.798; normalisation in build_axis rescales it.
    return clean(std::exp(-2.0 * a * a) * std::sqrt(2.0 / kPi) * blackman_window(a / kSupport));
}

// Piecewise quadratic with sharpness r: 1 interpolates, 0.5 approximates, 0.8 is in between.
double quadratic(double t, double r)
{
    // At a = 0 the value is 0.5(r + 1): 1 for r = 1, 0.75 for r = 0.5. Both pieces give 0.5 at a =
    // 0.5, and the outer piece reaches 0 at a = 1.5.
    const double a = std::fabs(t);
    if (a < 0.5)
        return -2.0 * r * a * a + 0.5 * (r + 1.0);
    if (a < 1.5)
        return r * a * a + (-2.0 * r - 0.5) * a + 0.75 * (r + 1.0);
    return 0.0;
}

double quadratic_interp_filter(double t)
{
    return quadratic(t, 1.0);
}

double quadratic_approx_filter(double t)
{
    return quadratic(t, 0.5);
}

double quadratic_mix_filter(double t)
{
    return quadratic(t, 0.8);
}

struct FilterEntry {
    const char* name;
    double (*func)(double);
    // This must reach at least as far as func is non-zero. Outside the radius, build_axis never
    // samples the filter.
    double support;  // radius in source pixels at scale 1
};

// RESAMPLER looks filters up by exact, case-sensitive name. An unknown name makes create() fail
// with STATUS_BAD_FILTER_NAME.
constexpr FilterEntry kFilters[] = {
    {"box", box_filter, 0.5},
    {"tent", tent_filter, 1.0},
    {"bell", bell_filter, 1.5},
    {"b-spline", b_spline_filter, 2.0},
    {"mitchell", mitchell_filter, 2.0},
    {"lanczos3", lanczos_filter<3>, 3.0},
    {"blackman", blackman_filter, 3.0},
    {"lanczos4", lanczos_filter<4>, 4.0},
    {"lanczos6", lanczos_filter<6>, 6.0},
    {"lanczos12", lanczos_filter<12>, 12.0},
    {"kaiser", kaiser_filter, 3.0},
    {"gaussian", gaussian_filter, 1.25},
    {"catmullrom", catmullrom_filter, 2.0},
    {"quadratic_interp", quadratic_interp_filter, 1.5},
    {"quadratic_approx", quadratic_approx_filter, 1.5},
    {"quadratic_mix", quadratic_mix_filter, 1.5},
};

// A null name is treated like an unknown one.
const FilterEntry* find_filter(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const FilterEntry& f : kFilters)
        if (std::strcmp(f.name, name) == 0)
            return &f;
    return nullptr;
}

// ---- Contributor lists.

int map_boundary(int j, int size, RESAMPLER::Boundary boundary)
{
    // Maps a source index outside 0…size−1 back inside. With size 5: wrap sends −1 to 4 and 7 to
    // 2; clamp sends −1 to 0 and 7 to 4. Reflect mirrors about the edges and pins indices far
    // outside to the range, so −7 gives 4.
    int n = j;
    if (j < 0 || j >= size) {
        switch (boundary) {
        case RESAMPLER::BOUNDARY_WRAP:
            n = ((j % size) + size) % size;
            break;
        case RESAMPLER::BOUNDARY_REFLECT:
            if (j < 0)
                n = std::min(-j, size - 1);
            else
                n = std::max(2 * size - 1 - j, 0);
            break;
        case RESAMPLER::BOUNDARY_CLAMP:
        default:
            n = j < 0 ? 0 : size - 1;
            break;
        }
    }
    RESAMPLER_CHECK(n >= 0 && n < size);
    return n;
}

}  // namespace

// Each destination pixel's list is a slice of the shared pool, given by the pixel's first offset
// and count.
std::span<const RESAMPLER::Contributor> RESAMPLER::Axis::list(int dst_pixel) const
{
    RESAMPLER_CHECK(dst_pixel >= 0 && dst_pixel < size());
    const Range r = lists_[static_cast<std::size_t>(dst_pixel)];
    return {pool_.data() + r.first, r.count};
}

namespace {

struct AxisParams {
    int src;
    int dst;
    const FilterEntry* filter;
    RESAMPLER::Boundary boundary;
    // Values above 1 widen the filter in source pixels, which blurs more; values below 1 narrow
    // it.
    float filter_scale;  // k
    // Added to every sample centre, moving the whole grid.
    float src_offset;    // o, in source pixels
};

struct Window {
    int left;
    int right;
};

// Builds the lists of one axis into `pool` and `lists`; false when a list cannot be built.
// Arithmetic is single precision apart from the filter evaluation.
bool build_axis(const AxisParams& p, std::vector<RESAMPLER::Contributor>& pool,
                std::vector<RESAMPLER::Axis::Range>& lists)
{
    // Contributor pixel indices are stored as uint16_t, which the cast at the pool store relies
    // on.
    if (p.src > RESAMPLER::MAX_SOURCE_SIZE)
        return false;  // indices would not fit in 16 bits
    const float k = p.filter_scale;
    // Above 1 when enlarging, below 1 when shrinking.
    const float scale = static_cast<float>(p.dst) / static_cast<float>(p.src);
    const bool shrinking = scale < 1.0f;
    const float support = static_cast<float>(p.filter->support);
    // When shrinking, the filter is stretched by 1/scale, so each output pixel averages every
    // source pixel it covers. Example: 100 → 50 with blackman (support 3) and k = 1 gives a
    // half-width of 6 source pixels.
    const float half = shrinking ? support / scale * k : support * k;

    std::vector<Window> windows(static_cast<std::size_t>(p.dst));
    std::vector<float> centres(windows.size());
    std::size_t total = 0;
    std::size_t widest = 0;
    for (int i = 0; i < p.dst; ++i) {
        // Pixel centres are aligned in continuous coordinates. Example: scale 0.5 puts destination
        // pixel 0 at (0.5)/0.5 − 0.5 = 0.5. With half = 6 its window is −6 … 7, which is 14
        // entries.
        const float c = (static_cast<float>(i) + 0.5f) / scale - 0.5f + p.src_offset;
        const Window w{static_cast<int>(std::floor(c - half)), static_cast<int>(std::ceil(c + half))};
        centres[static_cast<std::size_t>(i)] = c;
        windows[static_cast<std::size_t>(i)] = w;
        // Counts are inclusive. total is an upper bound, since zero weights are dropped in the
        // second pass.
        const auto n = static_cast<std::size_t>(w.right - w.left + 1);
        total += n;
        widest = std::max(widest, n);
    }
    // List offsets and counts are stored as 32-bit values.
    if (total > UINT32_MAX)
        return false;

    pool.resize(total);
    lists.resize(windows.size());
    std::vector<float> values(widest);
    std::size_t used = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const float c = centres[i];
        const Window w = windows[i];
        float sum_values = 0.0f;
        for (int j = w.left; j <= w.right; ++j) {
            // Converts the distance to filter units. When shrinking it is multiplied by scale,
            // matching the stretched half-width above.
            const float arg = shrinking ? (c - static_cast<float>(j)) * scale / k
                                        : (c - static_cast<float>(j)) / k;
            const auto v = static_cast<float>(p.filter->func(arg));
            values[static_cast<std::size_t>(j - w.left)] = v;
            sum_values += v;
        }
        // Nothing can be normalised. create() reports this failure as STATUS_OUT_OF_MEMORY, like
        // every build_axis failure.
        if (sum_values == 0.0f)
            return false;
        // Normalisation makes each list's weights sum to 1, so a flat source row stays flat at the
        // same level.
        const float norm = 1.0f / sum_values;

        const std::size_t first = used;
        float sum = 0.0f;
        float max_weight = -1e20f;
        std::size_t max_at = first;
        for (int j = w.left; j <= w.right; ++j) {
            const float weight = values[static_cast<std::size_t>(j - w.left)] * norm;
            // Zero weights, including those clean() rounded to zero, take no pool entry. Used pool
            // entries can therefore end up fewer than total.
            if (weight == 0.0f)
                continue;
            RESAMPLER_CHECK(used < total);  // pool use stays within its total
            // The index is folded back by the boundary rule. Near an edge, one source pixel can
            // appear in a list several times, each time with its own weight.
            pool[used] = {static_cast<std::uint16_t>(map_boundary(j, p.src, p.boundary)), weight};
            sum += weight;
            if (weight > max_weight) {
                max_weight = weight;
                max_at = used;
            }
            ++used;
        }
        if (used == first)
            return false;
        // The float rounding residue goes to the largest weight, where it changes the result
        // proportionally least.
        if (sum != 1.0f)
            pool[max_at].weight += 1.0f - sum;
        lists[i] = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(used - first)};
    }
    // Releases the size of the entries skipped as zero.
    pool.resize(used);
    return true;
}

}  // namespace

// ---- RESAMPLER

RESAMPLER::RESAMPLER(int src_x, int src_y, int dst_x, int dst_y, Boundary boundary, float sample_low,
                     float sample_high, const char* filter, const Axis* borrow_x,
                     const Axis* borrow_y, float filter_scale_x, float filter_scale_y,
                     float src_offset_x, float src_offset_y)
    : src_x_(src_x),
      src_y_(src_y),
      dst_x_(dst_x),
      dst_y_(dst_y),
      boundary_(boundary),
      sample_low_(sample_low),
      sample_high_(sample_high)
{
    // Invalid sizes or filter scales stop the process. Other failures are only recorded in
    // status_.
    RESAMPLER_CHECK(src_x > 0 && src_y > 0 && dst_x > 0 && dst_y > 0);
    RESAMPLER_CHECK(filter_scale_x > 0.0f && filter_scale_y > 0.0f);
    // Allocation failures inside create() are turned into a status here, so the constructor itself
    // does not throw them.
    try {
        usable_ = create(filter, borrow_x, borrow_y, filter_scale_x, filter_scale_y, src_offset_x,
                         src_offset_y);
    } catch (const std::exception&) {  // allocation failures
        status_ = STATUS_OUT_OF_MEMORY;
        usable_ = false;
    }
}

RESAMPLER::~RESAMPLER() = default;

bool RESAMPLER::create(const char* filter_name, const Axis* borrow_x, const Axis* borrow_y,
                       float filter_scale_x, float filter_scale_y, float src_offset_x,
                       float src_offset_y)
{
    // The output row is sized before any failure exit.
    dst_row_.resize(static_cast<std::size_t>(dst_x_));
    const FilterEntry* filter = find_filter(filter_name);
    if (filter == nullptr) {
        status_ = STATUS_BAD_FILTER_NAME;
        return false;
    }

    // Every axis this object builds stores its source size, which a borrower's size check compares
    // against.
    auto make_axis = [&](int src, int dst, float scale, float offset,
                         std::unique_ptr<Axis>& out) -> bool {
        out = std::make_unique<Axis>();
        out->source_size_ = src;
        return build_axis({src, dst, filter, boundary_, scale, offset}, out->pool_, out->lists_);
    };

    // A borrowed axis is used through a raw pointer. Its owner must match both sizes and outlive
    // this resampler.
    if (borrow_x != nullptr) {
        RESAMPLER_CHECK(borrow_x->source_size() == src_x_ && borrow_x->size() == dst_x_);
        contrib_x_ = borrow_x;
    } else {
        if (!make_axis(src_x_, dst_x_, filter_scale_x, src_offset_x, own_x_)) {
            status_ = STATUS_OUT_OF_MEMORY;
            return false;
        }
        contrib_x_ = own_x_.get();
    }
    if (borrow_y != nullptr) {
        RESAMPLER_CHECK(borrow_y->source_size() == src_y_ && borrow_y->size() == dst_y_);
        contrib_y_ = borrow_y;
    } else {
        if (!make_axis(src_y_, dst_y_, filter_scale_y, src_offset_y, own_y_)) {
            status_ = STATUS_OUT_OF_MEMORY;
            return false;
        }
        contrib_y_ = own_y_.get();
    }

    // For each source row, the number of destination rows that read it. put_line skips rows
    // counted 0, and get_line frees a row's slot when its count drops to 0.
    src_row_uses_.assign(static_cast<std::size_t>(src_y_), 0);
    src_row_slot_.assign(static_cast<std::size_t>(src_y_), -1);
    for (int i = 0; i < dst_y_; ++i)
        for (const Contributor& c : contrib_y_->list(i)) {
            RESAMPLER_CHECK(c.pixel < src_y_);
            ++src_row_uses_[c.pixel];
        }

    // Vertical operations touch more memory, hence their weight of 4/3.
    const auto x_ops = static_cast<std::int64_t>(contrib_x_->total());
    const auto y_ops = static_cast<std::int64_t>(contrib_y_->total());
    const std::int64_t xy = x_ops * src_y_ + (4 * y_ops * dst_x_) / 3;
    const std::int64_t yx = (4 * y_ops * src_x_) / 3 + x_ops * dst_y_;
    y_first_ = xy > yx || (xy == yx && src_x_ < dst_x_);
    // Vertical first: buffered rows stay src_x wide, and an extra row holds the vertical sum
    // before the horizontal pass.
    if (y_first_) {
        intermediate_x_ = src_x_;
        intermediate_row_.resize(static_cast<std::size_t>(intermediate_x_));
    } else {
        intermediate_x_ = dst_x_;
    }
    return true;
}

// src must hold src_x values. Each output is the weighted sum of the output's list.
void RESAMPLER::resample_x(float* dst, const float* src) const
{
    for (int i = 0; i < dst_x_; ++i) {
        float sum = 0.0f;
        for (const Contributor& c : contrib_x_->list(i))
            sum += src[c.pixel] * c.weight;
        dst[i] = sum;
    }
}

// Rows must arrive top to bottom, one per call. After the last row, or after any error, the call
// returns false.
bool RESAMPLER::put_line(const float* row)
{
    if (!usable_ || status_ != STATUS_OK || cur_src_y_ >= src_y_)
        return false;
    const auto y = static_cast<std::size_t>(cur_src_y_);
    // A row no destination row reads is counted as consumed without being stored.
    if (src_row_uses_[y] == 0) {
        ++cur_src_y_;
        return true;
    }

    // First free entry; when every existing entry is taken, a new one is added up to the maximum.
    std::size_t slot = scan_buf_.size();
    if (rows_held_ < static_cast<int>(scan_buf_.size())) {
        for (std::size_t i = 0; i < scan_buf_.size(); ++i)
            if (scan_buf_[i].src_row == -1) {
                slot = i;
                break;
            }
    }
    try {
        if (slot == scan_buf_.size()) {
            // The number of buffered rows is capped. Once the cap is hit, the status blocks every
            // later put_line.
            if (scan_buf_.size() >= static_cast<std::size_t>(MAX_SCAN_BUF_SIZE)) {
                status_ = STATUS_SCAN_BUFFER_FULL;
                return false;
            }
            scan_buf_.emplace_back();
        }
        // An entry's row memory is allocated once and reused by later source rows.
        if (scan_buf_[slot].row.empty())
            scan_buf_[slot].row.resize(static_cast<std::size_t>(intermediate_x_));
    } catch (const std::exception&) {
        status_ = STATUS_OUT_OF_MEMORY;
        return false;
    }

    ScanEntry& entry = scan_buf_[slot];
    entry.src_row = cur_src_y_;
    src_row_slot_[y] = static_cast<int>(slot);
    ++rows_held_;
    // When horizontal goes first, rows are reduced to dst_x values now, so the buffer and the
    // vertical pass work on narrower rows.
    if (y_first_) {
        RESAMPLER_CHECK(intermediate_x_ == src_x_);
        std::copy(row, row + src_x_, entry.row.begin());
    } else {
        RESAMPLER_CHECK(intermediate_x_ == dst_x_);
        resample_x(entry.row.data(), row);
    }
    ++cur_src_y_;
    return true;
}

// Returns null until every source row of the next destination row has arrived. The returned row is
// overwritten by the next call, so callers call it repeatedly after each put_line until it returns
// null.
const float* RESAMPLER::get_line()
{
    if (!usable_ || cur_dst_y_ >= dst_y_)
        return nullptr;
    const std::span<const Contributor> list = contrib_y_->list(cur_dst_y_);
    // Later contributors name later source rows, so a missing row is found fastest from the end.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (src_row_slot_[it->pixel] < 0)
            return nullptr;

    // Vertical sums go into the src_x-wide intermediate row when vertical goes first; otherwise
    // straight into the output row.
    float* acc = y_first_ ? intermediate_row_.data() : dst_row_.data();
    const auto width = static_cast<std::size_t>(intermediate_x_);
    bool first = true;
    for (const Contributor& c : list) {
        const int slot = src_row_slot_[c.pixel];
        RESAMPLER_CHECK(slot >= 0 && slot < static_cast<int>(scan_buf_.size()) &&
                        scan_buf_[static_cast<std::size_t>(slot)].src_row == c.pixel);
        ScanEntry& entry = scan_buf_[static_cast<std::size_t>(slot)];
        const float* src = entry.row.data();
        const float w = c.weight;
        // The first contributor assigns instead of adding, so the accumulator never needs
        // clearing.
        if (first) {
            for (std::size_t x = 0; x < width; ++x)
                acc[x] = src[x] * w;
            first = false;
        } else {
            for (std::size_t x = 0; x < width; ++x)
                acc[x] += src[x] * w;
        }
        // After this row's last reader, the slot is freed for the next source row.
        if (--src_row_uses_[c.pixel] == 0) {
            src_row_slot_[c.pixel] = -1;
            entry.src_row = -1;  // the row memory stays for reuse
            --rows_held_;
        }
    }

    if (y_first_)
        resample_x(dst_row_.data(), acc);
    // Clamping applies only when the range is non-empty. resize_rgba passes 0 … 1.
    if (sample_high_ > sample_low_)
        for (float& v : dst_row_)
            v = std::clamp(v, sample_low_, sample_high_);
    ++cur_dst_y_;
    return dst_row_.data();
}

// ---- RGBA resize

namespace {

// Source bytes are raised to this power to get linear values, and the results are raised to its
// inverse.
constexpr float kSourceGamma = 1.75f;
// The output table has 4096 steps. Example: byte 128 → 0.2995 linear → index 1227 → 128 again.
constexpr int kGammaTableSize = 4096;

struct GammaTables {
    std::array<float, 256> to_linear;
    std::array<std::uint8_t, kGammaTableSize> to_gamma;
};

void build_gamma_tables(GammaTables& t)
{
    for (int i = 0; i < 256; ++i)
        t.to_linear[static_cast<std::size_t>(i)] =
            static_cast<float>(std::pow(i / 255.0, static_cast<double>(kSourceGamma)));
    const float inv_gamma = 1.0f / kSourceGamma;
    for (int j = 0; j < kGammaTableSize; ++j) {
        const int v = static_cast<int>(
            255.0 * std::pow(j / static_cast<double>(kGammaTableSize), static_cast<double>(inv_gamma)) +
            0.5);
        t.to_gamma[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

}  // namespace

// pixels holds src_height tightly packed rows of src_width RGBA bytes. The result is dst_width ×
// dst_height RGBA bytes in the same layout, or nullopt for invalid arguments or any failure.
std::optional<std::vector<std::uint8_t>> resize_rgba(const std::uint8_t* pixels, int src_width,
                                                     int src_height, int dst_width, int dst_height,
                                                     const std::function<void(const char*)>& log)
{
    if (pixels == nullptr || src_width < 1 || src_height < 1 || dst_width < 1 || dst_height < 1)
        return std::nullopt;
    // Every failure after the argument check is logged with the same message, when a log function
    // is given.
    auto fail = [&log]() -> std::optional<std::vector<std::uint8_t>> {
        if (log)
            log("Out of memory!\n");
        return std::nullopt;
    };

    try {
        GammaTables tables;
        build_gamma_tables(tables);

        // Green, blue and alpha share red's contributor lists; red is declared first so it outlives them.
        RESAMPLER red(src_width, src_height, dst_width, dst_height, RESAMPLER::BOUNDARY_CLAMP, 0.0f,
                      1.0f, "blackman");
        if (red.status() != RESAMPLER::STATUS_OK)
            return fail();
        RESAMPLER green(src_width, src_height, dst_width, dst_height, RESAMPLER::BOUNDARY_CLAMP, 0.0f,
                        1.0f, "blackman", red.contrib_x(), red.contrib_y());
        RESAMPLER blue(src_width, src_height, dst_width, dst_height, RESAMPLER::BOUNDARY_CLAMP, 0.0f,
                       1.0f, "blackman", red.contrib_x(), red.contrib_y());
        RESAMPLER alpha(src_width, src_height, dst_width, dst_height, RESAMPLER::BOUNDARY_CLAMP, 0.0f,
                        1.0f, "blackman", red.contrib_x(), red.contrib_y());
        std::array<RESAMPLER*, 4> channels{&red, &green, &blue, &alpha};
        for (const RESAMPLER* r : channels)
            if (r->status() != RESAMPLER::STATUS_OK)
                return fail();

        const auto src_w = static_cast<std::size_t>(src_width);
        const auto dst_w = static_cast<std::size_t>(dst_width);
        std::vector<std::uint8_t> out(dst_w * static_cast<std::size_t>(dst_height) * 4);
        std::array<std::vector<float>, 4> rows;
        for (auto& row : rows)
            row.resize(src_w);

        const float inv_255 = 1.0f / 255.0f;
        int dst_y = 0;
        for (int y = 0; y < src_height; ++y) {
            const std::uint8_t* src = pixels + static_cast<std::size_t>(y) * src_w * 4;
            for (std::size_t x = 0; x < src_w; ++x) {
                // Colour channels go through the gamma table. Alpha is only scaled to 0 … 1.
                rows[0][x] = tables.to_linear[src[x * 4 + 0]];
                rows[1][x] = tables.to_linear[src[x * 4 + 1]];
                rows[2][x] = tables.to_linear[src[x * 4 + 2]];
                rows[3][x] = src[x * 4 + 3] * inv_255;
            }
            for (std::size_t c = 0; c < 4; ++c)
                if (!channels[c]->put_line(rows[c].data()))
                    return fail();

            // One source row can complete none, one or several destination rows (several when
            // enlarging), so every ready row is drained here.
            for (;;) {
                std::array<const float*, 4> got{};
                for (std::size_t c = 0; c < 4; ++c)
                    got[c] = channels[c]->get_line();
                // The four channels share their lists, so they produce rows in step.
                RESAMPLER_CHECK((got[0] != nullptr) == (got[1] != nullptr) &&
                                (got[0] != nullptr) == (got[2] != nullptr) &&
                                (got[0] != nullptr) == (got[3] != nullptr));
                if (got[0] == nullptr)
                    break;
                RESAMPLER_CHECK(dst_y < dst_height);
                std::uint8_t* dst = out.data() + static_cast<std::size_t>(dst_y) * dst_w * 4;
                for (std::size_t x = 0; x < dst_w; ++x) {
                    for (std::size_t c = 0; c < 3; ++c) {
                        // The clamped 0 … 1 value indexes the 4096-entry table; an index of 4096
                        // is clamped to 4095.
                        const int j = static_cast<int>(got[c][x] * kGammaTableSize + 0.5f);
                        dst[x * 4 + c] = tables.to_gamma[static_cast<std::size_t>(
                            std::clamp(j, 0, kGammaTableSize - 1))];
                    }
                    const int a = static_cast<int>(got[3][x] * 255.0f + 0.5f);
                    dst[x * 4 + 3] = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
                }
                ++dst_y;
            }
        }
        // Once all source rows are in, every destination row must have been produced.
        RESAMPLER_CHECK(dst_y == dst_height);
        return out;
    } catch (const std::exception&) {  // allocation failures
        return fail();
    }
}

}  // namespace tess
