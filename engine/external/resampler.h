// Scan-line image resampler with separable filters and a bounded row buffer, and the 8-bit RGBA
// resize built on it (used to scale texture images before upload).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tess {

// Resamples one channel of floats from src_x × src_y to dst_x × dst_y pixels. Source rows are fed in
// order with put_line(); each destination row can be taken with get_line() as soon as the source
// rows it needs have arrived. Only source rows still needed by future destination rows are kept.
class RESAMPLER {
public:
    // Most source rows held at once.
    static constexpr int MAX_SCAN_BUF_SIZE = 16384;
    // Source pixel indices are stored in 16 bits, so a source axis may have at most this many pixels.
    static constexpr int MAX_SOURCE_SIZE = 65536;

    enum Status : int {
        STATUS_OK = 0,
        STATUS_OUT_OF_MEMORY = 1,
        STATUS_BAD_FILTER_NAME = 2,
        STATUS_SCAN_BUFFER_FULL = 3,
    };

    // How source indices outside 0 … size − 1 are mapped back into the image.
    enum Boundary : int {
        BOUNDARY_WRAP = 0,
        BOUNDARY_REFLECT = 1,
        BOUNDARY_CLAMP = 2,
    };

    // One source pixel's share of a destination pixel.
    struct Contributor {
        std::uint16_t pixel;  // source pixel index along the axis
        float weight;
    };

    // The contributor lists of one axis: one list per destination pixel, all carved from one pool.
    // Every list holds at least one contributor and its weights sum to 1.
    class Axis {
    public:
        int source_size() const { return source_size_; }
        int size() const { return static_cast<int>(lists_.size()); }
        std::span<const Contributor> list(int dst_pixel) const;
        // Number of contributors over all lists.
        std::size_t total() const { return pool_.size(); }

        // Where one list lies in the pool.
        struct Range {
            std::uint32_t first;
            std::uint32_t count;
        };

    private:
        friend class RESAMPLER;
        int source_size_ = 0;
        std::vector<Contributor> pool_;
        std::vector<Range> lists_;
    };

    // Sizes are in pixels and must be at least 1. Output values are clamped to
    // [sample_low, sample_high] only when sample_high > sample_low. borrow_x / borrow_y: contributor
    // lists of another resampler with the same sizes to share instead of building them; the lender
    // must outlive this resampler. filter_scale_* widens (> 1) or narrows the filter; src_offset_*
    // shifts the sampling position in source pixels. Check status() before use.
    RESAMPLER(int src_x, int src_y, int dst_x, int dst_y, Boundary boundary = BOUNDARY_CLAMP,
              float sample_low = 0.0f, float sample_high = 0.0f, const char* filter = "blackman",
              const Axis* borrow_x = nullptr, const Axis* borrow_y = nullptr,
              float filter_scale_x = 1.0f, float filter_scale_y = 1.0f, float src_offset_x = 0.0f,
              float src_offset_y = 0.0f);
    ~RESAMPLER();
    RESAMPLER(const RESAMPLER&) = delete;
    RESAMPLER& operator=(const RESAMPLER&) = delete;

    // Accepts the next source row (src_x floats). False when all rows were already accepted, when
    // the resampler is not usable, or on failure (status() tells which).
    bool put_line(const float* row);
    // The next destination row (dst_x floats, valid until the next call), or null when the source
    // rows it needs have not all arrived yet or every row has been produced.
    const float* get_line();

    Status status() const { return status_; }
    // Contributor lists for borrowing; null when creation failed before they were made.
    const Axis* contrib_x() const { return contrib_x_; }
    const Axis* contrib_y() const { return contrib_y_; }
    // True when rows enter the scan buffer unchanged and are resized horizontally on the way out.
    bool resamples_y_first() const { return y_first_; }
    // Number of source rows currently held in the scan buffer.
    int rows_held() const { return rows_held_; }

private:
    struct ScanEntry {
        int src_row = -1;  // -1: free
        std::vector<float> row;
    };

    bool create(const char* filter, const Axis* borrow_x, const Axis* borrow_y, float filter_scale_x,
                float filter_scale_y, float src_offset_x, float src_offset_y);
    void resample_x(float* dst, const float* src) const;

    int src_x_;
    int src_y_;
    int dst_x_;
    int dst_y_;
    Boundary boundary_;
    float sample_low_;
    float sample_high_;
    Status status_ = STATUS_OK;
    bool usable_ = false;

    std::unique_ptr<Axis> own_x_;
    std::unique_ptr<Axis> own_y_;
    const Axis* contrib_x_ = nullptr;
    const Axis* contrib_y_ = nullptr;

    bool y_first_ = false;
    int intermediate_x_ = 0;  // width of the rows held in the scan buffer
    std::vector<float> dst_row_;
    std::vector<float> intermediate_row_;

    std::vector<int> src_row_uses_;  // per source row: contributor uses by destination rows still to come
    std::vector<int> src_row_slot_;  // per source row: scan-buffer entry holding it, -1 when absent
    std::vector<ScanEntry> scan_buf_;  // grows on demand up to MAX_SCAN_BUF_SIZE entries
    int rows_held_ = 0;

    int cur_src_y_ = 0;  // next source row to accept
    int cur_dst_y_ = 0;  // next destination row to produce
};

// Resizes 8-bit RGBA pixels (rows in order, 4 bytes per pixel) from src_width × src_height to
// dst_width × dst_height. Colour channels are resized on a linear scale (gamma 1.75), alpha as is.
// Returns dst_width × dst_height × 4 bytes, or nothing on failure; failures are reported through
// `log` when given.
std::optional<std::vector<std::uint8_t>> resize_rgba(const std::uint8_t* pixels, int src_width,
                                                     int src_height, int dst_width, int dst_height,
                                                     const std::function<void(const char*)>& log = {});

}  // namespace tess
