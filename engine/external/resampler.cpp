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

#include <emmintrin.h>

namespace tess {
namespace {

// Internal invariants: a failure is a programming error, so the process stops with the condition.
[[noreturn]] void check_failed(const char* condition, int line)
{
    // The message is flushed before abort, because std::abort does not flush stdio streams.
    std::fprintf(stderr, "external/resampler: check failed: %s (line %d)\n", condition, line);
    std::fflush(stderr);
    std::abort();
}

// The condition is evaluated once. Its source text and the line of the check become the message.
// Both branches are void, so the macro can stand anywhere an expression can.
#define RESAMPLER_CHECK(cond) ((cond) ? static_cast<void>(0) : check_failed(#cond, __LINE__))

// ---- Filters. Arguments are distances in filter units; values are computed in double precision.

constexpr double kPi = std::numbers::pi;

double sinc(double x)
{
    // Near zero, sin(y)/y loses precision and is 0/0 at y = 0. Below |y| = 0.01 the series 1 −
    // y²/6 + y⁴/120 takes its place, so x = 0 gives exactly 1.
    const double y = x * kPi;
    if (std::fabs(y) < 0.01)
        return 1.0 + y * y * (y * y / 120.0 - 1.0 / 6.0);
    return std::sin(y) / y;
}

// Drops values too small to matter, so that zero crossings give exact zeros.
double clean(double v)
{
    // Lanczos, Blackman, Kaiser and Gaussian values pass through here. A value that should be zero
    // but comes out as a tiny residue becomes 0.0, and build_axis then drops its contributor as
    // weight zero.
    return std::fabs(v) < 0.0000125 ? 0.0 : v;
}

// Blackman window over -1 … 1.
double blackman_window(double x)
{
    // The three coefficients sum to 1, so the window is 1 at x = 0.
    return 0.42659071 + 0.49656062 * std::cos(kPi * x) + 0.07684867 * std::cos(2.0 * kPi * x);
}

double box_filter(double t)
{
    // The interval is half-open: t = −0.5 gives 1 and t = 0.5 gives 0. A source pixel exactly
    // halfway between two others is counted on one side only.
    return (t >= -0.5 && t < 0.5) ? 1.0 : 0.0;
}

double tent_filter(double t)
{
    const double a = std::fabs(t);
    // A linear ramp: t = 0.25 gives 0.75, and anything at distance 1 or more gives 0.
    return a < 1.0 ? 1.0 - a : 0.0;
}

double bell_filter(double t)
{
    // Both pieces give 0.5 at a = 0.5, so the curve is continuous. It falls to 0 at a = 1.5, which
    // matches its table support.
    const double a = std::fabs(t);
    if (a < 0.5)
        return 0.75 - a * a;
    if (a < 1.5)
        return 0.5 * (a - 1.5) * (a - 1.5);
    return 0.0;
}

double b_spline_filter(double t)
{
    // The value is 2/3 at 0. Both pieces give 1/6 at a = 1, and the curve reaches 0 at a = 2, its
    // table support.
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
    // At t = 0 the value is (6 − 2b)/6. That is 1 for catmullrom (b = 0), so it passes through
    // sample values, and 8/9 for mitchell.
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
    return cubic_bc(t, 1.0 / 3.0, 1.0 / 3.0);
}

double catmullrom_filter(double t)
{
    return cubic_bc(t, 0.0, 0.5);
}

template <int N>
double lanczos_filter(double t)
{
    // A sinc windowed by a sinc stretched N times. Beyond N it is cut to zero, which matches the
    // support N listed in kFilters.
    const double a = std::fabs(t);
    return a < N ? clean(sinc(a) * sinc(a / N)) : 0.0;
}

double blackman_filter(double t)
{
    // The window from blackman_window, spread over the support 3: its argument is a/3 instead of
    // a.
    const double a = std::fabs(t);
    if (a >= 3.0)
        return 0.0;
    return clean(sinc(a) * (0.42659071 + 0.49656062 * std::cos(kPi * a / 3.0) +
                            0.07684867 * std::cos(2.0 * kPi * a / 3.0)));
}

// Modified Bessel function of the first kind, order 0 (power series).
double bessel_i0(double x)
{
    // I0(x) = Σ (x²/4)^k / (k!)². Each term comes from the previous one times q/k². The loop stops
    // when a term no longer changes the sum at double precision, or after 63 terms. For x = 0 the
    // first term is 0 and the sum stays 1.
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
    // The Kaiser window is I0(α√(1 − r²)) / I0(α) with r = a / support. Dividing by I0(α) makes it
    // 1 at a = 0, and it falls toward 1/I0(α) at the edge.
    constexpr double kSupport = 3.0;
    constexpr double kAlpha = 4.0;
    const double a = std::fabs(t);
    if (a >= kSupport)
        return 0.0;
    const double r = a / kSupport;
    return clean(sinc(a) * bessel_i0(kAlpha * std::sqrt(1.0 - r * r)) / bessel_i0(kAlpha));
}

double gaussian_filter(double t)
{
    // exp(−2a²)·√(2/π) is tapered by the Blackman window over 1.25 pixels, so it reaches about
    // zero where its table support ends.
    constexpr double kSupport = 1.25;
    const double a = std::fabs(t);
    if (a >= kSupport)
        return 0.0;
    return clean(std::exp(-2.0 * a * a) * std::sqrt(2.0 / kPi) * blackman_window(a / kSupport));
}

// Piecewise quadratic with sharpness r: 1 interpolates, 0.5 approximates, 0.8 is in between.
double quadratic(double t, double r)
{
    // The value at 0 is 0.5(r + 1): 1 for r = 1 and 0.75 for r = 0.5. Both pieces give 0.5 at a =
    // 0.5, and the outer one gives 0 at a = 1.5 for any r.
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
    // build_axis treats func as zero beyond this radius when it sizes each window, so the radius
    // must cover all of the filter's nonzero values.
    double support;  // radius in source pixels at scale 1
};

// Filters are looked up by exact name. The support is multiplied by the filter scale, and also by
// 1/scale when shrinking.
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

// A null or unknown name gives null, which create reports as STATUS_BAD_FILTER_NAME.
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
    // Indices inside 0 … size−1 pass unchanged. With size 5, j = −1 maps to 4 (wrap), 1 (reflect)
    // or 0 (clamp), and j = 5 maps to 0, 4 or 4.
    int n = j;
    if (j < 0 || j >= size) {
        switch (boundary) {
        case RESAMPLER::BOUNDARY_WRAP:
            n = ((j % size) + size) % size;
            break;
        // Reflection covers one period only, and a farther index is pinned to the edge. With size
        // 5, j = −7 gives min(7, 4) = 4 and j = 12 gives max(−3, 0) = 0.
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
    // Every mapped index must be a real source pixel, because it becomes a row or column index.
    RESAMPLER_CHECK(n >= 0 && n < size);
    return n;
}

}  // namespace

std::span<const RESAMPLER::Contributor> RESAMPLER::Axis::list(int dst_pixel) const
{
    // The span points into pool_, so it stays valid only as long as this Axis and its pool are
    // unchanged.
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
    // k widens the filter when above 1 and narrows it when below. The constructor requires it to
    // be positive.
    float filter_scale;  // k
    // Added to every destination pixel's centre in source coordinates, shifting the sampled grid.
    float src_offset;    // o, in source pixels
};

struct Window {
    // Both ends are inclusive and may fall outside the source. map_boundary folds them back in.
    int left;
    int right;
};

// Builds the lists of one axis into `pool` and `lists`; false when a list cannot be built.
// Arithmetic is single precision apart from the filter evaluation.
bool build_axis(const AxisParams& p, std::vector<RESAMPLER::Contributor>& pool,
                std::vector<RESAMPLER::Axis::Range>& lists)
{
    // A contributor's pixel is stored as a 16-bit index.
    if (p.src > RESAMPLER::MAX_SOURCE_SIZE)
        return false;  // indices would not fit in 16 bits
    const float k = p.filter_scale;
    // Scales below 1 shrink the axis. For example, src 100 and dst 25 give 0.25.
    const float scale = static_cast<float>(p.dst) / static_cast<float>(p.src);
    const bool shrinking = scale < 1.0f;
    const float support = static_cast<float>(p.filter->support);
    // When shrinking, the filter is stretched by 1/scale so that it averages every source pixel it
    // covers. Blackman (support 3) at scale 0.25 with k = 1 reaches 12 source pixels either side.
    const float half = shrinking ? support / scale * k : support * k;

    std::vector<Window> windows(static_cast<std::size_t>(p.dst));
    std::vector<float> centres(windows.size());
    std::size_t total = 0;
    std::size_t widest = 0;
    for (int i = 0; i < p.dst; ++i) {
        // The centre of destination pixel i, mapped back into source coordinates. At scale 0.25, i
        // = 0 gives 0.5/0.25 − 0.5 = 1.5, the middle of source pixels 0 … 3.
        const float c = (static_cast<float>(i) + 0.5f) / scale - 0.5f + p.src_offset;
        // With c = 1.5 and half = 12, the window is −11 … 14: 26 candidates. Some of them may get
        // weight zero.
        const Window w{static_cast<int>(std::floor(c - half)), static_cast<int>(std::ceil(c + half))};
        centres[static_cast<std::size_t>(i)] = c;
        windows[static_cast<std::size_t>(i)] = w;
        const auto n = static_cast<std::size_t>(w.right - w.left + 1);
        total += n;
        widest = std::max(widest, n);
    }
    // Ranges store their start and count as 32-bit values.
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
            // When shrinking, the distance is measured in destination pixels (× scale); when
            // enlarging, in source pixels. Both are divided by k.
            const float arg = shrinking ? (c - static_cast<float>(j)) * scale / k
                                        : (c - static_cast<float>(j)) / k;
            const auto v = static_cast<float>(p.filter->func(arg));
            values[static_cast<std::size_t>(j - w.left)] = v;
            sum_values += v;
        }
        // Weights that sum to zero cannot be normalised. create reports this as
        // STATUS_OUT_OF_MEMORY.
        if (sum_values == 0.0f)
            return false;
        // Normalising makes every list sum to 1, so a flat area keeps its value.
        const float norm = 1.0f / sum_values;

        const std::size_t first = used;
        float sum = 0.0f;
        float max_weight = -1e20f;
        std::size_t max_at = first;
        // Only nonzero weights are stored, in order of source position. Near an edge, clamping or
        // reflecting can list the same source pixel more than once.
        for (int j = w.left; j <= w.right; ++j) {
            const float weight = values[static_cast<std::size_t>(j - w.left)] * norm;
            if (weight == 0.0f)
                continue;
            // Each window was counted in full in total, and zero weights are skipped here, so used
            // can only fall short of total.
            RESAMPLER_CHECK(used < total);  // pool use stays within its total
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
        // Rounding can leave the stored weights a little off 1. The remainder goes to the largest
        // weight, which it changes least in relative terms. The −1e20 start makes the first weight
        // win even when all are negative.
        if (sum != 1.0f)
            pool[max_at].weight += 1.0f - sum;
        lists[i] = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(used - first)};
    }
    // Trims the room reserved for skipped zero weights.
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
    // Sizes and filter scales must be positive. Any other failure leaves status_ set and usable_
    // false, and put_line and get_line then refuse to work.
    RESAMPLER_CHECK(src_x > 0 && src_y > 0 && dst_x > 0 && dst_y > 0);
    RESAMPLER_CHECK(filter_scale_x > 0.0f && filter_scale_y > 0.0f);
    try {
        // An allocation failure anywhere in create is caught here and reported as
        // STATUS_OUT_OF_MEMORY.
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
    dst_row_.resize(static_cast<std::size_t>(dst_x_));
    const FilterEntry* filter = find_filter(filter_name);
    if (filter == nullptr) {
        status_ = STATUS_BAD_FILTER_NAME;
        return false;
    }

    // The Axis is stored in its owner before building, so a failed build still leaves it owned and
    // freed with the RESAMPLER.
    auto make_axis = [&](int src, int dst, float scale, float offset,
                         std::unique_ptr<Axis>& out) -> bool {
        out = std::make_unique<Axis>();
        out->source_size_ = src;
        return build_axis({src, dst, filter, boundary_, scale, offset}, out->pool_, out->lists_);
    };

    if (borrow_x != nullptr) {
        // A borrowed axis is kept only by pointer and never copied. It must match this resampler's
        // sizes on its axis.
        RESAMPLER_CHECK(borrow_x->source_size() == src_x_ && borrow_x->size() == dst_x_);
        contrib_x_ = borrow_x;
    } else {
        if (!make_axis(src_x_, dst_x_, filter_scale_x, src_offset_x, own_x_)) {
            // Every build_axis failure (source too large, zero-sum window, empty list) is reported
            // under this one status.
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

    // src_row_uses_ counts the destination rows each source row feeds. put_line skips rows with no
    // uses, and get_line frees a held row when its count reaches 0. A slot of −1 means the row is
    // not held.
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
    // xy is the cost of running x first: the horizontal pass on every source row, then the
    // vertical pass at destination width. yx is the cost of running y first. With x_ops = y_ops =
    // 600 at 100×100 → 25×25, xy = 60000 + 20000 = 80000 and yx = 80000 + 15000 = 95000, so x runs
    // first.
    const std::int64_t xy = x_ops * src_y_ + (4 * y_ops * dst_x_) / 3;
    const std::int64_t yx = (4 * y_ops * src_x_) / 3 + x_ops * dst_y_;
    // On a tie, y runs first when the width grows, because the held rows are then the narrower
    // source rows.
    y_first_ = xy > yx || (xy == yx && src_x_ < dst_x_);
    if (y_first_) {
        // Running y first holds raw source rows of width src_x and sums them in intermediate_row_
        // before the horizontal pass. Running x first holds rows already resampled to dst_x.
        intermediate_x_ = src_x_;
        intermediate_row_.resize(static_cast<std::size_t>(intermediate_x_));
    } else {
        intermediate_x_ = dst_x_;
    }
    return true;
}

// Each destination pixel is summed from 0 in list order. resample_row_x in the RGBA path follows
// this same order.
void RESAMPLER::resample_x(float* dst, const float* src) const
{
    for (int i = 0; i < dst_x_; ++i) {
        float sum = 0.0f;
        for (const Contributor& c : contrib_x_->list(i))
            sum += src[c.pixel] * c.weight;
        dst[i] = sum;
    }
}

bool RESAMPLER::put_line(const float* row)
{
    // Once all src_y rows have been given, or after any error, put_line returns false and takes
    // nothing more.
    if (!usable_ || status_ != STATUS_OK || cur_src_y_ >= src_y_)
        return false;
    const auto y = static_cast<std::size_t>(cur_src_y_);
    // A row no destination row needs is counted as given but not stored.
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
            // Holding more than MAX_SCAN_BUF_SIZE rows at once is refused. The status stays set,
            // so later calls fail too.
            if (scan_buf_.size() >= static_cast<std::size_t>(MAX_SCAN_BUF_SIZE)) {
                status_ = STATUS_SCAN_BUFFER_FULL;
                return false;
            }
            scan_buf_.emplace_back();
        }
        // An entry's row memory is allocated once and reused after the entry is released.
        if (scan_buf_[slot].row.empty())
            scan_buf_[slot].row.resize(static_cast<std::size_t>(intermediate_x_));
    } catch (const std::exception&) {
        status_ = STATUS_OUT_OF_MEMORY;
        return false;
    }

    ScanEntry& entry = scan_buf_[slot];
    entry.src_row = cur_src_y_;
    // get_line uses this map to find each contributor's row without searching.
    src_row_slot_[y] = static_cast<int>(slot);
    ++rows_held_;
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

const float* RESAMPLER::get_line()
{
    // A null result means either that every row is done or that a needed source row has not been
    // given yet. The caller feeds put_line and drains get_line until it returns null.
    if (!usable_ || cur_dst_y_ >= dst_y_)
        return nullptr;
    const std::span<const Contributor> list = contrib_y_->list(cur_dst_y_);
    // Later contributors name later source rows, so a missing row is found fastest from the end.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (src_row_slot_[it->pixel] < 0)
            return nullptr;

    // Running y first accumulates into the source-width intermediate row and then resamples it
    // into dst_row_. Running x first accumulates straight into dst_row_.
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
        // The first term is assigned rather than added to a cleared row. This yields the same
        // value and spares a pass, and resample_rows_y starts the same way.
        if (first) {
            for (std::size_t x = 0; x < width; ++x)
                acc[x] = src[x] * w;
            first = false;
        } else {
            for (std::size_t x = 0; x < width; ++x)
                acc[x] += src[x] * w;
        }
        // After its last destination row a source row is released, and its entry can take a later
        // row.
        if (--src_row_uses_[c.pixel] == 0) {
            src_row_slot_[c.pixel] = -1;
            entry.src_row = -1;  // the row memory stays for reuse
            --rows_held_;
        }
    }

    if (y_first_)
        resample_x(dst_row_.data(), acc);
    // Clamping is skipped when the range is empty or inverted, for example 0 … 0.
    if (sample_high_ > sample_low_)
        for (float& v : dst_row_)
            v = std::clamp(v, sample_low_, sample_high_);
    ++cur_dst_y_;
    // The returned row is overwritten by the next get_line.
    return dst_row_.data();
}

// ---- RGBA resize
//
// The four channels of a pixel travel together in one SSE register (baseline on x86-64), so every
// lane does exactly the arithmetic a single-channel RESAMPLER does on that channel: the same
// contributor lists, the same pass order, the same order of multiplications and additions. This
// file is compiled without contracted multiply-adds, so the output is bit for bit that of resizing
// each channel with its own RESAMPLER.

namespace {

// Bytes are raised to this power on the way in and to its inverse on the way out, so resampling
// runs on values linear in that sense.
constexpr float kSourceGamma = 1.75f;
constexpr int kGammaTableSize = 4096;
// Pixels per block of the vertical pass when it writes bytes: the block's sums stay in the
// first-level cache.
constexpr std::size_t kColumnBlock = 64;

struct GammaTables {
    std::array<float, 256> to_linear;
    // Alpha bypasses the gamma curve: byte b becomes b/255.
    std::array<float, 256> alpha;  // byte × (1 / 255)
    std::array<std::uint8_t, kGammaTableSize> to_gamma;
};

void build_gamma_tables(GammaTables& t)
{
    // Byte 0 maps to 0 and byte 255 maps to 1.
    for (int i = 0; i < 256; ++i)
        t.to_linear[static_cast<std::size_t>(i)] =
            static_cast<float>(std::pow(i / 255.0, static_cast<double>(kSourceGamma)));
    const float inv_255 = 1.0f / 255.0f;
    for (int i = 0; i < 256; ++i)
        t.alpha[static_cast<std::size_t>(i)] = static_cast<float>(i) * inv_255;
    const float inv_gamma = 1.0f / kSourceGamma;
    // The inverse curve at 4096 steps of 0 … 1, rounded to a byte. Index 0 gives 0 and index 4095
    // gives 255.
    for (int j = 0; j < kGammaTableSize; ++j) {
        const int v = static_cast<int>(
            255.0 * std::pow(j / static_cast<double>(kGammaTableSize), static_cast<double>(inv_gamma)) +
            0.5);
        t.to_gamma[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

// One weight in every lane.
struct Lanes {
    // Broadcast with _mm_set1_ps, so all four channels are multiplied by the same weight.
    __m128 v;
};

// The tables never change, so they are built once, on first use.
const GammaTables& gamma_tables()
{
    // The static is initialised once, even with concurrent first calls, as C++ guarantees for
    // function-local statics.
    static const GammaTables tables = [] {
        GammaTables t;
        build_gamma_tables(t);
        return t;
    }();
    return tables;
}

// The x lists flattened for the inner loop: per destination pixel the range of its contributors,
// per contributor the offset of its source pixel in floats and its weight.
struct FlatAxis {
    // Pixel i's contributors are the entries first[i] … first[i+1] − 1.
    std::vector<std::uint32_t> first;  // destination pixels + 1 entries
    std::vector<std::uint32_t> offset;
    std::vector<Lanes> weight;

    explicit FlatAxis(const RESAMPLER::Axis& axis)
    {
        first.reserve(static_cast<std::size_t>(axis.size()) + 1);
        offset.reserve(axis.total());
        weight.reserve(axis.total());
        first.push_back(0);
        for (int i = 0; i < axis.size(); ++i) {
            for (const RESAMPLER::Contributor& c : axis.list(i)) {
                // Each pixel takes four floats, so source pixel p starts at float 4p.
                offset.push_back(4u * c.pixel);
                weight.push_back({_mm_set1_ps(c.weight)});
            }
            first.push_back(static_cast<std::uint32_t>(offset.size()));
        }
    }
    std::size_t size() const { return first.size() - 1; }
};

// 8-bit RGBA pixels to linear RGBA floats.
void to_linear_row(const std::uint8_t* src, std::size_t width, const GammaTables& t, float* out)
{
    for (std::size_t x = 0; x < width; ++x, src += 4, out += 4) {
        // Colour goes through the gamma table and alpha stays linear.
        out[0] = t.to_linear[src[0]];
        out[1] = t.to_linear[src[1]];
        out[2] = t.to_linear[src[2]];
        out[3] = t.alpha[src[3]];
    }
}

// dst pixel i = Σ src[contributor] × weight over i's x list, summed from 0 in list order. Four
// destination pixels are summed side by side, so that their additions overlap.
void resample_row_x(const FlatAxis& axis, const float* src, float* dst)
{
    const std::uint32_t* first = axis.first.data();
    const std::uint32_t* offset = axis.offset.data();
    const Lanes* weight = axis.weight.data();
    auto add_term = [&](__m128 sum, std::uint32_t k) {
        return _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(src + offset[k]), weight[k].v));
    };
    const std::size_t width = axis.size();
    std::size_t i = 0;
    // Each pixel in a group of four is summed to the shortest list length together with the
    // others, then finished alone. For list lengths 5, 5, 6, 5, the common part is 5 and only the
    // third pixel adds one term in its tail loop. Every sum still runs in list order.
    for (; i + 4 <= width; i += 4) {
        const std::uint32_t* f = first + i;
        const std::uint32_t common =
            std::min(std::min(f[1] - f[0], f[2] - f[1]), std::min(f[3] - f[2], f[4] - f[3]));
        __m128 s0 = _mm_setzero_ps(), s1 = _mm_setzero_ps(), s2 = _mm_setzero_ps(), s3 = _mm_setzero_ps();
        for (std::uint32_t k = 0; k < common; ++k) {
            s0 = add_term(s0, f[0] + k);
            s1 = add_term(s1, f[1] + k);
            s2 = add_term(s2, f[2] + k);
            s3 = add_term(s3, f[3] + k);
        }
        for (std::uint32_t k = f[0] + common; k < f[1]; ++k)
            s0 = add_term(s0, k);
        for (std::uint32_t k = f[1] + common; k < f[2]; ++k)
            s1 = add_term(s1, k);
        for (std::uint32_t k = f[2] + common; k < f[3]; ++k)
            s2 = add_term(s2, k);
        for (std::uint32_t k = f[3] + common; k < f[4]; ++k)
            s3 = add_term(s3, k);
        _mm_storeu_ps(dst + 4 * i, s0);
        _mm_storeu_ps(dst + 4 * i + 4, s1);
        _mm_storeu_ps(dst + 4 * i + 8, s2);
        _mm_storeu_ps(dst + 4 * i + 12, s3);
    }
    // The last width % 4 pixels are summed one at a time.
    for (; i < width; ++i) {
        __m128 sum = _mm_setzero_ps();
        for (std::uint32_t k = first[i]; k < first[i + 1]; ++k)
            sum = add_term(sum, k);
        _mm_storeu_ps(dst + 4 * i, sum);
    }
}

// Linear RGBA floats to 8-bit RGBA: clamped to 0 … 1, colour through the to-gamma table at
// (int)(v × 4096 + 0.5) limited to 4095, alpha as (int)(v × 255 + 0.5) limited to 255. Limiting
// before the truncation gives the same integers as limiting after it.
class ByteConverter {
public:
    explicit ByteConverter(const GammaTables& tables) : to_gamma_(tables.to_gamma.data()) {}

    void convert(__m128 v, std::uint8_t* out) const
    {
        // max(0, v), then min(1, ·): in this operand order v stays wherever std::clamp keeps it.
        const __m128 clamped = _mm_min_ps(one_, _mm_max_ps(zero_, v));
        // A colour of 1.0 gives 4096.5, limited to index 4095. An alpha of 1.0 gives 255.5,
        // limited to 255.
        const __m128 scaled = _mm_min_ps(_mm_add_ps(_mm_mul_ps(clamped, scale_), half_), top_);
        alignas(16) std::int32_t j[4];
        // The values are already at least 0.5, so truncation equals floor.
        _mm_store_si128(reinterpret_cast<__m128i*>(j), _mm_cvttps_epi32(scaled));
        // Colour indices go through the table. Alpha is already a byte value.
        const std::uint32_t pixel = static_cast<std::uint32_t>(to_gamma_[j[0]]) |
                                    static_cast<std::uint32_t>(to_gamma_[j[1]]) << 8 |
                                    static_cast<std::uint32_t>(to_gamma_[j[2]]) << 16 |
                                    static_cast<std::uint32_t>(j[3]) << 24;
        // Shifting the bytes out puts them in memory as R, G, B, A on any byte order.
        std::uint8_t bytes[4] = {static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
                                 static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 24)};
        std::memcpy(out, bytes, 4);
    }

    void convert_row(const float* v, std::size_t width, std::uint8_t* out) const
    {
        for (std::size_t x = 0; x < width; ++x)
            convert(_mm_loadu_ps(v + 4 * x), out + 4 * x);
    }

private:
    const std::uint8_t* to_gamma_;
    const __m128 zero_ = _mm_setzero_ps();
    const __m128 one_ = _mm_set1_ps(1.0f);
    const __m128 scale_ = _mm_setr_ps(kGammaTableSize, kGammaTableSize, kGammaTableSize, 255.0f);
    const __m128 half_ = _mm_set1_ps(0.5f);
    const __m128 top_ = _mm_setr_ps(kGammaTableSize - 1, kGammaTableSize - 1, kGammaTableSize - 1, 255.0f);
};

// The vertical pass over pixels [from, from + count) of the held rows: each pixel is
// rows[0] × weights[0] + rows[1] × weights[1] + … in that order, handed to `sink(x, value)`.
// Four pixels are summed side by side.
template <typename Sink>
void resample_rows_y(const float* const* rows, const Lanes* weights, std::size_t contributors,
                     std::size_t from, std::size_t count, Sink&& sink)
{
    // The first row is multiplied rather than added to zero, which matches the first step of
    // RESAMPLER::get_line.
    std::size_t x = 0;
    for (; x + 4 <= count; x += 4) {
        const float* row = rows[0] + 4 * (from + x);
        __m128 s0 = _mm_mul_ps(_mm_loadu_ps(row), weights[0].v);
        __m128 s1 = _mm_mul_ps(_mm_loadu_ps(row + 4), weights[0].v);
        __m128 s2 = _mm_mul_ps(_mm_loadu_ps(row + 8), weights[0].v);
        __m128 s3 = _mm_mul_ps(_mm_loadu_ps(row + 12), weights[0].v);
        for (std::size_t k = 1; k < contributors; ++k) {
            row = rows[k] + 4 * (from + x);
            const __m128 w = weights[k].v;
            s0 = _mm_add_ps(s0, _mm_mul_ps(_mm_loadu_ps(row), w));
            s1 = _mm_add_ps(s1, _mm_mul_ps(_mm_loadu_ps(row + 4), w));
            s2 = _mm_add_ps(s2, _mm_mul_ps(_mm_loadu_ps(row + 8), w));
            s3 = _mm_add_ps(s3, _mm_mul_ps(_mm_loadu_ps(row + 12), w));
        }
        sink(x, s0);
        sink(x + 1, s1);
        sink(x + 2, s2);
        sink(x + 3, s3);
    }
    for (; x < count; ++x) {
        __m128 s = _mm_mul_ps(_mm_loadu_ps(rows[0] + 4 * (from + x)), weights[0].v);
        for (std::size_t k = 1; k < contributors; ++k)
            s = _mm_add_ps(s, _mm_mul_ps(_mm_loadu_ps(rows[k] + 4 * (from + x)), weights[k].v));
        sink(x, s);
    }
}

// Streams the source rows through the two passes in the order `plan` chose, holding only the rows
// still needed, as a RESAMPLER does; false when more than its scan buffer's rows would be held.
bool resize_rows(const std::uint8_t* pixels, int src_width, int src_height, int dst_width, int dst_height,
                 const RESAMPLER& plan, const GammaTables& tables, std::uint8_t* out)
{
    // The plan's lists are used as they are. Only the x lists are flattened, because they drive
    // the innermost loop.
    const RESAMPLER::Axis& axis_y = *plan.contrib_y();
    const FlatAxis axis_x(*plan.contrib_x());
    const bool y_first = plan.resamples_y_first();
    const auto src_w = static_cast<std::size_t>(src_width);
    const auto dst_w = static_cast<std::size_t>(dst_width);
    const std::size_t held_width = y_first ? src_w : dst_w;  // pixels of a held row

    // Like src_row_uses_: how many destination rows still need each source row. A row is freed at
    // 0.
    std::vector<int> uses(static_cast<std::size_t>(src_height), 0);
    for (int i = 0; i < dst_height; ++i)
        for (const RESAMPLER::Contributor& c : axis_y.list(i))
            ++uses[c.pixel];
    std::vector<int> slot_of(uses.size(), -1);
    std::vector<std::vector<float>> slots;
    // Buffers of released rows, reused before any new buffer is allocated.
    std::vector<int> free_slots;

    // Running x first needs a full linear source row before the horizontal pass. acc holds
    // source-width sums when y runs first, and otherwise one block of destination pixels.
    std::vector<float> linear_row(y_first ? 0 : 4 * src_w);
    std::vector<float> acc(4 * (y_first ? src_w : std::min(dst_w, kColumnBlock)));
    std::vector<float> dst_row(y_first ? 4 * dst_w : 0);
    std::vector<const float*> rows;
    std::vector<Lanes> weights;
    const ByteConverter to_bytes(tables);

    int dst_y = 0;
    for (int y = 0; y < src_height; ++y) {
        const auto sy = static_cast<std::size_t>(y);
        // Rows no destination row needs are never converted.
        if (uses[sy] == 0)
            continue;
        int slot = 0;
        if (!free_slots.empty()) {
            slot = free_slots.back();
            free_slots.pop_back();
        } else {
            // The same limit as a RESAMPLER's scan buffer: the RGBA resize fails where a single
            // channel would stop on a full buffer.
            if (slots.size() >= static_cast<std::size_t>(RESAMPLER::MAX_SCAN_BUF_SIZE))
                return false;
            slots.emplace_back(4 * held_width);
            slot = static_cast<int>(slots.size() - 1);
        }
        float* held = slots[static_cast<std::size_t>(slot)].data();
        const std::uint8_t* src = pixels + sy * src_w * 4;
        if (y_first) {
            to_linear_row(src, src_w, tables, held);
        } else {
            to_linear_row(src, src_w, tables, linear_row.data());
            resample_row_x(axis_x, linear_row.data(), held);
        }
        slot_of[sy] = slot;

        // After each stored source row, every destination row whose contributors are all held now
        // is produced, in order.
        while (dst_y < dst_height) {
            const std::span<const RESAMPLER::Contributor> list = axis_y.list(dst_y);
            if (std::any_of(list.begin(), list.end(), [&](const auto& c) { return slot_of[c.pixel] < 0; }))
                break;
            rows.clear();
            weights.clear();
            for (const RESAMPLER::Contributor& c : list) {
                rows.push_back(slots[static_cast<std::size_t>(slot_of[c.pixel])].data());
                weights.push_back({_mm_set1_ps(c.weight)});
            }
            std::uint8_t* dst = out + static_cast<std::size_t>(dst_y) * dst_w * 4;
            if (y_first) {
                float* sums = acc.data();
                resample_rows_y(rows.data(), weights.data(), rows.size(), 0, src_w,
                                [sums](std::size_t x, __m128 v) { _mm_storeu_ps(sums + 4 * x, v); });
                resample_row_x(axis_x, sums, dst_row.data());
                to_bytes.convert_row(dst_row.data(), dst_w, dst);
            } else {
                // Summed a block at a time, then converted: one loop doing both would run out of
                // registers.
                float* sums = acc.data();
                for (std::size_t from = 0; from < dst_w; from += kColumnBlock) {
                    const std::size_t count = std::min(kColumnBlock, dst_w - from);
                    resample_rows_y(rows.data(), weights.data(), rows.size(), from, count,
                                    [sums](std::size_t x, __m128 v) { _mm_storeu_ps(sums + 4 * x, v); });
                    to_bytes.convert_row(sums, count, dst + 4 * from);
                }
            }
            // Releasing happens after the destination row is written, so a row shared by the next
            // destination row keeps its slot until its count reaches 0.
            for (const RESAMPLER::Contributor& c : list)
                if (--uses[c.pixel] == 0) {
                    free_slots.push_back(slot_of[c.pixel]);
                    slot_of[c.pixel] = -1;
                }
            ++dst_y;
        }
    }
    // Every destination row must have been produced by the time the last source row has been read.
    RESAMPLER_CHECK(dst_y == dst_height);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> resize_rgba(const std::uint8_t* pixels, int src_width,
                                                     int src_height, int dst_width, int dst_height,
                                                     const std::function<void(const char*)>& log)
{
    // A null image or any size below 1 gives no result and logs nothing.
    if (pixels == nullptr || src_width < 1 || src_height < 1 || dst_width < 1 || dst_height < 1)
        return std::nullopt;
    auto fail = [&log]() -> std::optional<std::vector<std::uint8_t>> {
        if (log)
            log("Out of memory!\n");
        return std::nullopt;
    };

    try {
        const GammaTables& tables = gamma_tables();
        // The contributor lists and the pass order the four channels share, made exactly as for a
        // single channel.
        const RESAMPLER plan(src_width, src_height, dst_width, dst_height, RESAMPLER::BOUNDARY_CLAMP, 0.0f,
                             1.0f, "blackman");
        if (plan.status() != RESAMPLER::STATUS_OK)
            return fail();
        // Four bytes per destination pixel, rows packed without padding.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(dst_width) * static_cast<std::size_t>(dst_height) *
                                      4);
        if (!resize_rows(pixels, src_width, src_height, dst_width, dst_height, plan, tables, out.data()))
            return fail();
        return out;
    } catch (const std::exception&) {  // allocation failures
        return fail();
    }
}

}  // namespace tess
